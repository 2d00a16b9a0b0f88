#!/usr/bin/env bash
# A coin picked up in a level reaches the overlay's coin counter, which counts up to the total
# the save file keeps: the bot plays the swipe test ground once to its win for the saved total,
# then the same run again (headless runs repeat exactly), stopped just before the win, shows
# that total on the counter.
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

# Two runs with the same start repeat each other closely but not always to the frame (a cut
# may land a frame apart): when the second one has already left the overlay at its stop, the
# pair is played again. A counter on screen that shows another total fails at once.
shown=""
for attempt in 1 2 3; do
  fresh_save
  "$slashway" --headless --level SwipeTestGround --autoplay --levels 1 --data-dir "$work/data" >"$work/won" 2>&1 || {
    echo "the game failed"; cat "$work/won"; exit 1; }
  saved=$("$savetool" dump "$work/data/Slashway.dat" | sed -n 's/.*"m_coins": \([0-9]*\).*/\1/p')
  frames=$(sed -n 's/^Headless run: simulated \([0-9]*\) frames.*/\1/p' "$work/won")
  [ "${saved:-0}" -gt 100 ] || { echo "no coin was picked up (m_coins ${saved:-missing})"; cat "$work/won"; exit 1; }

  # The run goes on about three seconds after the win (the result a second later, then the
  # bot's own close), and the overlay closes with the win: stop a little before it
  fresh_save
  "$slashway" --headless --level SwipeTestGround --autoplay --frames $((frames - 200)) --data-dir "$work/data" \
    --ui-dump "$work/ui.json" >"$work/out" 2>&1 || { echo "the game failed"; cat "$work/out"; exit 1; }
  shown=$( (grep -o '"path":"[^"]*GameWindow/Top/CoinDisplay/Amount"[^}]*"text":"[^"]*"' "$work/ui.json" || true) |
    sed -n 's/.*"text":"\([^"]*\)"/\1/p' | tr -d ',')
  [ -n "$shown" ] && break
  echo "attempt $attempt: the overlay had closed at frame $((frames - 200)); playing the pair again"
done
[ -n "$shown" ] || { echo "the overlay's coin counter was never on screen at the stop"; cat "$work/ui.json"; exit 1; }
if [ "$shown" != "$saved" ]; then
  echo "the coin counter shows \"$shown\", the save keeps $saved"; cat "$work/ui.json"; exit 1
fi
if grep -q "ERROR" "$work/won" "$work/out"; then echo "errors in the log"; grep "ERROR" "$work/won" "$work/out"; exit 1; fi
echo "ok: the counter shows the saved $saved coins"
