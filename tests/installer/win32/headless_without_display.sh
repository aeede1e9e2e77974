#!/usr/bin/env bash
# installer.exe --headless on a machine with no display at all: Wine started without DISPLAY runs
# the example to its end, into a folder typed on the command line, and the status says so.
# Usage: headless_without_display.sh WINE_RUN INSTALLER_EXE EXAMPLE_DIR
set -euo pipefail
wine_run=$1 installer=$2 example=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/chosen"
cd "$work"
# A Wine session keeps the display it started with (its desktop process lives on): this run gets a
# session of its own, started without a display, and the tests after it a fresh one with theirs.
wineserver=/usr/lib/wine/wineserver
"$wineserver" -w
finish_session() { "$wineserver" -w; rm -rf "$work"; }
trap finish_session EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$wine_run" "$installer" --headless --type "cil=Z:$work/chosen" \
  --click dalsi --click dalsi "Z:$example" 2>"$work/err" || status=$?
if [ "$status" -ne 0 ]; then
  echo "installer.exe --headless ended with $status:"; cat "$work/err"; exit 1
fi
for file in ctime.txt pravidla.txt; do
  cmp "$example/data/$file" "$work/chosen/$file"
done
echo "installed without a display"
