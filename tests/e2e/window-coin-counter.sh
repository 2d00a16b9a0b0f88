#!/usr/bin/env bash
# The coin counter in a real window: under a virtual X display the bot plays the swipe test
# ground on the virtual clock; a coin it picks up flies from the road to the overlay's coin
# counter, and the counter then counts up from the total it started with to the total the save
# file keeps. What the player sees is read from the UI tree the game keeps with --ui-dump.
set -euo pipefail
slashway=$1
savetool=$2
source "$(dirname "$0")/window-lib.sh"

# A returning player with one level won (so the overlay shows its coin counter) and 100 coins
returning_player
"$savetool" new "$work/data/Slashway.dat" >/dev/null
"$savetool" set "$work/data/Slashway.dat" m_levelCount=1 m_coins=100 >/dev/null
saved() { { "$savetool" dump "$work/data/Slashway.dat" 2>/dev/null || true; } | sed -n 's/.*"m_coins": \([0-9]*\).*/\1/p'; }

start_display
start_game 360x640 --virtual-clock --seed 1 --level SwipeTestGround --autoplay --levels 1 \
  --data-dir "$work/data" --ui-dump "$tree"

# Every text the counter shows, in order, and whether coins were seen on their way to it
amount='GameWindow/Top/CoinDisplay/Amount"'
shown=()
flew=0
total=""
for _ in $(seq 3000); do
  kill -0 "$game" 2>/dev/null || break
  snapshot=$(cat "$tree" 2>/dev/null || true)
  grep -qF '/SafeArea/CoinFlyer"' <<<"$snapshot" && flew=1
  text=$( (grep -F "$amount" <<<"$snapshot" || true) | sed -n 's/.*"text":"\([^"]*\)".*/\1/p' | tr -d ',')
  if [ -n "$text" ] && { [ ${#shown[@]} -eq 0 ] || [ "${shown[-1]}" != "$text" ]; }; then shown+=("$text"); fi
  # Once the coins have flown in and the count has come to rest on the saved total, that is all
  total=$(saved)
  if [ $flew -eq 1 ] && [ "${total:-0}" -gt 100 ] && [ "${shown[-1]:-}" = "$total" ]; then break; fi
  sleep 0.02
done
echo "the counter showed: ${shown[*]}"

[ "${total:-0}" -gt 100 ] || fail "no coin was picked up (m_coins ${total:-missing})"
[ $flew -eq 1 ] || fail "no coin was seen flying to the counter"
[ "${shown[0]:-}" = 100 ] || fail "the counter did not start at the 100 coins the player had"
[ "${shown[-1]}" = "$total" ] || fail "the counter stopped at ${shown[-1]}, the save keeps $total"
previous=0
for value in "${shown[@]}"; do
  [ "$value" -ge "$previous" ] || fail "the counter went down from $previous to $value"
  previous=$value
done
kill -0 "$game" 2>/dev/null || fail "the game ended before the count came to rest"
stop_game
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
echo "ok: a coin flew to the counter, which counted up to the saved $total"
