#!/usr/bin/env bash
# Runs a Windows test program under Wine once for each screen DPI named, each time on a virtual
# screen of its own, large enough for a window of 740 by 640 at 200 %, and with TEST_SCREEN_DPI
# naming the DPI, so that the program can check it got it. Every run gets a Wine session of its
# own, and the prefix gets its DPI back at the end (screen_dpi.sh). The prefix is shared with the
# other Windows tests, so this one runs alone (RUN_SERIAL).
# Usage: at_screen_dpi.sh WINE_RUN "DPI..." PROGRAM [ARGUMENTS...]
set -euo pipefail
wine_run=$1 dpis=$2
shift 2
. "$(dirname "$0")/screen_dpi.sh"

remember_screen_dpi
trap restore_screen_dpi EXIT
for dpi in $dpis; do
  set_screen_dpi "$dpi"
  echo "--- at $dpi DPI"
  TEST_SCREEN_DPI=$dpi xvfb-run -a -s "-screen 0 1600x1400x24" "$wine_run" "$@"
done
