#!/usr/bin/env bash
# Start-up of the installer, from process start to the first paint of its window with a button in
# it (installer_first_paint, the program with its benchmark hook, quits there), against
# minimal_qt_window (one window that draws a line of text and quits at its first paint), run
# alternately in the same run on the offscreen platform. Prints the median wall time of each and
# their ratio; with `instructions`, also the instructions each executes (callgrind), which a busy
# machine does not change: the figure to compare changes by when the wall times are noisy.
#   bench/installer_startup.sh <build folder> [runs] [instructions]
set -euo pipefail
build="${1:?usage: installer_startup.sh <build folder> [runs] [instructions]}"
runs="${2:-21}"
count_instructions="${3:-}"
installer="$(realpath "$build/installer/installer_first_paint")"
minimal="$(realpath "$build/bench/minimal_qt_window")"
for program in "$installer" "$minimal"; do
  [ -x "$program" ] || { echo "missing $program (build it first)" >&2; exit 1; }
done

export QT_QPA_PLATFORM=offscreen
export INSTALLER_QUIT_AFTER_FIRST_PAINT=1
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
# A window, a button with its text, and the wait for a click, which the first paint ends.
printf 'p 1 "300,200"\r\np 2 "100,50"\r\no 1 "next,1,110,80,75,25,1,Next >"\r\ns\r\n' \
  >"$folder/install.ini"
cd "$folder"

# The installer quit by the hook ends as a run stopped before its script ended (status 4); the
# yardstick with 0. Any other ending stops the benchmark: the paint was never reached.
status_of() { [ "$1" = "$installer" ] && echo 4 || echo 0; }

# Wall time of one run in microseconds.
measure() {
  local start end status=0
  start=$(date +%s%N)
  timeout 60 "$1" >/dev/null 2>&1 || status=$?
  end=$(date +%s%N)
  [ "$status" = "$(status_of "$1")" ] || { echo "$1 exited with $status" >&2; exit 1; }
  echo $(((end - start) / 1000))
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

measure "$installer" >/dev/null   # warm the file cache for both
measure "$minimal" >/dev/null
installer_times=() minimal_times=()
for ((i = 0; i < runs; i++)); do
  installer_times+=("$(measure "$installer")")
  minimal_times+=("$(measure "$minimal")")
done
installer_median=$(printf '%s\n' "${installer_times[@]}" | median)
minimal_median=$(printf '%s\n' "${minimal_times[@]}" | median)
awk -v i="$installer_median" -v m="$minimal_median" -v n="$runs" 'BEGIN {
  printf "runs each:                    %d\n", n
  printf "installer to first paint:     %.1f ms (median)\n", i / 1000
  printf "minimal_qt_window:            %.1f ms (median)\n", m / 1000
  printf "ratio installer / minimal:    %.2f\n", i / m
}'

# The instructions of one run, from process start to exit (valgrind's callgrind); the installer's
# status 4 is its usual end here.
instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null || true; } |
    awk '/Collected :/ {print $NF}'
}
if [ "$count_instructions" = instructions ]; then
  command -v valgrind >/dev/null || { echo "instructions: valgrind is not installed" >&2; exit 1; }
  i_ir=$(instructions "$installer")
  m_ir=$(instructions "$minimal")
  awk -v i="$i_ir" -v m="$m_ir" 'BEGIN {
    printf "instructions installer:       %.2f M\n", i / 1e6
    printf "instructions minimal:         %.2f M, ratio installer / minimal %.2f\n", m / 1e6, i / m }'
fi
