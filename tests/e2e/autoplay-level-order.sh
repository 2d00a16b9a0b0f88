#!/usr/bin/env bash
# The bot plays the level order from its first level, as a new player would, and wins the
# given number of levels, none of them taking more than three attempts; every result is
# announced once and the log holds no error.
set -euo pipefail
slashway=$1
levels=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$slashway" --headless --autoplay --levels "$levels" --seed 11 --data-dir "$data" >"$data/out" 2>&1 || {
  echo "the game failed"; tail -n 60 "$data/out"; exit 1; }

fail() { echo "$1"; grep -E '^Autoplay' "$data/out" || true; exit 1; }

grep -Eq "^Autoplay: $levels levels won, at most [1-3] attempts for one\$" "$data/out" ||
  fail "not every one of $levels levels won within three attempts"
grep -Eq "^Autoplay summary: [0-9]+ attempts, $levels won, [0-9]+ lost; every result announced once\$" "$data/out" ||
  fail "the summary does not count $levels won levels, each announced once"
# The runs start from the lobby: by its start button, and on every other level by a swipe
grep -q "started by the start button" "$data/out" || fail "no run was started by the lobby's start button"
if [ "$levels" -gt 1 ]; then
  grep -q "started by a swipe" "$data/out" || fail "no run was started by a swipe"
fi
if grep -q "ERROR" "$data/out"; then
  grep "ERROR" "$data/out"; exit 1
fi
grep -E '^Autoplay level:' "$data/out"
echo "ok: $levels levels won"
