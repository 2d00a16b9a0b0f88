#!/usr/bin/env bash
# The back key's quit question in a real window: under a virtual X display, while the first
# level waits to start, Escape opens "Quit?"; a click on No (found through the UI tree the game
# keeps with --ui-dump) closes it and the game goes on, still waiting for its first swipe, so
# the press on the button moved no blade; Escape asks again, and Yes ends the game with 0.
set -euo pipefail
slashway=$1
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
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
# A returning player (the privacy dialog accepted before) with no ads filled: an arriving
# banner would move the windows up under a click aimed a moment before
mkdir -p "$work/data"
echo '{"cons": 1}' >"$work/data/prefs.json"
echo '{"adNetwork": {"fillRate": 0}}' >"$work/data/sdk-offline.json"
"$slashway" --window 540x960 --data-dir "$work/data" --ui-dump "$tree" >"$work/out" 2>&1 &
game=$!
for _ in $(seq 400); do grep -q "Opened 540x960" "$work/out" 2>/dev/null && break; sleep 0.05; done
grep -q "Opened 540x960" "$work/out" || fail "no window was opened"
left=130
top=70
wid=$(xdotool search --onlyvisible --name Slashway 2>/dev/null | head -1 || true)
if [ -n "$wid" ] && geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null); then
  left=$(echo "$geometry" | sed -n 's/^X=//p')
  top=$(echo "$geometry" | sed -n 's/^Y=//p')
fi

# The centre of a button of the message box, "X Y" in window pixels, once it takes clicks
button_centre() {
  local line rect x y w h
  line=$(grep -F '"window":"MessageBoxWindow"' "$tree" 2>/dev/null | grep -F "\"text\":\"$1\"" |
         grep -F '"button":true,"interactable":true' | head -1) || return 1
  [ -n "$line" ] || return 1
  rect=$(echo "$line" | sed -n 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/p')
  [ -n "$rect" ] || return 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}
box_open() { grep -qF '"window":"MessageBoxWindow"' "$tree" 2>/dev/null; }

# Escape once the level waits to start; the boot may still be on its way, so again until asked
ask() {
  for _ in $(seq 60); do
    kill -0 "$game" 2>/dev/null || fail "the game ended before it asked"
    xdotool windowfocus "$wid" 2>/dev/null || true
    xdotool key Escape
    for _ in $(seq 10); do
      if button_centre "$1" >/dev/null; then
        # Let the box finish opening, so the button stands where it will be clicked
        sleep 0.6
        button_centre "$1" && return 0
      fi
      sleep 0.1
    done
  done
  return 1
}
# Press on the button, move a little within it as a thumb does, and let go
click() {
  read -r x y <<<"$1"
  xdotool mousemove $((left + x)) $((top + y)) mousedown 1 sleep 0.1
  xdotool mousemove $((left + x + 6)) $((top + y + 3)) sleep 0.1
  xdotool mousemove $((left + x + 12)) $((top + y + 2)) sleep 0.1 mouseup 1
}

no=$(ask No) || fail "Escape never opened the quit question"
grep -qF '"text":"Quit?"' "$tree" || fail "the box is not the quit question"
grep -qF '"text":"Do you want to quit the game?"' "$tree" || fail "the quit question has no message"
click "$no"
for _ in $(seq 50); do box_open || break; sleep 0.1; done
box_open && fail "No did not close the quit question"
sleep 1
kill -0 "$game" 2>/dev/null || fail "the game ended after No"

# Still waiting to start: the back key asks again rather than restarting a run
yes=$(ask Yes) || fail "Escape did not ask again: the click on No started the run or swung the sword"
click "$yes"
code=""
for _ in $(seq 100); do
  if ! kill -0 "$game" 2>/dev/null; then
    wait "$game" && code=0 || code=$?
    break
  fi
  sleep 0.1
done
game=""
[ -n "$code" ] || fail "Yes did not end the game"
[ "$code" -eq 0 ] || fail "the game ended with $code after Yes"
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
exit 0
