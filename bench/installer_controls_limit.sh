#!/usr/bin/env bash
# How many live controls a window holds: for each count K, a script makes K visible push buttons,
# all on the same spot (each new one painted over every older one, the worst case for a toolkit
# that paints siblings recursively), copies a file to say it got there, and waits at s. The run has
# "held" them once that copy is made and the program has settled (no CPU time used for three
# seconds) with its window open; it "faulted" when it wrote a fault line to standard error (the
# installer's own limit, whose box then waits for a click), and "crashed" when it died of a signal.
#   bench/installer_controls_limit.sh BUILD_FOLDER [COUNTS]   (default "1000 1001")
# A Linux build's program runs on QT_QPA_PLATFORM (offscreen unless set; under xvfb-run, xcb), a
# Windows build's installer.exe under scripts/wine-run (WINEPREFIX, default BUILD_FOLDER/wineprefix;
# needs a display, such as xvfb-run's). The windows' own ceilings were measured with builds from
# before the installer had its limit: Qt crashed at 30,000 (28,000 held), on offscreen and on xcb;
# Wine held 20,000, since it does not hold a process to the 10,000 window handles Windows gives it.
#   xvfb-run -a bench/installer_controls_limit.sh build/dev "25000 28000 30000"
# Needs python3 (scripts/deps) to write the scripts.
set -euo pipefail
build="$(realpath "${1:?usage: installer_controls_limit.sh BUILD_FOLDER [COUNTS]}")"
counts="${2:-1000 1001}"
if [ -x "$build/installer/tarvendi-installer" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  program=("$build/installer/tarvendi-installer")
elif [ -f "$build/installer/installer.exe" ]; then
  export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
  program=("$(realpath "$(dirname "$0")/../scripts/wine-run")" "$build/installer/installer.exe")
else
  echo "no installer in $build (build it first)" >&2
  exit 1
fi
folder="$(mktemp -d)"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT

write_script() {
  python3 - "$1" "$folder/install.ini" <<'PY'
import sys
count, path = int(sys.argv[1]), sys.argv[2]
with open(path, "w", newline="") as out:
    for i in range(count):
        out.write('o 1 "c%d,1,10,10,75,25,1,X"\r\n' % i)
    out.write('p 6 "install.ini,made.txt"\r\ns\r\n')
PY
}

cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo gone
}

stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

# Runs the program on one script; prints the outcome and the seconds it took to get there.
try_count() {
  write_script "$1"
  local started last quiet=0 now status=0
  rm -f "$folder/made.txt"
  started=$(date +%s)
  (cd "$folder" && exec "${program[@]}" >/dev/null 2>"$folder/stderr") &
  pid=$!
  last=$(cpu_ticks "$pid")
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    now=$(cpu_ticks "$pid")
    if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
    last=$now
    if grep -q "^install.ini:[0-9]*:[0-9]*: error: " "$folder/stderr"; then
      stop
      echo "faulted: $(grep -m 1 "^install.ini:[0-9]*:[0-9]*: error: " "$folder/stderr")"
      return
    fi
    if [ -f "$folder/made.txt" ] && [ "$quiet" -ge 3 ]; then
      stop
      echo "held $(($(date +%s) - started - 3))s"
      return
    fi
  done
  wait "$pid" || status=$?
  pid=
  if [ "$status" -gt 128 ]; then
    echo "crashed (signal $((status - 128))) $(($(date +%s) - started))s"
  else
    echo "ended with status $status $(($(date +%s) - started))s"
  fi
}

for count in $counts; do
  echo "$count controls: $(try_count "$count")"
done
