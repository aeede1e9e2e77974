#!/usr/bin/env bash
# p6 against cp on a 256 MiB file, in the same run, from the page cache: the best of five each.
# Usage: bench/installer_copy.sh BUILD_FOLDER   (scripts/bench passes build/bench)
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
headless="$build/bench/installer_headless"
[ -x "$headless" ] || { echo "missing $headless"; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/installer-copy.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
head -c $((256 * 1024 * 1024)) /dev/urandom > source.bin
cat source.bin > /dev/null
printf 'p 6 "source.bin,copy.bin"\r\n' > install.ini

calc() { awk "BEGIN { print $1 }"; }
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); calc "$t1 - $t0"; }
best() { printf '%s\n' "$@" | sort -g | head -1; }

# installer_headless prints how long its script ran; the whole process adds its start-up (QtCore).
cp_times=() process_times=() script_times=()
for _ in 1 2 3 4 5; do
  rm -f copy.bin; sync
  cp_times+=("$(seconds cp source.bin copy.bin)")
  rm -f copy.bin; sync
  t0=$(date +%s.%N); script_time=$("$headless"); t1=$(date +%s.%N)
  process_times+=("$(calc "$t1 - $t0")") script_times+=("$script_time")
  cmp -s source.bin copy.bin || { echo "p6 copy differs"; exit 1; }
done
cp_best=$(best "${cp_times[@]}")
process_best=$(best "${process_times[@]}")
script_best=$(best "${script_times[@]}")
printf 'cp             256 MiB: %.3f s (%.0f MiB/s)\n' "$cp_best" "$(calc "256 / $cp_best")"
printf 'p6 (process)   256 MiB: %.3f s (%.0f MiB/s)\n' "$process_best" "$(calc "256 / $process_best")"
printf 'p6 (copy only) 256 MiB: %.3f s (%.0f MiB/s)\n' "$script_best" "$(calc "256 / $script_best")"
printf 'speed of p6 relative to cp: %.2f (whole process), %.2f (the copy alone)\n' \
  "$(calc "$cp_best / $process_best")" "$(calc "$cp_best / $script_best")"
