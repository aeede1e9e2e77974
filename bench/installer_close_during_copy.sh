#!/usr/bin/env bash
# The close box during a 1 GiB copy: the real installer runs a loop that copies a 1 GiB file, on a
# virtual X server of its own; once a copy has begun (and a random part of a second more), the close
# request goes to the window as a window manager sends it, and the time from the request to the
# program's exit is measured. RUNS runs (default 5): each figure, the median and the largest, and
# what the copy in progress left (nothing, or the whole file).
# Usage: bench/installer_close_during_copy.sh BUILD_FOLDER   (scripts/bench passes build/bench)
#        INSTALLER=/other/tarvendi-installer bench/installer_close_during_copy.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
installer="${INSTALLER:-$build/installer/tarvendi-installer}" # INSTALLER: another build of it
closer="$build/bench/close_window"
for program in "$installer" "$closer"; do
  [ -x "$program" ] || { echo "missing $program"; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "needs xvfb-run"; exit 1; }
if [ -z "${CLOSE_BENCH_DISPLAY:-}" ]; then
  CLOSE_BENCH_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/installer-close.XXXXXX")"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
dd if=/dev/zero of=big.bin bs=1M count=1024 status=none # every block written: no holes to skip
printf 'x\r\n^l\r\np 6 "big.bin,out.bin"\r\nj "l"\r\n' > install.ini

size=$(stat -c %s big.bin)
runs="${RUNS:-5}"
times=()
for run in $(seq 1 "$runs"); do
  rm -f out.bin
  QT_QPA_PLATFORM=xcb "$installer" 2>/dev/null &
  pid=$!
  until [ -e out.bin ]; do sleep 0.01; done
  sleep "0.$((RANDOM % 10))"
  sent=$("$closer" "$pid")
  wait "$pid" || true
  exited=$(date +%s%N)
  pid=""
  ms=$(awk -v s="$sent" -v e="$exited" 'BEGIN { printf "%.1f", (e - s) / 1e6 }')
  times+=("$ms")
  if [ ! -e out.bin ]; then left="no out.bin"
  elif [ "$(stat -c %s out.bin)" = "$size" ]; then left="the whole out.bin"
  else left="a half-written out.bin of $(stat -c %s out.bin) bytes"; fi
  printf 'run %d: close request to exit %s ms, left %s\n' "$run" "$ms" "$left"
done
printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END {
  m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
  printf "close request to exit during a 1 GiB copy: median %.1f ms, largest %.1f ms (%d runs)\n", m, t[NR], NR
}'
