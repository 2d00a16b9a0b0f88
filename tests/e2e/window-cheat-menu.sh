#!/usr/bin/env bash
# The testers' menu in a real window (a development build under a virtual X display): five
# clicks in the top left corner open it; "Menu", "Game" and "Add1000Coins" add 1000 coins to
# the save file; "ShowLevelCheatPanel" opens the level picker, and a click on a level loads it.
# The buttons are found through the UI tree the game keeps with --ui-dump.
set -euo pipefail
slashway=$1
savetool=$2
source "$(dirname "$0")/window-lib.sh"

start_display

save="$work/data/Slashway.dat"
returning_player
start_game 540x960 --data-dir "$work/data" --ui-dump "$tree"
grep -q "(development build)" "$work/out" || fail "not a development build: it carries no cheat menu"
coins() { { "$savetool" dump "$1" 2>/dev/null || true; } | sed -n 's/.*"m_coins": \([0-9-]*\).*/\1/p'; }
# A first start writes no save file until something changes: it starts with a new record's coins
"$savetool" new "$work/new.dat" >/dev/null
coins_before=$(coins "$work/new.dat")
[ -n "$coins_before" ] || fail "a new save record has no coins to read"

# The centre of the button labelled $1, "X Y" in window pixels
label_centre() { button_centre "\"text\":\"$1\""; }
wait_button() {
  for _ in $(seq 100); do label_centre "$1" && return 0; sleep 0.1; done
  return 1
}
click_at() {
  xdotool mousemove $((left + $1)) $((top + $2)) mousedown 1 sleep 0.08 mouseup 1
  sleep 0.15
}
click() {
  local at
  at=$(wait_button "$1") || fail "no button \"$1\" on the screen"
  read -r x y <<<"$at"
  click_at "$x" "$y"
}

# The interface is up once its tree is written; then five taps in the corner (the activator
# covers the top left 75 x 75 window pixels), slow enough that each falls in frames of its own
for _ in $(seq 200); do [ -s "$tree" ] && break; sleep 0.05; done
[ -s "$tree" ] || fail "the game wrote no UI tree"
sleep 0.5
for _ in 1 2 3 4 5; do click_at 30 30; done
wait_button Menu >/dev/null || fail "five clicks in the corner did not open the menu"
click Menu
click Game
click Add1000Coins
coins_after=""
for _ in $(seq 50); do
  coins_after=$(coins "$save")
  [ "${coins_after:-0}" -eq $((coins_before + 1000)) ] && break
  sleep 0.1
done
[ "${coins_after:-0}" -eq $((coins_before + 1000)) ] ||
  fail "Add1000Coins took the save file's coins from $coins_before to ${coins_after:-nothing}"

click ShowLevelCheatPanel
click "3  Level3_Bonus"
for _ in $(seq 100); do grep -q 'Level picker: placed "Level3_Bonus" (index 2)' "$work/out" && break; sleep 0.1; done
grep -q 'Level picker: placed "Level3_Bonus" (index 2)' "$work/out" || fail "the level clicked in the picker was not loaded"
kill -0 "$game" 2>/dev/null || fail "the game ended"
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
echo "ok: the menu added 1000 coins ($coins_before to $coins_after) and the picker loaded Level3_Bonus"
