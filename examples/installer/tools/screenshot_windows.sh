#!/usr/bin/env bash
# Pictures the example installation running in installer.exe under Wine, for the README, at a
# screen DPI of 96 unless told:
#   examples/installer/tools/screenshot_windows.sh WINDOWS_BUILD_DIR OUT.png [DPI]
# Needs Wine, Xvfb (xvfb-run) and xwininfo; runs a copy of the example, so nothing is installed.
# Without a window manager Wine draws the window's frame itself, as Windows would.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
installer="$build/installer/installer.exe"
out="$(realpath -m "$2")"
dpi="${3:-96}"
root="$(cd "$here/../../.." && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$here/.." "$work/example"
c++ -std=c++20 -fPIC -o "$work/grab_screen" "$here/grab_screen.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)

export WINEPREFIX="$build/wineprefix"
wine_run="$root/scripts/wine-run"
. "$root/tests/support/screen_dpi.sh"
remember_screen_dpi
trap 'restore_screen_dpi; rm -rf "$work"' EXIT
set_screen_dpi "$dpi"
xvfb-run -a -s "-screen 0 $((640 * dpi / 96))x$((480 * dpi / 96))x24" bash -c '
  set -euo pipefail
  cd "$1/example"
  "$4/scripts/wine-run" "$2" & pid=$!
  for _ in $(seq 60); do
    xwininfo -name "Tarvendi instalacni program v.1.02 beta" >/dev/null 2>&1 && break
    sleep 0.5
  done
  sleep 2
  info="$(xwininfo -name "Tarvendi instalacni program v.1.02 beta")"
  value() { awk -v key="$1" "index(\$0, key) { print \$NF }" <<<"$info"; }
  "$1/grab_screen" "$3" "$(value "Absolute upper-left X:")" "$(value "Absolute upper-left Y:")" \
      "$(value "Width:")" "$(value "Height:")"
  kill "$pid"
  /usr/lib/wine/wineserver -k || true
' _ "$work" "$installer" "$out" "$root"
