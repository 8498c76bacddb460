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
            usr/share/icons/hicolor/256x256/apps/org.velmora.VLKeno.png \
            usr/share/man/man1/vl.1.gz usr/share/man/man1/vl-cli.1.gz \
            usr/share/bash-completion/completions/vl-cli \
            usr/share/doc/vl-keno/copyright usr/share/doc/vl-keno/changelog.gz; do
    [ -s "$tree/$file" ] || { echo "package: $file is missing" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-dejavu-core; do
    [[ "$depends" == *"$needed"* ]] || { echo "package: does not depend on $needed ($depends)" >&2; exit 1; }
done
# Debian's own check: any error or warning fails (a waived tag needs a line with its reason in
# packaging/lintian-overrides).
if ! findings="$(lintian --fail-on warning "$deb" 2>&1)"; then
    echo "$findings" | grep -v 'root privileges' >&2
    echo "package: lintian finds the faults above" >&2
    exit 1
fi
# Both manual pages read as man shows them.
for page in vl vl-cli; do
    man -l "$tree/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "$page" \
        || { echo "package: man -l cannot show $page(1)" >&2; exit 1; }
done
# The unpacked program runs from where it was unpacked.
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$tree/data" XDG_RUNTIME_DIR="$tree" "$tree/usr/bin/vl-cli" report calendar >/dev/null
echo "package: $(basename "$deb") holds the programs, launcher, metainfo, icons, manual pages and completion;" \
     "lintian finds nothing; depends on $depends"
