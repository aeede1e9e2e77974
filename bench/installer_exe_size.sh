#!/usr/bin/env bash
# The size of both Windows builds of installer.exe and Karuvo.exe, and what fills the 64-bit
# installer.exe: the bytes each library and each of its objects brings in, read from the link map
# the build writes beside the program. Figures are printed, never judged.
#   bench/installer_exe_size.sh [top]   (the Windows presets' builds under build/ of this tree)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# scripts/bench hands every script its Linux build folder; a number alone is the list's length.
top=25
[[ "${1:-}" =~ ^[0-9]+$ ]] && top="$1"

for preset in windows-x64 windows-x86; do
  for program in installer/installer.exe game/Karuvo.exe; do
    file="$root/build/$preset/$program"
    if [ -f "$file" ]; then
      printf '%-12s %-24s %9d bytes\n' "$preset" "$(basename "$program")" "$(stat -c %s "$file")"
    else
      printf '%-12s %-24s not built (cmake --preset %s && cmake --build --preset %s)\n' \
        "$preset" "$(basename "$program")" "$preset" "$preset"
    fi
  done
done

map="$root/build/windows-x64/installer/installer.map"
[ -f "$map" ] || { echo "no link map at $map (build installer.exe of windows-x64)"; exit 0; }

# Each input section the link kept, as "size file": the section's name stands on a line of its
# own when it is long, with its address, size and file on the next. Discarded sections (listed
# before the memory map) and debugging sections do not reach the file.
contributions() {
  awk '
    function hex(text,    i, value) {
      value = 0
      text = tolower(substr(text, 3))
      for (i = 1; i <= length(text); i++)
        value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
      return value
    }
    function take(section, address, size, file) {
      if (section ~ /^\.debug/ || hex(address) == 0 || file == "") return
      print hex(size), file
    }
    /^Linker script and memory map/ { inMap = 1; next }
    !inMap { next }
    /^ \.[^ ]+$/ { pending = $1; next }
    pending != "" && /^ +0x[0-9a-fA-F]+ +0x[0-9a-fA-F]+ / { take(pending, $1, $2, $3); pending = ""; next }
    /^ \.[^ ]+ +0x[0-9a-fA-F]+ +0x[0-9a-fA-F]+ / { take($1, $2, $3, $4) }
    { pending = "" }
  ' "$map"
}

echo
echo "windows-x64 installer.exe by library (bytes of code and data kept):"
contributions | awk '{ file = $2; sub(/\(.*\)$/, "", file); n = split(file, part, "/"); sum[part[n]] += $1 }
  END { for (f in sum) printf "%9d %s\n", sum[f], f }' | sort -rn | head -n "$top"
echo
echo "windows-x64 installer.exe, the $top largest objects:"
contributions | awk '{ n = split($2, part, "/"); sum[part[n]] += $1 }
  END { for (f in sum) printf "%9d %s\n", sum[f], f }' | sort -rn | head -n "$top"
