#!/usr/bin/env bash
# Formats each manual page as man does for a terminal of 80 columns and fails on any warning of
# the formatter (a line it cannot break or adjust, an unknown character or request), as lintian
# would on the installed page; then once more with every warning groff has, which man leaves off
# (a missing argument, an escape it ignores, a font it lacks).
#   check_manual_pages.sh <page>...
set -euo pipefail
failed=0
for page in "$@"; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  all_warnings="$(LC_ALL=C.UTF-8 groff -ww -z -man -Tutf8 -K utf8 "$page" 2>&1)"
  if [ -n "$warnings$all_warnings" ]; then
    echo "$page:" >&2
    printf '%s\n' "$warnings" "$all_warnings" >&2
    failed=1
  fi
done
exit "$failed"
