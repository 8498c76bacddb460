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
# Debian's own check: any finding up to an informational one fails (hardening, unneeded
# sections, spelling). It leaves its caches of the programs' ELF data in the temporary folder,
# so it is given one that goes with this script.
lintianTemp="$(mktemp -d)"
trap 'rm -rf "$tree" "$lintianTemp"' EXIT
findings="$(TMPDIR="$lintianTemp" lintian --fail-on info --display-info "$deb" 2>&1 | grep -v 'root privileges' || true)"
if [ -n "$findings" ]; then
    echo "$findings" >&2
    echo "package: lintian finds the faults above" >&2
    exit 1
fi
# Reproducible: a second build of the same tree in another folder makes the same package
# contents, byte for byte.
second="$(mktemp -d)"
trap 'rm -rf "$tree" "$lintianTemp" "$second"' EXIT
# Its output is kept in a log and shown when the build fails (a full disk, say), so that the
# failure names its reason.
if ! { cmake -S "$root" -B "$second/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        && cmake --build "$second/build"; } >"$second/build.log" 2>&1; then
    grep -E -v '^\[[0-9]+/[0-9]+\] ' "$second/build.log" | tail -n 20 >&2
    echo "package: the second build of the tree failed (above)" >&2
    exit 1
fi
(cd "$second/build" && cpack -G DEB >/dev/null)
dpkg-deb -x "$second"/build/vl-keno_*.deb "$second/tree"
if ! diff -r "$tree" "$second/tree" >&2; then
    echo "package: two builds of one tree differ (above)" >&2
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
     "lintian finds nothing, not even an informational tag; a second build is the same byte for byte;" \
     "depends on $depends"
