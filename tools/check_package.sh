#!/usr/bin/env bash
# Builds the .deb, unpacks it into an empty folder and checks what it holds; validates the
# launcher and the AppStream metainfo. Run by test.sh after a build in $1 (default build/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"

desktop-file-validate "$root/resources/org.velmora.VLKeno.desktop"
appstreamcli validate --no-net --pedantic "$root/resources/org.velmora.VLKeno.metainfo.xml" >/dev/null

(cd "$build" && rm -f ./*.deb && cpack -G DEB >/dev/null)
deb="$(ls "$build"/vl-keno_*.deb)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
for file in usr/bin/vl usr/bin/vl-cli usr/share/applications/org.velmora.VLKeno.desktop \
            usr/share/metainfo/org.velmora.VLKeno.metainfo.xml \
            usr/share/icons/hicolor/32x32/apps/org.velmora.VLKeno.png \
            usr/share/icons/hicolor/256x256/apps/org.velmora.VLKeno.png; do
    [ -s "$tree/$file" ] || { echo "package: $file is missing" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-dejavu-core; do
    [[ "$depends" == *"$needed"* ]] || { echo "package: does not depend on $needed ($depends)" >&2; exit 1; }
done
# The unpacked program runs from where it was unpacked.
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$tree/data" XDG_RUNTIME_DIR="$tree" "$tree/usr/bin/vl-cli" report calendar >/dev/null
echo "package: $(basename "$deb") holds the programs, launcher, metainfo and icons; depends on $depends"
