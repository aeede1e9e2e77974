#!/usr/bin/env bash
# Time and peak memory of `--headless --dry-run` beside the real `--headless` run and `--check` of
# the same script: about N MB (default 50) of an installation's commands with a p 6 among every 80
# lines (some 20,000 copies in 50 MB), copying a small file onto 1000 destinations over and over
# (so the real run replaces files rather than filling the disk with new ones).
#   bench/installer_dry_run.sh <build folder> [MB]
# Needs python3 (scripts/deps) to write the script. Use a release build.
set -euo pipefail
build="${1:?usage: installer_dry_run.sh <build folder> [MB]}"
megabytes="${2:-50}"
installer="$(realpath "$build/installer/tarvendi-installer")"
[ -x "$installer" ] || { echo "missing $installer (build it first)" >&2; exit 1; }
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

python3 - "$megabytes" "$folder/install.ini" <<'PY'
import sys
size, path = int(sys.argv[1]) << 20, sys.argv[2]
out, total, i = [], 0, 0
def add(text):
    global total
    out.append(text)
    total += len(text)
while total < size:
    add('p 4 "int,n%d,%d"\r\na 3 "n%d,^n%d,1"\r\n' % (i % 2000, i, i % 2000, i % 2000))
    if i % 40 == 0:
        add('p 6 "data\\a.txt,out\\f%d.txt"\r\n' % (i // 40 % 1000))
    i += 1
add('t\r\n')
with open(path, "w", newline="") as f:
    f.write("".join(out))
PY
mkdir "$folder/data" "$folder/out"
head -c 3000 /dev/urandom >"$folder/data/a.txt"
bytes=$(stat -c %s "$folder/install.ini")
copies=$(grep -c '^p 6' "$folder/install.ini")
echo "script: $bytes bytes, $copies copies"
printf "%-22s %9s %9s %11s %s\n" run seconds "user s" "peak KiB" status
measure() {
  local name=$1
  shift
  local status=0
  (cd "$folder" && /usr/bin/time -f "%e %U %M" -o "$folder/time" "$installer" "$@" \
    >"$folder/stdout" 2>"$folder/stderr") || status=$?
  read -r seconds user kib < <(tail -n 1 "$folder/time")
  printf "%-22s %9s %9s %11s exit %s, %s lines out\n" "$name" "$seconds" "$user" "$kib" \
    "$status" "$(wc -l <"$folder/stdout")"
}
measure "--headless --dry-run" --headless --dry-run
[ -z "$(ls -A "$folder/out")" ] || echo "the dry run wrote into out/" >&2
measure "--headless" --headless
measure "--check" --check
