#!/usr/bin/env bash
# The Windows programs' figures at 96 and 192 DPI under Wine (start-up to first paint of both,
# Karuvo.exe's full repaint, and the rest each prints), on a virtual screen large enough for the
# windows at 200 %. Needs the windows-x64 build with its benchmarks:
#   cmake --build --preset windows-x64 --target installer_win32_bench karuvo_win32_bench
#   bench/win32_screen_dpi.sh [WINDOWS_BUILD_DIR] [MiB for the installer's copy, 16 unless told]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/windows-x64}")"
mebibytes="${2:-16}"
# scripts/bench hands every script the Linux build: there is nothing to measure there.
if [ ! -x "$build/bench/win32/karuvo_win32_bench.exe" ]; then
  echo "no Windows benchmarks in $build (build the windows-x64 preset's bench targets)"
  exit 0
fi
export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
run_at_dpi() {
  xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/tests/support/at_screen_dpi.sh" "$root/scripts/wine-run" "96 192" "$@"
}
echo "== installer_win32_bench"
run_at_dpi "$build/bench/win32/installer_win32_bench.exe" "$mebibytes"
echo "== karuvo_win32_bench"
run_at_dpi "$build/bench/win32/karuvo_win32_bench.exe"
