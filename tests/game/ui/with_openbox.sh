#!/usr/bin/env bash
# Runs a test program on the X server of xvfb-run under openbox, as a desktop would manage its
# windows (focus, activation, frames).
#   with_openbox.sh <program> [arguments...]
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# openbox is managing once it has set its property on the root window.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
