#!/usr/bin/env bash
# Runs a Windows test program under Wine once for each screen DPI named, each time on a virtual
# screen of its own, large enough for a window of 740 by 640 at 200 % unless SCREEN_SIZES names
# others ("1366x768 1920x1080": every DPI on each), and with TEST_SCREEN_DPI naming the DPI, so
# that the program can check it got it. Every run gets a Wine session of its
# own, and the prefix gets its DPI back at the end (screen_dpi.sh). The prefix is shared with the
# other Windows tests, so this one runs alone (RUN_SERIAL).
# Usage: at_screen_dpi.sh WINE_RUN "DPI..." PROGRAM [ARGUMENTS...]
set -euo pipefail
wine_run=$1 dpis=$2
shift 2
. "$(dirname "$0")/screen_dpi.sh"

remember_screen_dpi
trap restore_screen_dpi EXIT
for screen in ${SCREEN_SIZES:-1600x1400}; do
  for dpi in $dpis; do
    set_screen_dpi "$dpi"
    echo "--- at $dpi DPI on $screen"
    TEST_SCREEN_DPI=$dpi xvfb-run -a -s "-screen 0 ${screen}x24" "$wine_run" "$@"
  done
done
