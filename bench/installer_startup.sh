#!/usr/bin/env bash
# Start-up of the installer on a script that is only "t" (start, run, close), against
# minimal_qt_window (one window that quits at its first paint), run alternately in the same run on
# the offscreen platform. Prints the median wall time of each and their ratio.
#   bench/installer_startup.sh <build folder> [runs]
set -euo pipefail
build="${1:?usage: installer_startup.sh <build folder> [runs]}"
runs="${2:-21}"
installer="$(realpath "$build/installer/tarvendi-installer")"
minimal="$(realpath "$build/bench/minimal_qt_window")"
for program in "$installer" "$minimal"; do
  [ -x "$program" ] || { echo "missing $program (build it first)" >&2; exit 1; }
done

export QT_QPA_PLATFORM=offscreen
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
printf 't\r\n' >"$folder/install.ini"
cd "$folder"

# Wall time of one run in microseconds; a run that fails stops the benchmark.
measure() {
  local start end
  start=$(date +%s%N)
  "$1" >/dev/null 2>&1 || { echo "$1 exited with $?" >&2; exit 1; }
  end=$(date +%s%N)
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
  printf "installer on \"t\":             %.1f ms (median)\n", i / 1000
  printf "minimal_qt_window:            %.1f ms (median)\n", m / 1000
  printf "ratio installer / minimal:    %.2f\n", i / m
}'
