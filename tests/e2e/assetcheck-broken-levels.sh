#!/usr/bin/env bash
# assetcheck fails on what would keep the game from playing a level: an order naming a level
# that is not there, an empty order, paths with fewer than two nodes or no length, and
# coordinates that are not finite or lie past 1e6 m. A broken template placed hundreds of
# times is named once per level that places it, not once per placement.
set -euo pipefail
assetcheck=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/broken"
cp -r "$assets" "$work/empty"
copy=$work/broken

sed -i 's/"Name": "Level4"/"Name": "Level404"/' "$copy/config/LevelsOrderConfig.json"
level() { echo "{\"kind\": \"template\", \"root\": {\"name\": \"$1\"$2}}" >"$copy/levels/$1.json"; }
path() { echo ", \"components\": [{\"type\": \"Spline\", \"fields\": {\"nodes\": [$1]}}]"; }
level NoNodes "$(path '')"
level OneNode "$(path '{"position": [0, 0, 0]}')"
level SameNode "$(path '{"position": [0, 0, 5]}, {"position": [0, 0, 5]}')"
level FarNode "$(path '{"position": [0, 0, 0]}, {"position": [0, 0, 2e6]}')"
level EndlessNode "$(path '{"position": [0, 0, 0]}, {"position": [0, 1e39, 10]}')"
level FarObject ', "position": [-3e7, 0, 0]'
sed -i '0,/"name": "Coin",/s//"name": "Coin", "colour": "gold",/' "$copy/templates/pickups/Coin.json"

if "$assetcheck" "$copy" >"$work/out" 2>&1; then
  echo "assetcheck passed a broken copy"; cat "$work/out"; exit 1
fi
fail=0
expect() {
  if ! grep -qF -- "$1" "$work/out"; then echo "missing from the report: $1"; fail=1; fi
}
expect 'config/LevelsOrderConfig.json: key "androidLevelFunnels[0].datas[3].Name": no level "Level404"'
expect 'levels/NoNodes.json: object "NoNodes:Spline": key "nodes": a path needs at least two nodes, and this one has none'
expect 'levels/OneNode.json: object "OneNode:Spline": key "nodes": a path needs at least two nodes, and this one has one'
expect 'levels/SameNode.json: object "SameNode:Spline": key "nodes": the path has no length'
expect 'levels/FarNode.json: object "FarNode:Spline": key "nodes[1].position[2]": coordinate lies more than 1e6 m from the origin'
expect 'levels/EndlessNode.json: object "EndlessNode:Spline": key "nodes[1].position[1]": coordinate is not a finite number'
expect 'levels/FarObject.json: object "FarObject": key "position[0]": coordinate lies more than 1e6 m from the origin'
expect 'more placements of it in this template'
coin_lines=$(grep -c 'cannot place "templates/pickups/Coin"' "$work/out" || true)
levels_with_coins=$(grep -l '"templates/pickups/Coin"' "$copy"/levels/*.json | wc -l)
if [ "$coin_lines" -gt "$levels_with_coins" ]; then
  echo "the broken coin is named $coin_lines times for $levels_with_coins levels that place it"; fail=1
fi

sed -i '/{"Name": /d' "$work/empty/config/LevelsOrderConfig.json"
if "$assetcheck" "$work/empty" >"$work/out-empty" 2>&1; then
  echo "assetcheck passed an empty level order"; cat "$work/out-empty"; exit 1
fi
grep -qF 'the level order is empty: the game has no level to play' "$work/out-empty" || {
  echo "the empty order is not named"; cat "$work/out-empty"; fail=1; }
[ $fail -eq 0 ] && echo "ok"
exit $fail
