#!/usr/bin/env bash
# Runs a Windows test program under Wine once for each screen DPI named, each time on a virtual
# screen of its own, large enough for a window of 740 by 640 at 200 %, and with TEST_SCREEN_DPI
# naming the DPI, so that the program can check it got it. Wine takes the DPI from the prefix's
# HKCU\Control Panel\Desktop\LogPixels when a process starts (and the session's desktop process
# keeps what it read): every run gets a session of its own, and the prefix gets its value back at
# the end. The prefix is shared with the other Windows tests, so this one runs alone (RUN_SERIAL).
# Usage: at_screen_dpi.sh WINE_RUN "DPI..." PROGRAM [ARGUMENTS...]
set -euo pipefail
wine_run=$1 dpis=$2
shift 2
wineserver=/usr/lib/wine/wineserver
key='HKCU\Control Panel\Desktop'

"$wineserver" -w
previous=$("$wine_run" reg query "$key" /v LogPixels 2>/dev/null | tr -d '\r' |
             awk '$1 == "LogPixels" { print $3 }') || true
restore() {
  if [ -n "$previous" ]; then
    "$wine_run" reg add "$key" /v LogPixels /t REG_DWORD /d "$((previous))" /f >/dev/null
  else
    "$wine_run" reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true
  fi
  "$wineserver" -w
}
trap restore EXIT

for dpi in $dpis; do
  "$wine_run" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  "$wineserver" -w
  echo "--- at $dpi DPI"
  TEST_SCREEN_DPI=$dpi xvfb-run -a -s "-screen 0 1600x1400x24" "$wine_run" "$@"
done
