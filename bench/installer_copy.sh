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
seconds() { local t0 t1; t0=$(date +%s.%N); "$@"; t1=$(date +%s.%N); calc "$t1 - $t0"; }
best() { printf '%s\n' "$@" | sort -g | head -1; }

cp_times=() p6_times=()
for _ in 1 2 3 4 5; do
  rm -f copy.bin; sync
  cp_times+=("$(seconds cp source.bin copy.bin)")
  rm -f copy.bin; sync
  p6_times+=("$(seconds "$headless")")
  cmp -s source.bin copy.bin || { echo "p6 copy differs"; exit 1; }
done
cp_best=$(best "${cp_times[@]}")
p6_best=$(best "${p6_times[@]}")
printf 'cp  256 MiB: %.3f s (%.0f MiB/s)\n' "$cp_best" "$(calc "256 / $cp_best")"
printf 'p6  256 MiB: %.3f s (%.0f MiB/s), whole installer_headless process\n' "$p6_best" \
  "$(calc "256 / $p6_best")"
printf 'speed of p6 relative to cp: %.2f\n' "$(calc "$cp_best / $p6_best")"
