#!/usr/bin/env bash
# Makes the Debian packages from a build folder and checks them as a distribution would:
# lintian finds no error, removing a package leaves nothing behind, each package holds what a desktop needs (program, desktop entry,
# icons, manual page, copyright; for the installer also the script's type, its highlighting for
# editors, the language's manual page and the example), everything lies under /usr, no program carries a search path
# for libraries, and every program was built with Debian's hardening flags.
#   tests/packaging/check_packages.sh <build folder>
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 2 ] || { echo "expected 2 packages, found ${#debs[@]}" >&2; exit 1; }

failed=0
expect() { # <package file> <path that must be in it>
  if ! dpkg-deb -c "$1" | awk '{print $6}' | grep -qx "\.$2"; then
    echo "$(basename "$1"): missing $2" >&2
    failed=1
  fi
}
for deb in "${debs[@]}"; do
  if dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -qv '^\./$'; then
    echo "$(basename "$deb"): files outside /usr" >&2
    failed=1
  fi
  # Removing a package must leave nothing behind: no maintainer script makes files of its own.
  control="$(dpkg-deb -I "$deb" | awk '/^ +[0-9]+ bytes/ {print $NF}' | sort | tr '\n' ' ')"
  if [ "$control" != "control md5sums " ]; then
    echo "$(basename "$deb"): unexpected control files: $control" >&2
    failed=1
  fi
  dir="$out/$(basename "$deb" .deb)"
  dpkg-deb -x "$deb" "$dir"
  for program in "$dir"/usr/bin/* "$dir"/usr/games/*; do
    if readelf -d "$program" | grep -Eq 'RPATH|RUNPATH'; then
      echo "$(basename "$program"): carries a library search path" >&2
      failed=1
    fi
  done
done

installer=("$out"/tarvendi-installer_*.deb)
karuvo=("$out"/karuvo_*.deb)
expect "${installer[0]}" /usr/bin/tarvendi-installer
expect "${installer[0]}" /usr/share/applications/tarvendi-installer.desktop
expect "${installer[0]}" /usr/share/man/man1/tarvendi-installer.1.gz
expect "${installer[0]}" /usr/share/doc/tarvendi-installer/copyright
expect "${installer[0]}" /usr/share/man/man5/install.ini.5.gz
expect "${installer[0]}" /usr/share/doc/tarvendi-installer/examples/install.ini
expect "${installer[0]}" /usr/share/mime/packages/tarvendi-installer.xml
expect "${installer[0]}" /usr/share/org.kde.syntax-highlighting/syntax/tarvendi-installer-script.xml
expect "${installer[0]}" /usr/share/icons/hicolor/scalable/apps/tarvendi-installer.svg
for size in 16 24 32 48 64 128 256; do
  expect "${installer[0]}" "/usr/share/icons/hicolor/${size}x${size}/apps/tarvendi-installer.png"
done
expect "${karuvo[0]}" /usr/games/karuvo
expect "${karuvo[0]}" /usr/share/applications/karuvo.desktop
expect "${karuvo[0]}" /usr/share/metainfo/invalid.tarvendi.karuvo.metainfo.xml
expect "${karuvo[0]}" /usr/share/icons/hicolor/scalable/apps/karuvo.svg
for size in 16 24 32 48 64 128 256; do
  expect "${karuvo[0]}" "/usr/share/icons/hicolor/${size}x${size}/apps/karuvo.png"
done
expect "${karuvo[0]}" /usr/share/man/man6/karuvo.6.gz
expect "${karuvo[0]}" /usr/share/doc/karuvo/copyright

# Errors fail, and so does any hardening tag (the build missed Debian's build flags); other
# warnings and notes are printed for whoever reads the log.
lintian --fail-on error --display-info --tag-display-limit 0 "${debs[@]}" | tee "$out/lintian.log" ||
  failed=1
if grep -q ' hardening-' "$out/lintian.log"; then
  echo "built without Debian's hardening flags (configure with USE_DEBIAN_BUILD_FLAGS=ON)" >&2
  failed=1
fi
exit "$failed"
