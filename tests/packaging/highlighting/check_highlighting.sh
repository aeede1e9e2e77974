#!/usr/bin/env bash
# Highlights scripts with the editors' syntax definition, as Debian's kate-syntax-highlighter (the
# engine of Kate, KWrite, KDevelop and Qt Creator) does, and compares the result with the output
# kept in <expected folder>/<script name>.txt. Each piece of text is written {Style:text}, with the
# default style the definition gives it (a theme of this folder spells the styles), so a change of
# the engine's colours does not matter, and a change of the definition shows as a readable diff.
#   check_highlighting.sh [--update] <definition.xml> <expected folder> <script>...
# --update writes the expected output anew (review the diff before committing it).
set -euo pipefail
update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
definition=$1
expected=$2
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/org.kde.syntax-highlighting/syntax" "$data/org.kde.syntax-highlighting/themes"
cp "$definition" "$data/org.kde.syntax-highlighting/syntax/"
cp "$here/style-names.theme" "$data/org.kde.syntax-highlighting/themes/"
# Only the definitions given here: none of the user's, and the engine's own ones built in.
export XDG_DATA_DIRS="$data" XDG_DATA_HOME="$data/home"
language="Tarvendi Installer Script"

# The theme gives default style number n the colour #00000n, in the engine's order of styles.
styles=(Normal Keyword Function Variable ControlFlow Operator BuiltIn Extension Preprocessor
  Attribute Char SpecialChar String VerbatimString SpecialString Import DataType DecVal BaseN
  Float Constant Comment Documentation Annotation CommentVar RegionMarker Information Warning
  Alert Others Error)
style_names=()
for i in "${!styles[@]}"; do
  style_names+=(-e "s/<span style=\"color:#$(printf '%06x' $((i + 1)));\">/{${styles[$i]}:/g")
done

# The HTML of the engine as {Style:text}, one line of the script a line.
render() {
  sed -n '/<pre>/,/<\/pre>/p' | sed -e '1d' -e '$d' "${style_names[@]}" \
    -e 's#</span>#}#g' -e 's/&quot;/"/g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g'
}

failed=0
# Found by its file name, as an editor opening install.ini finds it.
probe="$data/install.ini"
printf 'p 1 "1,1"\r\n' >"$probe"
if ! kate-syntax-highlighter -f html "$probe" | grep -q "Definition ($language)"; then
  echo "install.ini is not highlighted as $language" >&2
  failed=1
fi

for script in "$@"; do
  name="$(basename "$script" .ini).txt"
  errors="$data/stderr"
  # The scripts are Windows-1250, as the installer reads them; an editor shows them decoded so.
  actual="$(iconv -f CP1250 -t UTF-8 "$script" |
    kate-syntax-highlighter --stdin -s "$language" -t "Style names" -f html 2>"$errors" | render)"
  if [ -s "$errors" ]; then
    echo "$script: the engine complains:" >&2
    cat "$errors" >&2
    failed=1
  fi
  if [ "$update" = 1 ]; then
    printf '%s\n' "$actual" >"$expected/$name"
  elif ! diff -u "$expected/$name" <(printf '%s\n' "$actual"); then
    echo "$script: highlighted differently from $expected/$name" >&2
    failed=1
  fi
done
exit "$failed"
