#!/usr/bin/env bash
# The bot starts the first level of the order with a swipe, the player runs the path to its
# end, the level is won and its result announced once after the win delay, and the save
# file counts one more won level.
set -euo pipefail
slashway=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$slashway" --headless --level 0 --autoplay --frames 20000 --data-dir "$data" >"$data/out" 2>&1 || {
  echo "the game failed"; cat "$data/out"; exit 1; }

check() {
  if ! grep -Eq "$1" "$data/out"; then
    echo "missing from the output: $1"; cat "$data/out"; exit 1
  fi
}
check '^Autoplay: Level1[A-Za-z_]* won after [0-9.]+ s of game time; result (0\.9[5-9]|1\.0[0-9]) s of real time later$'
check '^Autoplay summary: 1 attempts, 1 won, 0 lost; every result announced once; 0 interstitials and 0 rewarded videos shown$'
check '; 1 levels won so far$'
if grep -q "ERROR" "$data/out"; then
  echo "errors in the log"; grep "ERROR" "$data/out"; exit 1
fi
echo "ok"
