#!/usr/bin/env bash
# --dry-run against real folders: copies that would succeed are listed and the status is 0; a
# missing folder, a read-only file system (or, where nothing can be mounted, a folder this user may
# not write), a read-only file and a small file system that the copies would fill each end the
# dry run with status 5 and the fault line of the copy that would fail. Nothing in the folder
# changes, whatever the outcome: its listing is the same before and after. The real run of each
# script then ends as the dry run said: with 0, or with a fault at the same copy for the same
# reason.
# Usage: dry_run.sh INSTALLER [WINE_RUN]  (with WINE_RUN, INSTALLER is installer.exe under Wine)
set -euo pipefail
installer=$1 wine_run=${2:-}
work=$(mktemp -d)
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/run"
cd "$work/run"
if [ -n "$wine_run" ]; then
  # Wine's own files are set up first, outside the folder compared.
  "$wine_run" "$installer" --version >/dev/null
fi

# Runs a dry run of install.ini here; its status in $status, its output in ../out and ../err.
dry_run() {
  status=0
  if [ -n "$wine_run" ]; then
    "$wine_run" "$installer" --headless --dry-run "$@" >../out 2>../err || status=$?
  else
    "$installer" --headless --dry-run "$@" >../out 2>../err || status=$?
  fi
}
# The real run of the same script, afterwards; its status in $real_status, its errors in ../real.
real_run() {
  real_status=0
  if [ -n "$wine_run" ]; then
    "$wine_run" "$installer" --headless >/dev/null 2>../real || real_status=$?
  else
    "$installer" --headless >/dev/null 2>../real || real_status=$?
  fi
}
# A fault line up to the end of the name it quotes: the system's words after it may differ.
fault_named() { sed -n '1s/\(": \).*/\1/p' "$1"; }
listing() { find . -printf '%P %y %s %m\n' | sort; find . -type f -exec md5sum {} + | sort; }
fail() { echo "$1"; echo "--- stdout"; cat ../out; echo "--- stderr"; cat ../err; exit 1; }
# Expects the dry run of `script` to end with `expected_status`, leave the folder as it was and
# print `expected` (a fixed string) on standard output (status 0) or standard error.
expect() {
  local what=$1 script=$2 expected_status=$3 expected=$4
  printf '%b' "$script" >install.ini
  listing >../before
  dry_run
  listing >../after
  cmp -s ../before ../after || { diff ../before ../after || true; fail "$what: the folder changed"; }
  [ "$status" -eq "$expected_status" ] || fail "$what: ended with $status, not $expected_status"
  local said=../err
  [ "$expected_status" -eq 0 ] && said=../out
  grep -qF -- "$expected" "$said" || fail "$what: does not say: $expected"
  # The real run agrees: it succeeds, or faults at the copy the dry run named, for the same reason.
  real_run
  if [ "$expected_status" -eq 0 ]; then
    [ "$real_status" -eq 0 ] || { cat ../real; fail "$what: the real run ended with $real_status"; }
  else
    [ "$real_status" -eq 1 ] || { cat ../real; fail "$what: the real run ended with $real_status"; }
    [ "$(fault_named ../real)" = "$(fault_named ../err)" ] ||
      { cat ../real; fail "$what: the real run faulted elsewhere"; }
  fi
}

head -c 5000 /dev/urandom >payload.bin
mkdir out
printf old >out/old.txt

expect "copies that would succeed" \
  'p 6 "payload.bin,out\\new.bin"\r\np 6 "payload.bin,out\\old.txt"\r\np 6 "out\\new.bin,out\\again.bin"\r\nt\r\n' \
  0 'install.ini:3:1: copy "out\new.bin" -> "out\again.bin": 5000 bytes, creates it; the source is the copy of line 1'
grep -qF 'install.ini:2:1: copy "payload.bin" -> "out\old.txt": 5000 bytes, replaces a file of 3 bytes' ../out ||
  fail "the replaced file is not listed"
grep -qF 'dry run: 3 copies, 15000 bytes' ../out || fail "no summary"

# A picture shown from a file the run copied is read from the copy's source: the copy is not made.
printf 'BM\072\0\0\0\0\0\0\0\066\0\0\0\050\0\0\0\001\0\0\0\001\0\0\0\001\0\030\0\0\0\0\0\004\0\0\0\023\013\0\0\023\013\0\0\0\0\0\0\0\0\0\0\377\0\0\0' >dot.bmp
expect "a picture from a copied file" \
  'p 1 "100,100"\r\np 6 "dot.bmp,out\\dot.bmp"\r\np 3 "out\\dot.bmp,0,0"\r\nt\r\n' \
  0 'dry run: 1 copies, 58 bytes'

expect "a missing folder" \
  'p 6 "payload.bin,out\\new.bin"\r\np 6 "payload.bin,missing\\new.bin"\r\nt\r\n' \
  5 'install.ini:2:6: error: p 6: cannot create "missing\new.bin"'
grep -qF 'copy "payload.bin" -> "out\new.bin"' ../out || fail "the copy before is not listed"

if [ -n "$wine_run" ]; then
  # A file without write permission is read-only to Windows programs, to root's too.
  printf kept >out/locked.txt
  chmod a-w out/locked.txt
  expect "a read-only file" 'p 6 "payload.bin,out\\locked.txt"\r\nt\r\n' \
    5 'install.ini:1:6: error: p 6: cannot open "out\locked.txt"'
fi

# A name longer than any file system here takes (255 bytes).
long=$(printf 'n%.0s' $(seq 300))
expect "a name too long" "p 6 \"payload.bin,out\\\\$long\"\r\nt\r\n" \
  5 "install.ini:1:6: error: p 6: cannot "
grep -qF "\"out\\$long\"" ../err || fail "a name too long: the name is not quoted"

# A read-only file system refuses even root; where none can be mounted, a folder this user may not
# write stands in (root's rights would pass over its mode bits).
mkdir readonly
printf kept >readonly/kept.txt
if mount -t tmpfs -o size=1m tmpfs readonly 2>/dev/null; then
  mounted+=("$PWD/readonly")
  printf kept >readonly/kept.txt
  mount -o remount,ro readonly
elif [ "$(id -u)" -ne 0 ]; then
  chmod a-w readonly/kept.txt readonly
else
  echo "skipped: cannot mount a read-only file system here"; exit 77
fi
expect "a read-only folder" \
  'p 6 "payload.bin,out\\new.bin"\r\np 6 "payload.bin,readonly\\new.bin"\r\nt\r\n' \
  5 'install.ini:2:6: error: p 6: cannot create "readonly\new.bin"'
expect "a file on a read-only file system" \
  '~ a comment\r\n\r\np 6 "payload.bin,readonly\\kept.txt"\r\nt\r\n' \
  5 'install.ini:3:6: error: p 6: cannot open "readonly\kept.txt"'

# Two copies that each fit a 1 MiB file system, but not both; the copy onto the larger file system
# before them takes none of the small one's room.
mkdir small
if ! mount -t tmpfs -o size=1m tmpfs small 2>/dev/null; then
  echo "skipped: cannot mount a small file system here"; exit 77
fi
mounted+=("$PWD/small")
head -c 700000 /dev/urandom >big.bin
expect "a file system the copies would fill" \
  'p 6 "big.bin,out\\big.bin"\r\np 6 "big.bin,small\\one.bin"\r\np 6 "big.bin,small\\two.bin"\r\nt\r\n' \
  5 'install.ini:3:6: error: p 6: cannot write "small\two.bin": no space left on its file system'
echo "every dry run left the folder as it was"
