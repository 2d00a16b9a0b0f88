#!/usr/bin/env bash
# With the ad network failing every load, the game never waits for an ad: the bot wins the
# levels in the same game time as with ads, though the pacing would allow an interstitial at
# every level load (three levels are won already), and none is shown.
set -euo pipefail
slashway=$1
savetool=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "$1"; grep -E '^Autoplay' "$data/out" || true; exit 1; }

"$savetool" new "$data/Slashway.dat" >/dev/null
"$savetool" set "$data/Slashway.dat" m_levelCount=3 >/dev/null
echo '{"adNetwork": {"fillRate": 0}}' >"$data/sdk-offline.json"
"$slashway" --headless --autoplay --levels 3 --seed 11 --data-dir "$data" >"$data/out" 2>&1 || {
  echo "the game failed"; tail -n 60 "$data/out"; exit 1; }

grep -q "Failed to load interstitial ad" "$data/out" || fail "the network's loads did not fail"
grep -Eq '^Autoplay summary: [0-9]+ attempts, 3 won, [0-9]+ lost; every result announced once; 0 interstitials and 0 rewarded videos shown$' \
  "$data/out" || fail "not every level won without an ad"
# A level of the order takes under a minute of game time; waiting on an ad would add to it
while read -r seconds; do
  awk -v s="$seconds" 'BEGIN { exit !(s < 60) }' || fail "a level took $seconds s"
done < <(sed -nE 's/^Autoplay level: .* in ([0-9.]+) s,.*/\1/p' "$data/out")
if grep -q "ERROR" "$data/out"; then grep "ERROR" "$data/out"; exit 1; fi
echo "ok"
