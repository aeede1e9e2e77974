#!/usr/bin/env bash
# Installs the installer's MIME type and desktop entry into a data folder of their own, indexes
# them the way Debian's triggers do after installing the package (update-mime-database,
# update-desktop-database), and then asks GLib's MIME and application database, which file
# managers use: install.ini must be of the installer's type and no other file must be, the
# installer must be the application for that type, and opening the file must start the installer
# with the file's path (a stand-in program records what it gets).
#   check_file_association.sh <MIME package file> <desktop entry> <example install.ini>
set -euo pipefail
mime_package=$1
desktop_entry=$2
example=$3
type=text/x-tarvendi-installer-script

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/share/mime/packages" "$data/share/applications" "$data/bin" "$data/files/my scripts"
cp "$mime_package" "$data/share/mime/packages/"
cp "$desktop_entry" "$data/share/applications/"
update-mime-database "$data/share/mime" 2>/dev/null
update-desktop-database "$data/share/applications"
# Only the folders made here, and none of the user's settings.
export XDG_DATA_DIRS="$data/share" XDG_DATA_HOME="$data/home" XDG_CONFIG_HOME="$data/config" \
  XDG_CONFIG_DIRS="$data/config"
cat >"$data/bin/tarvendi-installer" <<STANDIN
#!/bin/sh
printf '%s\n' "\$@" >"$data/arguments.part" && mv "$data/arguments.part" "$data/arguments"
STANDIN
chmod +x "$data/bin/tarvendi-installer"
export PATH="$data/bin:$PATH"

failed=0
content_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }

# The script's own name is the installer's; a name that only looks alike is not, since the
# installer on this system reads install.ini and nothing else.
#   name         ours?
cases=(
  "install.ini  yes"
  "INSTALL.INI  no"
  "Install.ini  no"
  "setup.ini    no"
  "install.ini~ no"
  "install.txt  no"
)
for case in "${cases[@]}"; do
  read -r name ours <<<"$case"
  cp "$example" "$data/files/$name"
  actual="$(content_type "$data/files/$name")"
  if [ "$ours" = yes ] && [ "$actual" != "$type" ]; then
    echo "$name: type $actual, expected $type" >&2
    failed=1
  elif [ "$ours" = no ] && [ "$actual" = "$type" ]; then
    echo "$name: taken for $type" >&2
    failed=1
  fi
done

applications="$(gio mime "$type")"
if ! grep -q "^Default application for .*: tarvendi-installer.desktop$" <<<"$applications"; then
  echo "the installer is not the application for $type:" >&2
  echo "$applications" >&2
  failed=1
fi

# GLib passes a file to an entry that asks for none; other desktops do not, so the entry must ask.
if ! grep -Eq '^Exec=tarvendi-installer .*%[fF]' "$desktop_entry"; then
  echo "$desktop_entry: Exec takes no file (%f)" >&2
  failed=1
fi

script="$data/files/my scripts/install.ini"
cp "$example" "$script"
gio open "$script"
for _ in $(seq 100); do
  [ -f "$data/arguments" ] && break
  sleep 0.1
done
if [ "$(cat "$data/arguments" 2>/dev/null)" != "$script" ]; then
  echo "opening $script did not start the installer with its path; it got:" >&2
  cat "$data/arguments" >&2 2>/dev/null || echo "(no start)" >&2
  failed=1
fi
exit "$failed"
