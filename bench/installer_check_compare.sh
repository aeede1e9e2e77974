#!/usr/bin/env bash
# Compares the output and exit status of two builds of `tarvendi-installer --check`: before a
# change of the checker's insides, save the program, change, and run this on both. Scripts: the
# core tests' fixtures, the fuzzer's seeds (as written and with their repeat mark expanded), the
# example, any folders given, and random scripts made of the language's pieces (seeded, so the
# same count gives the same scripts).
#   bench/installer_check_compare.sh <old program> <new program> [random scripts, default 3000]
#                                     [more folders of scripts...]
# Prints each script whose findings differ with both outputs, and a count; exits 1 on any. With
# KEEP_DIFFERING=<folder>, those scripts are copied there.
# Needs python3 (scripts/deps).
set -euo pipefail
old="$(realpath "${1:?usage: installer_check_compare.sh <old> <new> [count] [folders]}")"
new="$(realpath "${2:?usage: installer_check_compare.sh <old> <new> [count] [folders]}")"
count="${3:-3000}"
shift $(($# < 3 ? $# : 3))
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/scripts" "$folder/run"

python3 - "$folder/scripts" "$count" "$source_dir" "$@" <<'PY'
import os, random, sys
out, count, source = sys.argv[1], int(sys.argv[2]), sys.argv[3]
extra = sys.argv[4:]
n = 0
def save(data):
    global n
    with open(os.path.join(out, "%05d.ini" % n), "wb") as f:
        f.write(data)
    n += 1
# The fuzzer's repeat mark: a first byte from 0xF0 up, a count in the next two bytes, the body.
def expanded(data):
    if len(data) < 3 or data[0] < 0xF0:
        return None
    body, repeats = data[3:], data[1] | (data[2] << 8)
    script = bytearray(body)
    while body and repeats > 1 and len(script) + len(body) <= 256 << 10:
        script += body; repeats -= 1
    return bytes(script)
folders = [os.path.join(source, "tests/installer/core/fixtures"), os.path.join(source, "fuzz/seeds"),
           os.path.join(source, "examples/installer")] + extra
for top in folders:
    for root, _, files in os.walk(top):
        for name in sorted(files):
            data = open(os.path.join(root, name), "rb").read()
            save(data)
            if (e := expanded(data)) is not None:
                save(e)

rng = random.Random(19)
names = ["a", "b", "n", "s", "xb", "XB", "e", "v", "a", "b", "n", "hodiny", "dal\x9a\xed", ""]
labels = ["l", "m", "loop", "end", "x", ""]
def name(): return rng.choice(names)
def ref(): return "^" + name() if rng.random() < 0.2 else None
def value(kind):
    r = ref()
    if r: return r
    if kind == "int": return rng.choice(["0", "1", "7", "-3", "x", "", "99999999999"])
    return rng.choice(["x", "", "a.txt", "logo.bmp", "logo.BMP", "missing.p", "int", "str", "a,b"])
def fields(*kinds):
    parts = [value(k) if k in ("int", "str") else k() for k in kinds]
    if rng.random() < 0.1 and parts: parts.pop()
    if rng.random() < 0.05: parts.append("1")
    return parts
def command():
    # Mostly what names, paths and clicks are made of; now and then something broken.
    c = rng.choices(["p 1", "p 2", "p 3", "p 4", "p 5", "p 6", "a 1", "a 2", "a 3", "a 4", "a 5",
                     "a 6", "o 1", "o 2", "i", "j", "s", "t", "p 9", "bad"],
                    [1, 1, 1, 8, 3, 2, 4, 3, 4, 1, 1, 2, 5, 2, 4, 3, 2, 1, 0.3, 0.5])[0]
    f = {"p 1": lambda: fields("int", "int"), "p 2": lambda: fields("int", "int"),
         "p 3": lambda: fields("str", "int", "int"),
         "p 4": lambda: [rng.choice(["int", "str", "Int", ref() or "int"]), name(),
                         value(rng.choice(["int", "str"]))],
         "p 5": lambda: [rng.choice(["int", "str", "real"]), name()],
         "p 6": lambda: fields("str", "str"), "a 1": lambda: [name(), rng.choice(labels)],
         "a 2": lambda: [name(), value("str"), value("str")],
         "a 3": lambda: [name(), value("int"), value("int")],
         "a 4": lambda: [name(), value("int"), value("int")],
         "a 5": lambda: [name(), value("int"), value("int")],
         "a 6": lambda: [name(), name()],
         "o 1": lambda: [name(), rng.choice(["1", "2", "3", ref() or "1"]), "1", "2", "30", "20",
                         rng.choice(["1", "0", "10"]), rng.choice(["Next", "", "Zp\xecz"])],
         "o 2": lambda: [name()],
         "i": lambda: [value("str"), value("str"), rng.choice(labels), rng.choice(labels)],
         "j": lambda: [rng.choice(labels) if rng.random() < 0.8 else "^" + name()],
         "p 9": lambda: ["1", "2"], "s": lambda: None, "t": lambda: None,
         "bad": lambda: None}[c]()
    if c == "bad":
        return rng.choice(["Zde je text", "Instalace hry", "p1 \"1,2\"", "j next\"", "p", "\x81"])
    if not f:
        return c
    opening = rng.choice([" \""] * 60 + ["\"", " "])
    closing = "" if rng.random() < 0.01 else "\""
    return c + opening + ",".join(f) + closing
def line():
    r = rng.random()
    if r < 0.15: return "^" + rng.choice(labels)
    if r < 0.2: return "~ " + rng.choice(["note", "s t j"])
    if r < 0.23: return ""
    many = 1 if rng.random() < 0.8 else rng.randint(2, 6)
    return rng.choice(["", " "]).join(command() for _ in range(many))
for _ in range(count):
    end = rng.choice(["\r\n"] * 30 + ["\n", "\r"])
    lines = [line() for _ in range(rng.randint(1, 30))]
    # Half the scripts declare and create first, so that what paths decide has something to find.
    if rng.random() < 0.5:
        lines = ['p 4 "int,n,1"', 'p 4 "str,s,x"', 'o 1 "b,1,0,0,9,9,1,x"',
                 'o 1 "e,2,0,0,9,9,1,"'] + lines
    text = end.join(lines) + (end if rng.random() < 0.9 else "")
    save(text.encode("latin-1"))
PY

# Both read the same folder, which holds a picture and a source file that scripts may name.
touch "$folder/run/logo.bmp" "$folder/run/a.txt"
differ=0 total=0
for script in "$folder"/scripts/*.ini; do
  cp "$script" "$folder/run/install.ini"
  status_old=0 status_new=0
  (cd "$folder/run" && "$old" --check install.ini >"$folder/old" 2>&1) || status_old=$?
  (cd "$folder/run" && "$new" --check install.ini >"$folder/new" 2>&1) || status_new=$?
  total=$((total + 1))
  if [ "$status_old" != "$status_new" ] || ! cmp -s "$folder/old" "$folder/new"; then
    differ=$((differ + 1))
    echo "=== $(basename "$script") differs (exit $status_old before, $status_new after)"
    diff "$folder/old" "$folder/new" | head -n 20 || true
    [ -z "${KEEP_DIFFERING:-}" ] || cp "$script" "$KEEP_DIFFERING/"
  fi
done
echo "$total scripts, $differ with different findings"
[ "$differ" -eq 0 ]
