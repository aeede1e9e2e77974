#!/usr/bin/env bash
# p6 against cp: 1,000 small files, new and then over the files of the same names (time, and where
# strace is installed the system calls each makes), a 1 GiB file of data, and a 1 GiB sparse file
# holding 4 KiB of data (time and the space the copy takes on disk). The best of RUNS runs each
# (default 7), cp and p6 taking turns.
# Usage: bench/installer_files.sh BUILD_FOLDER   (scripts/bench passes build/bench)
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
headless="$build/bench/installer_headless"
[ -x "$headless" ] || { echo "missing $headless"; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/installer-files.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

calc() { awk "BEGIN { print $1 }"; }
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); calc "$t1 - $t0"; }
best() { printf '%s\n' "$@" | sort -g | head -1; }

mkdir small
for i in $(seq 1 1000); do printf 'file %d\n' "$i" > "small/f$i.txt"; done
: > install.ini
for i in $(seq 1 1000); do printf 'p 6 "small\\f%d.txt,out\\f%d.txt"\r\n' "$i" "$i" >> install.ini; done
runs="${RUNS:-7}"
cp_times=() p6_times=()
for _ in $(seq 1 "$runs"); do
  rm -rf out; mkdir out
  cp_times+=("$(seconds cp small/* out/)")
  rm -rf out; mkdir out
  p6_times+=("$("$headless")")
done
say_small() {
  printf '1000 small files, %s: cp %.1f ms, p6 (copies alone) %.1f ms, per file %.0f us against %.0f us (%.2f x cp)\n' \
    "$1" "$(calc "$(best "${cp_times[@]}") * 1000")" "$(calc "$(best "${p6_times[@]}") * 1000")" \
    "$(calc "$(best "${p6_times[@]}") * 1000000 / 1000")" "$(calc "$(best "${cp_times[@]}") * 1000000 / 1000")" \
    "$(calc "$(best "${p6_times[@]}") / $(best "${cp_times[@]}")")"
}
say_small "new"

# The same names again: each copy now replaces a file.
rm -rf out cpout; mkdir out cpout; cp small/* cpout/; "$headless" >/dev/null
cp_times=() p6_times=()
for _ in $(seq 1 "$runs"); do
  cp_times+=("$(seconds cp small/* cpout/)")
  p6_times+=("$("$headless")")
done
say_small "replacing"

# System calls for the 1,000 files, start-up included: the difference per file is what each copy
# costs the kernel beyond cp's.
calls() { strace -f -c -o calls.txt "$@" >/dev/null && awk '$NF == "total" { print $4 }' calls.txt; }
if command -v strace >/dev/null; then
  rm -rf out; mkdir out; cp_calls=$(calls cp small/* out/)
  rm -rf out; mkdir out; p6_calls=$(calls "$headless")
  printf '1000 small files, system calls: cp %d, p6 %d (%.1f per file against %.1f)\n' \
    "$cp_calls" "$p6_calls" "$(calc "$p6_calls / 1000")" "$(calc "$cp_calls / 1000")"
fi

head -c $((1024 * 1024 * 1024)) /dev/urandom > full.bin
printf 'p 6 "full.bin,copy.bin"\r\n' > install.ini
cp_times=() p6_times=()
for _ in $(seq 1 "$((runs < 3 ? runs : 3))"); do
  rm -f copy.bin cp.bin; sync
  cp_times+=("$(seconds cp full.bin cp.bin)")
  rm -f cp.bin; sync
  p6_times+=("$("$headless")")
done
cmp -s full.bin copy.bin || { echo "p6 copy differs"; exit 1; }
printf '1 GiB file: cp %.3f s, p6 %.3f s (%.2f x cp)\n' "$(best "${cp_times[@]}")" \
  "$(best "${p6_times[@]}")" "$(calc "$(best "${p6_times[@]}") / $(best "${cp_times[@]}")")"
rm -f full.bin copy.bin cp.bin

truncate -s 1G sparse.bin
dd if=/dev/urandom of=sparse.bin bs=4096 count=1 seek=131072 conv=notrunc status=none
printf 'p 6 "sparse.bin,copy.bin"\r\n' > install.ini
cp_times=() p6_times=()
for _ in $(seq 1 "$runs"); do
  rm -f copy.bin cp.bin
  cp_times+=("$(seconds cp sparse.bin cp.bin)")
  p6_times+=("$("$headless")")
done
cmp -s sparse.bin copy.bin || { echo "p6 copy differs"; exit 1; }
printf '1 GiB sparse file: cp %.3f s (%s KiB on disk), p6 %.3f s (%s KiB on disk)\n' \
  "$(best "${cp_times[@]}")" "$(du -k cp.bin | cut -f1)" \
  "$(best "${p6_times[@]}")" "$(du -k copy.bin | cut -f1)"
