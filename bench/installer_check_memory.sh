#!/usr/bin/env bash
# Time and peak memory of `tarvendi-installer --check` on generated scripts of several shapes and
# sizes, the peak memory per script byte (the script's own bytes included) and, per shape, the
# slope: the growth of the peak from one size to the next per byte the script grew, which leaves
# out what the process takes whatever the script. Beside the check, the user seconds of a
# `--headless` run of the same script, where a run reads it to an end (a wait with no click left
# ends it too); the check should take no longer. The jumps and install shapes loop for ever when
# run, so they have no run beside them.
#   bench/installer_check_memory.sh <build folder> [sizes in MB, default "1 10 50"] [shapes]
# Needs python3 (scripts/deps) to write the scripts.
# Shapes: blank, newvar, oneline, labels, jumps, bindings, clicks, longargs, install (all unless
# named).
set -euo pipefail
build="${1:?usage: installer_check_memory.sh <build folder> [sizes in MB] [shapes]}"
sizes="${2:-1 10 50}"
shapes="${3:-blank newvar oneline labels jumps bindings clicks longargs install}"
installer="$(realpath "$build/installer/tarvendi-installer")"
[ -x "$installer" ] || { echo "missing $installer (build it first)" >&2; exit 1; }
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

# Writes a script of about $2 MB in shape $1 to $3.
generate() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
shape, megabytes, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
size = megabytes << 20
out = []
total = 0
def add(text):
    global total
    out.append(text)
    total += len(text)
i = 0
if shape == "blank":
    add("\r\n" * (size // 2))
elif shape == "newvar":
    while total < size:
        add('p 4 "int,v%d,1"\r\na 3 "w,^v%d,1"\r\n' % (i, i)); i += 1
elif shape == "oneline":
    # commands without line ends between them: lines of 200,000 commands
    add('p 4 "int,n,1"')
    while total < size:
        add('a 3 "k,^n,1"p 4 "int,n,1"'); i += 2
        if i % 200000 == 0:
            add("\r\n")
elif shape == "labels":
    # a label on every other line, each reached by reading on
    add('p 4 "int,x,0"\r\n')
    while total < size:
        add('^m%d\r\na 3 "x,^x,1"\r\n' % i); i += 1
elif shape == "jumps":
    # labels at the top that the jumps find, then a branch on every third line, each followed by
    # a line that only a label line before it lets the check read
    add('p 4 "str,x,0"\r\n')
    for l in range(100):
        add('^l%d\r\n' % l)
    while total < size:
        add('i "^x,%d,l%d,l%d"\r\n^\r\na 2 "x,^x,1"\r\n' % (i, i % 100, (i + 1) % 100)); i += 1
elif shape == "bindings":
    # each pair of bindings and its wait after a label line no jump finds: no run gets there
    add('o 1 "b,1,10,10,75,25,1,Next"\r\no 1 "c,1,10,40,75,25,1,Back"\r\n^l\r\n')
    while total < size:
        add('a 1 "b,l"\r\na 1 "c,l"\r\ns\r\n^\r\n'); i += 1
elif shape == "clicks":
    # bindings that a run reads one after the other, and a wait at the end
    add('o 1 "b,1,10,10,75,25,1,Next"\r\no 1 "c,1,10,40,75,25,1,Back"\r\n^l\r\n')
    while total < size:
        add('a 1 "b,l"\r\na 1 "c,l"\r\n'); i += 1
    add('s\r\n')
elif shape == "longargs":
    # long texts in argument lists: one command with a text of 100,000 bytes a line
    text = "x" * 100000
    while total < size:
        add('p 4 "str,t%d,%s"\r\n' % (i, text)); i += 1
elif shape == "install":
    add('p 1 "640,480"\r\np 4 "str,answer,ano"\r\n^l0\r\n')
    while total < size:
        v = i % 2000
        add('p 4 "int,n%d,%d"\r\na 3 "n%d,^n%d,1"\r\no 1 "b%d,1,10,10,75,25,1,Next"\r\n'
            'a 1 "b%d,l0"\r\ni "^answer,ano,l0,l0"\r\n^x%d\r\np 6 "a.txt,b%d.txt"\r\n'
            % (v, i, v, v, v, v, i, i))
        i += 1
else:
    sys.exit("unknown shape " + shape)
with open(path, "w", newline="") as f:
    f.write("".join(out))
PY
}

# The user seconds of a headless run of $1, or "-" for a shape whose run never ends. A run takes
# its script as install.ini, in a folder of its own (a hard link: no copy of the bytes).
headless_user_seconds() {
  case "$2" in jumps | install) echo "-"; return ;; esac
  rm -rf "$folder/run" && mkdir "$folder/run" && touch "$folder/run/a.txt"
  ln "$1" "$folder/run/install.ini"
  (cd "$folder/run" && /usr/bin/time -f "%U" -o "$folder/run-time" "$installer" --headless \
    install.ini >/dev/null 2>&1) || true
  rm -rf "$folder/run"
  tail -n 1 "$folder/run-time"
}

printf "%-9s %5s %10s %9s %9s %11s %8s %9s %s\n" shape MB bytes seconds "user s" "peak KiB" "B/B" \
  "run user" status
for shape in $shapes; do
  previous_bytes="" previous_kib="" previous_mb=""
  for mb in $sizes; do
    script="$folder/$shape-$mb.ini"
    generate "$shape" "$mb" "$script"
    (cd "$folder" && touch a.txt)
    bytes=$(stat -c %s "$script")
    status=0
    /usr/bin/time -f "%e %U %M" -o "$folder/time" "$installer" --check "$script" \
      >"$folder/out" 2>&1 || status=$?
    read -r seconds user kib < <(tail -n 1 "$folder/time")
    perbyte=$(awk -v k="$kib" -v b="$bytes" 'BEGIN {printf "%.2f", k * 1024 / b}')
    run_user=$(headless_user_seconds "$script" "$shape")
    printf "%-9s %5s %10s %9s %9s %11s %8s %9s exit %s, %s lines of findings\n" "$shape" "$mb" \
      "$bytes" "$seconds" "$user" "$kib" "$perbyte" "$run_user" "$status" \
      "$(wc -l <"$folder/out")"
    rm -f "$script"
    if [ -n "$previous_bytes" ] && [ "$bytes" != "$previous_bytes" ]; then
      slope=$(awk -v k="$kib" -v p="$previous_kib" -v b="$bytes" -v pb="$previous_bytes" \
        'BEGIN {printf "%.2f", (k - p) * 1024 / (b - pb)}')
      printf "%-9s slope from %s to %s MB: %s bytes of memory per script byte\n" "$shape" \
        "$previous_mb" "$mb" "$slope"
    fi
    previous_bytes=$bytes previous_kib=$kib previous_mb=$mb
  done
done
