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

# The server is taken as up once it answers a client, not when it has written its number.
start_x_server() {
  rm -f "$workdir/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
  pids+=($!)
  for _ in $(seq 1 400); do
    if [ -s "$workdir/display" ]; then
      export DISPLAY=":$(head -n1 "$workdir/display")"
      xprop -root >/dev/null 2>&1 && return 0
    fi
    kill -0 "${pids[0]}" 2>/dev/null || break
    sleep 0.05
  done
  echo "Xvfb did not come up:" >&2
  cat "$workdir/xvfb.log" >&2
  return 1
}

# The window manager's own words are kept, and shown when it fails to come up.
start_window_manager() {
  case "$window_manager" in
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$workdir/wm.log" 2>&1 & ;;
    *) "$window_manager" >"$workdir/wm.log" 2>&1 & ;;
  esac
  pids+=($!)
  for _ in $(seq 1 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    if ! kill -0 "${pids[1]}" 2>/dev/null; then
      status=0
      wait "${pids[1]}" || status=$?
      echo "$window_manager ended (status $status) before it took the root window:" >&2
      cat "$workdir/wm.log" >&2
      return 1
    fi
    sleep 0.05
  done
  echo "$window_manager did not take the root window within 20 s:" >&2
  cat "$workdir/wm.log" >&2
  return 1
}

# On a machine where many servers start side by side, a window manager now and then cannot open a
# display that answered a moment before; the desktop is then set up anew, a few times at most.
for attempt in 1 2 3; do
  if start_x_server && { [ "$window_manager" = none ] || start_window_manager; }; then
    status=0
    "$@" || status=$?
    exit "$status"
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pids=()
  echo "(attempt $attempt of 3 to set up the desktop failed)" >&2
done
exit 1
