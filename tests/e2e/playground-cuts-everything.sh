#!/usr/bin/env bash
# The bot runs the slicing playground and its swings cut every prop along the path, each
# into pieces (no cut that found no plane through the mesh).
set -euo pipefail
slashway=$1
level=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$slashway" --headless --level SlicingPlayground --autoplay --seed 1 --frames 20000 --data-dir "$data" \
  >"$data/out" 2>&1 || { echo "the game failed"; cat "$data/out"; exit 1; }

# The props are the level's instances of prop templates, by their names in the level
expected=$(grep -o '"name": "[A-Za-z0-9]*", *"instance": "templates/props/' "$level" | sed 's/"name": "\([A-Za-z0-9]*\)".*/\1/' | sort -u)
if [ -z "$expected" ]; then
  # Written one key per line
  expected=$(awk '/"name":/ { gsub(/[",]/, "", $2); name = $2 } /"instance": "templates\/props\// { print name }' "$level" | sort -u)
fi
cut=$(sed -n "s/.*Sliced '\([A-Za-z0-9]*\)'$/\1/p" "$data/out" | sort -u)
missed=$(comm -23 <(echo "$expected") <(echo "$cut"))
count=$(echo "$expected" | wc -l)
if [ -n "$missed" ]; then
  echo "not cut: $missed"; cat "$data/out"; exit 1
fi
if grep -q "Failed to slice\|ERROR" "$data/out"; then
  grep "Failed to slice\|ERROR" "$data/out"; exit 1
fi
echo "all $count props cut"
