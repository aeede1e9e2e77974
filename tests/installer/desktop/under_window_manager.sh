#!/usr/bin/env bash
# Runs a command on a fresh virtual X server under a real window manager, as on a user's desktop.
# Usage: under_window_manager.sh openbox|xfwm4 command [arguments...]
# The command starts only once the window manager has taken the root window (it then announces
# itself through _NET_SUPPORTING_WM_CHECK), so no test depends on how fast it came up.
set -euo pipefail
export NO_AT_BRIDGE=1

if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
shift
window_manager=$1
shift

case "$window_manager" in
  # xfwm4 reads its settings over a session bus; a private one keeps the test to itself.
  xfwm4)
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
      exec dbus-run-session -- "$0" --inside "$window_manager" "$@"
    fi
    "$window_manager" --compositor=off --sm-client-disable >/dev/null 2>&1 &
    ;;
  *) "$window_manager" >/dev/null 2>&1 & ;;
esac
manager_pid=$!
trap 'kill "$manager_pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 400); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    "$@"
    exit $?
  fi
  kill -0 "$manager_pid" 2>/dev/null || { echo "$window_manager did not start" >&2; exit 1; }
  sleep 0.05
done
echo "$window_manager did not take the root window within 20 s" >&2
exit 1
