#!/usr/bin/env bash
# A long bot run: 1,000 levels won, the level order looped over thirty times. The game's
# resident memory after the first 30 levels and at the end are printed; the run fails if the
# end is more than 10% above the first figure (memory that grows with play).
set -uo pipefail
slashway=${1:-build/bin/slashway}
levels=${SOAK_LEVELS:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "soak: $levels levels with the bot (a few minutes)..."
# The log goes apart from the bot's lines, so no line of one lands inside a line of the other
"$slashway" --headless --autoplay --levels "$levels" --seed 11 --data-dir "$work/data" >"$work/out" 2>"$work/log"
status=$?
grep -E '^Autoplay (memory|summary|giving up)' "$work/out"
if [ $status -ne 0 ]; then echo "soak: the game failed (exit status $status)"; tail -n 40 "$work/log"; exit 1; fi
first=$(grep -E '^Autoplay memory: [0-9]+ kB resident after 30 levels won$' "$work/out" | head -1 | awk '{print $3}')
last=$(grep -E '^Autoplay memory: ' "$work/out" | tail -1 | awk '{print $3}')
won=$(grep -E '^Autoplay memory: ' "$work/out" | tail -1 | awk '{print $7}')
if [ -z "$first" ] || [ -z "$last" ]; then echo "soak: no memory figures in the game's output"; exit 1; fi
if [ "$won" -lt "$levels" ]; then echo "soak: only $won of $levels levels won"; exit 1; fi
limit=$((first + first / 10))
echo "soak: resident memory $((first / 1024)) MB after 30 levels, $((last / 1024)) MB after $won ($first kB, $last kB; limit $limit kB)"
if [ "$last" -gt "$limit" ]; then echo "soak: memory grew more than 10%"; exit 1; fi
echo "soak: ok"
