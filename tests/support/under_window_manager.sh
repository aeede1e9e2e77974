#!/usr/bin/env bash
# Runs a command on a fresh virtual X server under a real window manager, as on a user's desktop.
# Usage: under_window_manager.sh [--screen WIDTHxHEIGHTxDEPTH] openbox|xfwm4|none command [arguments...]
# With `none` the command gets the X server alone (and may start a window manager itself). The
# screen is 1024x768x24 unless --screen gives another.
# The X server picks a free display itself (-displayfd), so runs side by side never collide, and
# the command starts only once the window manager has taken the root window (it then announces
# itself through _NET_SUPPORTING_WM_CHECK), so no test depends on how fast it came up.
set -euo pipefail
export NO_AT_BRIDGE=1

screen=1024x768x24
if [ "${1:-}" = --screen ]; then
  screen=$2
  shift 2
fi
window_manager=$1
shift

# xfwm4 reads its settings over a session bus; a private one keeps the test to itself.
if [ "$window_manager" = xfwm4 ] && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" --screen "$screen" "$window_manager" "$@"
fi

workdir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$workdir"
}
trap cleanup EXIT

# The server is taken as up once it answers a client, not when it has written its number; one that
# never answers (it wrote its number and then ended, say) is replaced by a new one, and its words
# are shown.
start_x_server() {
  rm -f "$workdir/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 400); do
    if [ -s "$workdir/display" ]; then
      export DISPLAY=":$(head -n1 "$workdir/display")"
      xprop -root >/dev/null 2>&1 && return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
xvfb_pid=
for attempt in 1 2 3; do
  if start_x_server; then
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  echo "Xvfb did not come up (attempt $attempt):" >&2
  cat "$workdir/xvfb.log" >&2
  [ "$attempt" = 3 ] && exit 1
done
pids+=("$xvfb_pid")

if [ "$window_manager" = none ]; then
  status=0
  "$@" || status=$?
  exit "$status"
fi

# The window manager's own words are kept, and shown when it fails to come up.
case "$window_manager" in
  xfwm4) xfwm4 --compositor=off --sm-client-disable >"$workdir/wm.log" 2>&1 & ;;
  *) "$window_manager" >"$workdir/wm.log" 2>&1 & ;;
esac
pids+=($!)

for _ in $(seq 1 400); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    status=0
    "$@" || status=$?
    exit "$status"
  fi
  if ! kill -0 "${pids[1]}" 2>/dev/null; then
    status=0
    wait "${pids[1]}" || status=$?
    echo "$window_manager ended (status $status) before it took the root window:" >&2
    cat "$workdir/wm.log" >&2
    echo "Xvfb said:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
echo "$window_manager did not take the root window within 20 s:" >&2
cat "$workdir/wm.log" >&2
exit 1
