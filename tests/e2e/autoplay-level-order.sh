#!/usr/bin/env bash
# The bot plays the level order from its first level, as a new player would, and wins the
# given number of levels, none of them taking more than three attempts; every result is
# announced once and the log holds no error. Interstitials come by the pacing rules: none
# before three levels are won, then at most one per level load, each closed as a player would.
# With analyticsreport given, the report of the
# run's event log counts the same starts, wins and attempts as the bot, and draws its funnel.
set -euo pipefail
slashway=$1
levels=$2
report_tool=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$slashway" --headless --autoplay --levels "$levels" --seed 11 --data-dir "$data" >"$data/out" 2>&1 || {
  echo "the game failed"; tail -n 60 "$data/out"; exit 1; }

fail() { echo "$1"; grep -E '^Autoplay' "$data/out" || true; exit 1; }

grep -Eq "^Autoplay: $levels levels won, at most [1-3] attempts for one\$" "$data/out" ||
  fail "not every one of $levels levels won within three attempts"
summary='^Autoplay summary: [0-9]+ attempts, '$levels' won, [0-9]+ lost; every result announced once; ([0-9]+) interstitials'
grep -Eq "$summary" "$data/out" || fail "the summary does not count $levels won levels, each announced once"
shown=$(grep -E "$summary" "$data/out" | sed -E "s/$summary.*/\1/")
most=$((levels > 2 ? levels - 2 : 0))
least=$((levels > 3 ? 1 : 0))
[ "$shown" -ge "$least" ] && [ "$shown" -le "$most" ] ||
  fail "$shown interstitials over $levels levels; the pacing allows $least to $most"
# Each interstitial shown is one paid impression, reported to attribution and to analytics
log="$data/analytics-events.jsonl"
count() { grep -c "$1" "$log" || true; }
paid=$(grep '"event":"ad_revenue"' "$log" | grep -c '"ad_type":"INTER"' || true)
[ "$paid" -eq "$shown" ] || fail "$shown interstitials shown, but $paid reported as paid to attribution"
impressions=$(count '"event":"ad_impression"')
[ "$(count '"event":"ad_revenue"')" -eq "$impressions" ] && [ "$(count '"event":"purchase"')" -eq "$impressions" ] ||
  fail "the attribution and analytics SDKs heard of different paid impressions"
watched=$(grep '"event":"video_ads_watch"' "$log" | grep -c '"ad_type":"interstitial"' || true)
[ "$watched" -eq "$shown" ] || fail "$shown interstitials shown, but $watched reported as watched"
# The runs start from the lobby: by its start button, and on every other level by a swipe
grep -q "started by the start button" "$data/out" || fail "no run was started by the lobby's start button"
if [ "$levels" -gt 1 ]; then
  grep -q "started by a swipe" "$data/out" || fail "no run was started by a swipe"
fi
if grep -q "ERROR" "$data/out"; then
  grep "ERROR" "$data/out"; exit 1
fi
grep -E '^Autoplay level:' "$data/out"

if [ -n "$report_tool" ]; then
  "$report_tool" "$data/analytics-events.jsonl" --png "$data/funnel.png" >"$data/report" ||
    { echo "analyticsreport failed"; cat "$data/report"; exit 1; }
  [ -s "$data/funnel.png" ] || { echo "no funnel picture"; exit 1; }
  attempts=$(sed -n 's/^Autoplay summary: \([0-9]*\) attempts, .*/\1/p' "$data/out")
  lost=$(sed -n 's/^Autoplay summary: .* won, \([0-9]*\) lost;.*/\1/p' "$data/out")
  grep -q "^Totals: $levels levels, $attempts started, $levels won, $lost lost, 0 left, 0 closed\$" "$data/report" ||
    { echo "the report's totals differ from the bot's $attempts attempts, $levels won, $lost lost:"; cat "$data/report"; exit 1; }
  # Each level: started as often as the bot tried it, won once, on the attempt the bot names
  while read -r name attempt; do
    row=$(awk -v n="$name" '$2 == n' "$data/report")
    read -r _ _ started won _ _ _ reported _ <<<"$row"
    if [ "$started" != "$attempt" ] || [ "$won" != 1 ] || [ "$reported" != "$attempt" ]; then
      echo "the report's row for $name ($row) differs from the bot's win on attempt $attempt"; cat "$data/report"; exit 1
    fi
  done < <(sed -n 's/^Autoplay level: \([A-Za-z0-9_]*\) won on attempt \([0-9]*\) .*/\1 \2/p' "$data/out")
  echo "ok: the analytics report counts the bot's starts, wins and attempts"
fi
echo "ok: $levels levels won"
