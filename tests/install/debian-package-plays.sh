#!/bin/sh
# Builds the Debian package from the build tree, checks that it depends on
# Debian's runtime libraries, unpacks it into a temporary root and plays a
# race with the unpacked game from another folder.
#   debian-package-plays.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/rickshaw-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "debian-package-plays: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/rickshaw_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2 libopenal1 libbullet libsqlite3 libepoxy0 fonts-dejavu-core; do
  echo "$depends" | grep -q "$library" || fail "the package does not depend on $library"
done
dpkg-deb -c "$deb" | grep -q "./usr/share/rickshaw/catalog.json" || fail "the package holds no game data"

dpkg -x "$deb" "$work/root"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
out=$(env -u RICKSHAW_ASSETS "$work/root/usr/bin/rickshaw" --headless --mode racing --level 0 --autopilot \
  --data-dir "$work/saves" 2>&1) || fail "the packaged game exited non-zero: $out"
echo "$out" | grep -q "^Race over: won" || fail "the packaged game did not win its race: $out"
echo "debian-package-plays: $(basename "$deb") unpacked and won its race"
