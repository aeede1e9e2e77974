#!/usr/bin/env bash
# Start-up of Karuvo, from process start to its first paint, against minimal_qt_window (one
# window that draws a line of text and quits at its first paint), run alternately in the same run on the offscreen
# platform. Prints the median wall time of each, their ratio, and the peak resident memory; with
# `instructions`, also the instructions each executes (callgrind), which a busy machine does not
# change: the figure to compare changes by when the wall times are noisy.
#   bench/karuvo_startup.sh <build folder> [runs] [instructions]
set -euo pipefail
build="${1:?usage: karuvo_startup.sh <build folder> [runs] [instructions]}"
runs="${2:-15}"
count_instructions="${3:-}"
karuvo="$build/game/karuvo_driven"  # the program with its test hooks
minimal="$build/bench/minimal_qt_window"
# Optional third figure: a window with a menu, a status bar and text, no game.
menu="$build/bench/menu_window_yardstick"
for program in "$karuvo" "$minimal"; do
  [ -x "$program" ] || { echo "missing $program (build it first)" >&2; exit 1; }
done

export QT_QPA_PLATFORM=offscreen
export KARUVO_QUIT_AFTER_FIRST_PAINT=1
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME="$config"   # never the user's own settings

# One run: prints "<milliseconds> <peak kB>".
measure() {
  local start end peak
  start=$(date +%s%N)
  if [ -x /usr/bin/time ]; then
    peak=$(/usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -n 1)
  else
    "$1" >/dev/null 2>&1
    peak=NA
  fi
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $peak"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

measure "$karuvo" >/dev/null   # warm the file cache for all
measure "$minimal" >/dev/null
[ -x "$menu" ] && measure "$menu" >/dev/null
k_times=() m_times=() w_times=() k_peak=0 m_peak=0
for ((i = 0; i < runs; i++)); do
  read -r t p < <(measure "$karuvo");  k_times+=("$t"); [ "$p" != NA ] && ((p > k_peak)) && k_peak=$p
  read -r t p < <(measure "$minimal"); m_times+=("$t"); [ "$p" != NA ] && ((p > m_peak)) && m_peak=$p
  if [ -x "$menu" ]; then read -r t p < <(measure "$menu"); w_times+=("$t"); fi
done
k_med=$(printf '%s\n' "${k_times[@]}" | median)
m_med=$(printf '%s\n' "${m_times[@]}" | median)
if ((${#w_times[@]})); then
  w_med=$(printf '%s\n' "${w_times[@]}" | median)
  awk -v w="$w_med" -v m="$m_med" -v k="$k_med" 'BEGIN {
    printf "menu_window_yardstick:     %.1f ms (median), ratio to minimal %.2f, Karuvo to it %.2f\n",
           w / 1000, w / m, k / w }'
fi
# The instructions of one run, from process start to exit (valgrind's callgrind).
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    awk '/Collected :/ {print $NF}'
}
if [ "$count_instructions" = instructions ]; then
  command -v valgrind >/dev/null || { echo "instructions: valgrind is not installed" >&2; exit 1; }
  k_ir=$(instructions "$karuvo")
  m_ir=$(instructions "$minimal")
  awk -v k="$k_ir" -v m="$m_ir" 'BEGIN {
    printf "instructions Karuvo:       %.2f M\n", k / 1e6
    printf "instructions minimal:      %.2f M, ratio Karuvo / minimal %.2f\n", m / 1e6, k / m }'
  if [ -x "$menu" ]; then
    w_ir=$(instructions "$menu")
    awk -v w="$w_ir" -v m="$m_ir" 'BEGIN {
      printf "instructions menu window:  %.2f M, ratio to minimal %.2f\n", w / 1e6, w / m }'
  fi
fi

# Once more with a stored name of 1 MB: the game reads only its first 256 characters.
mkdir -p "$config/Karuvo by Vandrel"
{ printf '[Game]\nName1='; head -c 1048576 /dev/zero | tr '\0' 'x'; printf '\n'; } \
  > "$config/Karuvo by Vandrel/Karuvo.conf"
read -r big_time big_peak < <(measure "$karuvo")
rm -rf "$config/Karuvo by Vandrel"

awk -v k="$k_med" -v m="$m_med" -v kp="$k_peak" -v mp="$m_peak" -v n="$runs" \
    -v bt="$big_time" -v bp="$big_peak" 'BEGIN {
  printf "runs each:                 %d\n", n
  printf "Karuvo to first paint:     %.1f ms (median)\n", k / 1000
  printf "minimal_qt_window:         %.1f ms (median)\n", m / 1000
  printf "ratio Karuvo / minimal:    %.2f\n", k / m
  printf "peak RSS Karuvo:           %d kB\n", kp
  printf "peak RSS minimal:          %d kB\n", mp
  printf "with a 1 MB stored name:   %.1f ms, peak RSS %s kB\n", bt / 1000, bp
}'
