#!/usr/bin/env bash
# How often an idle installer wakes up: the script waits at s, the window is open, nothing happens.
# Counts the context switches of the whole process over five seconds, after a second to settle.
# Usage: bench/installer_idle.sh BUILD_FOLDER   (scripts/bench passes build/bench)
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
installer="$build/installer/tarvendi-installer"
[ -x "$installer" ] || { echo "missing $installer"; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/installer-idle.XXXXXX")"
cd "$work"
printf 'o 1 "next,1,10,200,75,25,1,Next"\r\na 1 "next,done"\r\ns\r\n^done\r\nt\r\n' > install.ini
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$installer" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

switches() {
  local total=0 n
  for status in /proc/"$pid"/task/*/status; do
    for n in $(awk '/ctxt_switches/ { print $2 }' "$status" 2>/dev/null); do total=$((total + n)); done
  done
  echo "$total"
}
sleep 1
before=$(switches)
sleep 5
after=$(switches)
printf 'idle wake-ups while waiting at s: %.1f per second\n' "$(awk "BEGIN { print ($after - $before) / 5 }")"
