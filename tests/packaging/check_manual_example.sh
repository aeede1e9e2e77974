#!/usr/bin/env bash
# The script shown under EXAMPLE in install.ini(5), saved as the page tells (CR LF line ends, the
# file it copies beside it), must pass the installer's own --check without a finding, so the page
# never teaches a script that the installer would fault.
#   check_manual_example.sh <installer program> <install.ini.5>
set -euo pipefail
program="$(realpath "$1")"
page=$2
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

# The first example block after the EXAMPLE heading, with roff's escapes of the page undone.
sed -n '/^\.SH EXAMPLE/,/^\.SH /p' "$page" | sed -n '/^\.EX/,/^\.EE/{/^\.E[XE]/d;p}' |
  sed -e 's/\\e/\\/g' -e 's/\\-/-/g' -e 's/$/\r/' >"$folder/install.ini"
if ! grep -q '^p ' "$folder/install.ini"; then
  echo "$page: no example script found under EXAMPLE" >&2
  exit 1
fi
touch "$folder/readme.txt"
cd "$folder"
status=0
findings="$("$program" --check 2>&1)" || status=$?
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  echo "the example of $page does not check clean (status $status):" >&2
  echo "$findings" >&2
  cat -A install.ini >&2
  exit 1
fi
