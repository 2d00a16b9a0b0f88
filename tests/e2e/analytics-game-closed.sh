#!/usr/bin/env bash
# The event log of a bot's run holds the level's start with its level information; a run that
# ends in the middle of a level is reported by the next launch as a level finish of a game
# closed, with the time and progress it had reached; analyticsreport counts it as such.
set -euo pipefail
slashway=$1
report_tool=${2:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
log="$data/analytics-events.jsonl"

# 25 s of a level that takes about 40
"$slashway" --headless --level 0 --autoplay --frames 1500 --data-dir "$data" >"$data/out" 2>&1 || {
  echo "the first run failed"; cat "$data/out"; exit 1; }
grep -q '"event":"level_start","params":{"level_number":1,"level_name":"Level1","level_count":1,' "$log" || {
  echo "no level start in the event log"; cat "$log"; exit 1; }
if grep -q '"event":"level_finish"' "$log"; then echo "a finish before the level ended"; cat "$log"; exit 1; fi

"$slashway" --headless --frames 120 --data-dir "$data" >"$data/out2" 2>&1 || {
  echo "the second run failed"; cat "$data/out2"; exit 1; }
finish=$(grep '"event":"level_finish"' "$log" || true)
if ! grep -Eq '"result":"game_closed","time":2[0-9],"progress":[1-9][0-9],"continue":0,"level_number":1,' <<<"$finish"; then
  echo "no game-closed finish with the time and progress of the first run:"; cat "$log"; exit 1
fi
if grep -q "ERROR" "$data/out" "$data/out2"; then
  echo "errors in the log"; grep "ERROR" "$data/out" "$data/out2"; exit 1
fi
if [ -n "$report_tool" ]; then
  "$report_tool" "$log" >"$data/report" || { echo "analyticsreport failed"; cat "$data/report"; exit 1; }
  grep -Eq '^ +1  Level1 +1 +0 +0 +0 +1 ' "$data/report" ||
    { echo "the report does not count one start and one closed game of Level1:"; cat "$data/report"; exit 1; }
fi
echo "ok"
