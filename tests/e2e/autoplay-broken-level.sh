#!/usr/bin/env bash
# On a copy of the assets with a broken level in the order, the bot plays the levels around
# it and the game names the one it skipped; on a copy whose order is empty the game says so
# at boot and ends with an error instead of waiting for a level that never comes.
set -uo pipefail
slashway=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/broken"
cp -r "$assets" "$work/empty"

fail() { echo "$1"; tail -n 40 "$2"; exit 1; }

# The second level of the order is cut short
head -c 200 "$work/broken/levels/Level2.json" >"$work/broken/levels/Level2.tmp"
mv "$work/broken/levels/Level2.tmp" "$work/broken/levels/Level2.json"
# The bot's lines and the log apart, so that no line of one lands inside a line of the other
out=$work/broken.out
log=$work/broken.log
"$slashway" --headless --autoplay --levels 2 --seed 11 --assets "$work/broken" --data-dir "$work/data-broken" \
  >"$out" 2>"$log" || fail "the game failed on the broken copy" "$log"
grep -qF 'Skipping level "Level2", which cannot be loaded' "$log" || fail "the broken level is not named" "$log"
grep -Eq '^Autoplay: Level1 won' "$out" || fail "the level before it was not played" "$out"
grep -Eq '^Autoplay: Level3_Bonus won' "$out" || fail "the level after it was not played" "$out"
grep -Eq '^Autoplay summary: .* 1 skipped, which could not be loaded: Level2$' "$out" ||
  fail "the bot's summary does not name the skipped level" "$out"
if grep "ERROR" "$log" | grep -qv "Level2"; then fail "errors about other things than the broken level" "$log"; fi
echo "ok: the broken level was skipped"

# An order without levels
sed -i '/{"Name": /d' "$work/empty/config/LevelsOrderConfig.json"
out=$work/empty.out
"$slashway" --headless --autoplay --assets "$work/empty" --data-dir "$work/data-empty" >"$out" 2>&1
status=$?
[ $status -ne 0 ] || fail "the game ended well on an empty level order" "$out"
grep -qF "The level order is empty: there is no level to play" "$out" || fail "no word of the empty order" "$out"
echo "ok: the empty order is an error at boot (exit status $status)"
