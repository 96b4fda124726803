#!/bin/sh
# Installs the build into a fresh prefix, as `cmake --install` does for a
# player, and plays a race with the installed game from another folder: the
# data must come from the install, the desktop files must be in place.
#   installed-game-plays.sh BUILD_DIR APP_ID
set -eu
build=$1
app_id=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/rickshaw-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "installed-game-plays: $*" >&2; exit 1; }
for file in bin/rickshaw share/rickshaw/catalog.json share/rickshaw/levels/racing_00.json \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" share/man/man6/rickshaw.6; do
  [ -e "$prefix/$file" ] || fail "the install has no $file"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || fail "the install has no $size px icon"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
  [ "$dims" = "$expected" ] || fail "the $size px icon measures $dims"
done

# From a folder that is neither the build nor the sources, with the data
# variable unset: only the install's own share/rickshaw can feed the race.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
out=$(env -u RICKSHAW_ASSETS "$prefix/bin/rickshaw" --headless --mode racing --level 0 --autopilot \
  --data-dir "$work/saves" 2>&1) || fail "the installed game exited non-zero: $out"
echo "$out"
echo "$out" | grep -q "^Race over: won" || fail "the installed game did not win its race"
if echo "$out" | grep -q "^error:"; then fail "the installed game logged an error"; fi
[ -f "$work/saves/progress.db" ] || fail "the race's result was not saved"

# Moved away from its data, the same binary says where it looked and exits 2.
mkdir -p "$work/moved/bin"
cp "$prefix/bin/rickshaw" "$work/moved/bin/"
set +e
missing=$(env -u RICKSHAW_ASSETS "$work/moved/bin/rickshaw" --headless --seconds 1 --data-dir "$work/saves" 2>&1)
code=$?
set -e
[ "$code" -eq 2 ] || fail "a game without its data exited $code, not 2"
echo "$missing" | grep -q "$work/moved/share/rickshaw" || fail "the missing-data line names no folder: $missing"
echo "installed-game-plays: the installed game found its data and won"
