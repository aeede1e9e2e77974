#!/usr/bin/env bash
# installer.exe meets a real write fault in the middle of a copy: the process may write no file
# past 8 MiB (ulimit -f, with SIGXFSZ ignored, so that the write fails with EFBIG, which Wine
# reports as a failed write, as it would a full disk). The old destination stays byte for byte,
# nothing is left beside it, and an all-or-nothing run takes back the copies it made before.
# Usage: copy_fault.sh WINE_RUN INSTALLER_EXE
set -euo pipefail
wine_run=$1 installer=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Wine's own files are set up first, outside the limit.
"$wine_run" "$installer" --version >/dev/null

# Runs installer.exe --headless in the current folder within the limit; its status in $status.
run_limited() {
  status=0
  (trap '' XFSZ; ulimit -S -f $((8 << 10)); exec "$wine_run" "$installer" --headless "$@") \
    2>err || status=$?
}
fail() { echo "$1"; cat err; ls -la; exit 1; }
expect_folder() {
  [ "$(ls -A | tr '\n' ' ')" = "$1" ] || fail "left in the folder: $(ls -A | tr '\n' ' ')"
}

head -c $((24 << 20)) /dev/urandom >big.bin
head -c 10000 /dev/urandom >dest.bin
cp dest.bin ../dest.before."$$"
trap 'rm -rf "$work" ../dest.before."$$"' EXIT
printf 'p 6 "big.bin,dest.bin"\r\nt\r\n' >install.ini
run_limited
[ "$status" -eq 1 ] || fail "a failed write ended with $status"
grep -q 'cannot write "dest.bin"' err || fail "the report does not say what failed"
cmp dest.bin ../dest.before."$$" || fail "the destination changed"
expect_folder "big.bin dest.bin err install.ini "

printf old >old.txt
printf small >small.bin
printf 'p 6 "small.bin,old.txt"\r\np 6 "small.bin,new.txt"\r\np 6 "big.bin,dest.bin"\r\nt\r\n' \
  >install.ini
run_limited --all-or-nothing
[ "$status" -eq 1 ] || fail "a failed write in an all-or-nothing run ended with $status"
[ "$(cat old.txt)" = old ] || fail "old.txt was not put back"
cmp dest.bin ../dest.before."$$" || fail "the destination changed"
expect_folder "big.bin dest.bin err install.ini old.txt small.bin "
echo "a failed write left every file as it was"
