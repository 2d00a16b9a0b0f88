#!/usr/bin/env bash
# Breaks a copy of the project's assets three ways and checks that assetcheck fails and names
# the file, the object path and the key of each problem.
set -euo pipefail
assetcheck=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/assets"
copy=$work/assets

# A misspelled key in the game configuration
sed -i 's/"m_killY"/"m_kilY"/' "$copy/config/GameConfig.json"
# A level that places a template that is not there
sed -i '0,/"children": \[/s//"children": [{"instance": "levels\/NoSuchProp"},/' "$copy/levels/Level1.json"
# An enum value nobody knows
sed -i '0,/"Difficulty": "[A-Za-z]*"/s//"Difficulty": "Nightmare"/' "$copy/config/LevelsOrderConfig.json"
# A level whose name announces a boss it does not have
cp "$(ls "$copy"/levels/Level2*.json | head -1)" "$copy/levels/Level98_Boss.json"

if "$assetcheck" "$copy" >"$work/out" 2>&1; then
  echo "assetcheck passed a broken copy"; cat "$work/out"; exit 1
fi
cat "$work/out"
fail=0
expect() {
  if ! grep -qF -- "$1" "$work/out"; then echo "missing from the report: $1"; fail=1; fi
}
expect 'config/GameConfig.json: key "m_kilY": unknown key'
expect 'levels/Level1.json: object "Level1/NoSuchProp": key "instance": cannot place "levels/NoSuchProp"'
expect 'unknown value "Nightmare"'
expect 'config/LevelsOrderConfig.json'
expect 'levels/Level98_Boss.json: object "Level2'
expect 'key "name": the level'"'"'s contents name it "Level98" by the naming rule'
exit $fail
