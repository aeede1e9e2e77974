#!/usr/bin/env bash
# Pictures Karuvo.exe under Wine for the README:
#   game/res/screenshot_windows.sh WINDOWS_BUILD_DIR OUT.png
# Needs Wine, Xvfb (xvfb-run), openbox, xwininfo and Qt's development files (for the grabber).
# openbox draws the caption: Wine alone leaves it unpainted on a bare X server. The program's
# settings live in the build's own Wine prefix, so nothing of the user's is read or written.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
out="$(realpath -m "$2")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -fPIC -o "$work/grab_screen" "$root/examples/installer/tools/grab_screen.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)

export WINEPREFIX="$build/wineprefix"
xvfb-run -a -s "-screen 0 800x700x24" bash -c '
  set -euo pipefail
  openbox & wm=$!
  sleep 1
  "$1/scripts/wine-run" "$2" & pid=$!
  for _ in $(seq 60); do
    xwininfo -name Karuvo >/dev/null 2>&1 && break
    sleep 0.5
  done
  sleep 3
  "$3" "$4" 0 0 740 640
  kill "$pid" "$wm"
  /usr/lib/wine/wineserver -k || true
' _ "$root" "$build/game/Karuvo.exe" "$work/grab_screen" "$out"
