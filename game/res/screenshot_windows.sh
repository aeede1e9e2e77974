#!/usr/bin/env bash
# Pictures Karuvo.exe under Wine for the README, at a screen DPI of 96 unless told; given a screen
# size (1366x768), the whole screen of that size, with the frame as large as fits on it:
#   game/res/screenshot_windows.sh WINDOWS_BUILD_DIR OUT.png [DPI] [SCREEN]
# Needs Wine, Xvfb, openbox, xprop, xwininfo and Qt's development files (for the grabber).
# openbox draws the caption: Wine alone leaves it unpainted on a bare X server. The program's
# settings live in the build's own Wine prefix, so nothing of the user's is read or written.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
out="$(realpath -m "$2")"
dpi="${3:-96}"
# The frame is 740 by 640 at 96 DPI and grows with the DPI.
width=$((740 * dpi / 96)) height=$((640 * dpi / 96))
screen="$((width + 60))x$((height + 60))"
if [ -n "${4:-}" ]; then
  screen="$4" width="${4%x*}" height="${4#*x}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -fPIC -o "$work/grab_screen" "$root/examples/installer/tools/grab_screen.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)

export WINEPREFIX="$build/wineprefix"
wine_run="$root/scripts/wine-run"
. "$root/tests/support/screen_dpi.sh"
remember_screen_dpi
trap 'restore_screen_dpi; rm -rf "$work"' EXIT
set_screen_dpi "$dpi"
# The picture is taken once the window is shown and drawn: two grabs a moment apart that match.
"$root/tests/support/under_window_manager.sh" --screen "${screen}x24" openbox bash -c '
  set -euo pipefail
  "$1/scripts/wine-run" "$2" & pid=$!
  trap "kill $pid 2>/dev/null || true; /usr/lib/wine/wineserver -k || true" EXIT
  shown=0
  for _ in $(seq 120); do
    if xwininfo -name Karuvo 2>/dev/null | grep -q IsViewable; then shown=1; break; fi
    sleep 0.5
  done
  [ "$shown" = 1 ] || { echo "Karuvo.exe showed no window within 60 s" >&2; exit 1; }
  "$3" "$5/before.png" 0 0 "$6" "$7"
  for _ in $(seq 60); do
    sleep 0.5
    "$3" "$4" 0 0 "$6" "$7"
    cmp -s "$5/before.png" "$4" && exit 0
    cp "$4" "$5/before.png"
  done
  echo "the window was still changing after 30 s" >&2
  exit 1
' _ "$root" "$build/game/Karuvo.exe" "$work/grab_screen" "$out" "$work" "$width" "$height"
