#!/usr/bin/env bash
# Pictures the example installation running in the real installer, for the README:
#   examples/installer/tools/screenshot.sh BUILD_DIR OUT.png
# Needs Xvfb (xvfb-run) and xwininfo; runs a copy of the example, so nothing is installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
installer="$(cd "$1" && pwd)/installer/tarvendi-installer"
out="$(realpath -m "$2")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$here/.." "$work/example"
c++ -std=c++20 -fPIC -o "$work/grab_screen" "$here/grab_screen.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)

xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  set -euo pipefail
  cd "$1/example"
  "$2" & pid=$!
  sleep 2
  info="$(xwininfo -name "Tarvendi instalacni program v.1.02 beta")"
  value() { awk -v key="$1" "index(\$0, key) { print \$NF }" <<<"$info"; }
  "$1/grab_screen" "$3" "$(value "Absolute upper-left X:")" "$(value "Absolute upper-left Y:")" \
      "$(value "Width:")" "$(value "Height:")"
  kill "$pid"
' _ "$work" "$installer" "$out"
