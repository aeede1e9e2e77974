#!/usr/bin/env bash
# Compares what a user could observe of every fixture on the Qt window and on the Win32 window:
# the observation files that installer_differential_qt_openbox and installer_differential_win32
# wrote (each already agreed with the recording window; fields a fixture names as a platform
# difference are left out). Any difference fails.
# Usage: compare_observations.sh QT_FOLDER WIN32_FOLDER
set -euo pipefail
qt=$1
win32=$2

for folder in "$qt" "$win32"; do
  if [ -z "$(ls -A "$folder" 2>/dev/null)" ]; then
    echo "No observations in $folder: run both differential tests first." >&2
    exit 1
  fi
done

if diff -r "$qt" "$win32" >/dev/null 2>&1; then
  echo "The Qt and the Win32 window agree on $(ls "$qt" | wc -l) cases."
  exit 0
fi

cat >&2 <<MESSAGE
The Qt and the Win32 window disagree ("-" lines are the Qt window's, "+" the Win32 window's):

MESSAGE
diff -ru "$qt" "$win32" >&2 || true
cat >&2 <<MESSAGE

To see it again after a change:
  ctest --preset ci -R installer_differential_qt_openbox
  xvfb-run -a -s "-screen 0 1024x768x24" ctest --preset windows-x64 -R installer_differential_win32
  $0 $qt $win32
Where the two windows may rightly differ, the fixture says so:
  ~ platform-difference FIELD REASON
MESSAGE
exit 1
