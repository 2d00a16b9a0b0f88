#!/usr/bin/env bash
# The testers' menu in a real window (a development build under a virtual X display): five
# clicks in the top left corner open it; "Menu", "Game" and "Add1000Coins" add 1000 coins to
# the save file; "ShowLevelCheatPanel" opens the level picker, and a click on a level loads it.
# The buttons are found through the UI tree the game keeps with --ui-dump.
set -euo pipefail
slashway=$1
savetool=$2
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$game" ] && wait "$game" 2>/dev/null || true
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$1"; echo "--- game log"; cat "$work/out" 2>/dev/null || true; exit 1; }

Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "the virtual X display did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display" | tr -d '[:space:]')" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
ready=0
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.05; done
[ $ready -eq 1 ] || { echo "the virtual X display $DISPLAY takes no clients"; exit 1; }

tree="$work/ui.json"
save="$work/data/Slashway.dat"
# A returning player (the privacy dialog accepted before) with no ads filled: an arriving
# banner would move the windows up under a click aimed a moment before
mkdir -p "$work/data"
echo '{"cons": 1}' >"$work/data/prefs.json"
echo '{"adNetwork": {"fillRate": 0}}' >"$work/data/sdk-offline.json"
"$slashway" --window 540x960 --data-dir "$work/data" --ui-dump "$tree" >"$work/out" 2>&1 &
game=$!
for _ in $(seq 400); do grep -q "Opened 540x960" "$work/out" 2>/dev/null && break; sleep 0.05; done
grep -q "Opened 540x960" "$work/out" || fail "no window was opened"
grep -q "(development build)" "$work/out" || fail "not a development build: it carries no cheat menu"
left=130
top=70
wid=$(xdotool search --onlyvisible --name Slashway 2>/dev/null | head -1 || true)
if [ -n "$wid" ] && geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null); then
  left=$(echo "$geometry" | sed -n 's/^X=//p')
  top=$(echo "$geometry" | sed -n 's/^Y=//p')
fi
coins() { { "$savetool" dump "$1" 2>/dev/null || true; } | sed -n 's/.*"m_coins": \([0-9-]*\).*/\1/p'; }
# A first start writes no save file until something changes: it starts with a new record's coins
"$savetool" new "$work/new.dat" >/dev/null
coins_before=$(coins "$work/new.dat")
[ -n "$coins_before" ] || fail "a new save record has no coins to read"

# The centre of the button labelled $1, "X Y" in window pixels
button_centre() {
  local line rect x y w h
  line=$(grep -F "\"text\":\"$1\"" "$tree" 2>/dev/null | grep -F '"button":true,"interactable":true' | head -1) || return 1
  [ -n "$line" ] || return 1
  rect=$(echo "$line" | sed -n 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/p')
  [ -n "$rect" ] || return 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}
wait_button() {
  for _ in $(seq 100); do button_centre "$1" && return 0; sleep 0.1; done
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
