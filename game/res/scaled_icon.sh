#!/bin/sh
# One more size of the program icon for Windows, which shows 20 and 40 pixels at 125 % and 250 %:
# the largest image scaled down by averaging its pixels (netpbm), colour and transparency each.
# Usage: scaled_icon.sh LARGE.png SIZE OUT.png
set -eu
large=$1 size=$2 out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngtopnm "$large" | pamscale -width "$size" -height "$size" >"$work/colour.ppm"
pngtopnm -alpha "$large" | pamscale -width "$size" -height "$size" >"$work/alpha.pgm"
pnmtopng -alpha="$work/alpha.pgm" "$work/colour.ppm" >"$out"
