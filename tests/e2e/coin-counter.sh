#!/usr/bin/env bash
# A coin picked up in a level reaches the overlay's coin counter, which counts up to the total
# the save file keeps: the bot plays the swipe test ground once to its win for the saved total,
# then the same run again (headless runs with the same seed repeat exactly), stopped just before
# the win, shows that total on the counter.
set -euo pipefail
slashway=$1
savetool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One level won already, so the overlay shows its coin counter
fresh_save() {
  rm -rf "$work/data"
  mkdir -p "$work/data"
  "$savetool" new "$work/data/Slashway.dat" >/dev/null
  "$savetool" set "$work/data/Slashway.dat" m_levelCount=1 m_coins=100 >/dev/null
}

fresh_save
"$slashway" --headless --seed 1 --level SwipeTestGround --autoplay --levels 1 --data-dir "$work/data" >"$work/won" 2>&1 || {
  echo "the game failed"; cat "$work/won"; exit 1; }
saved=$("$savetool" dump "$work/data/Slashway.dat" | sed -n 's/.*"m_coins": \([0-9]*\).*/\1/p')
frames=$(sed -n 's/^Headless run: simulated \([0-9]*\) frames.*/\1/p' "$work/won")
[ "${saved:-0}" -gt 100 ] || { echo "no coin was picked up (m_coins ${saved:-missing})"; cat "$work/won"; exit 1; }

# The run goes on about three seconds after the win (the result a second later, then the bot's
# own close), and the overlay closes with the win: stop a little before it
fresh_save
"$slashway" --headless --seed 1 --level SwipeTestGround --autoplay --frames $((frames - 200)) --data-dir "$work/data" \
  --ui-dump "$work/ui.json" >"$work/out" 2>&1 || { echo "the game failed"; cat "$work/out"; exit 1; }
shown=$( (grep -o '"path":"[^"]*GameWindow/Top/CoinDisplay/Amount"[^}]*"text":"[^"]*"' "$work/ui.json" || true) |
  sed -n 's/.*"text":"\([^"]*\)"/\1/p' | tr -d ',')
if [ "$shown" != "$saved" ]; then
  echo "the coin counter shows \"$shown\", the save keeps $saved"; cat "$work/ui.json"; exit 1
fi
if grep -q "ERROR" "$work/won" "$work/out"; then echo "errors in the log"; grep "ERROR" "$work/won" "$work/out"; exit 1; fi
echo "ok: the counter shows the saved $saved coins"
