#!/usr/bin/env bash
# Rebuilds the example's install.ini (Windows-1250, CRLF) from tools/install.ini.utf8 and draws
# its pictures again. The results are kept in the repository; run this only after changing them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
example="$(dirname "$here")"

iconv -f UTF-8 -t WINDOWS-1250 "$here/install.ini.utf8" | sed 's/$/\r/' >"$example/install.ini"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -fPIC -o "$work/make_pictures" "$here/make_pictures.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make_pictures" "$example/obrazky"
