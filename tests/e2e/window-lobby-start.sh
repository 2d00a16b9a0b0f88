#!/usr/bin/env bash
# The lobby's start button in a real window: under a virtual X display a mouse click on PLAY
# (found through the UI tree the game keeps with --ui-dump) starts the run, and the in-level
# overlay takes over from the lobby. The click moves a little within the button, as a thumb
# does: had the press not been the button's, that move would have swung the sword and started
# the run by itself before the release, and the button would have had nothing left to start.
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

# The centre of the lobby's PLAY button, "X Y" in window pixels, once it takes clicks
play_centre() {
  local line rect x y w h
  line=$(grep -F '"window":"LobbyWindow"' "$tree" 2>/dev/null | grep -F '"text":"PLAY"' |
         grep -F '"button":true,"interactable":true' | head -1) || return 1
  [ -n "$line" ] || return 1
  rect=$(echo "$line" | sed -n 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/p')
  [ -n "$rect" ] || return 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}
play=""
for _ in $(seq 300); do
  kill -0 "$game" 2>/dev/null || fail "the game ended before the lobby showed"
  play=$(play_centre) && break
  sleep 0.1
done
[ -n "$play" ] || fail "the lobby never showed a PLAY button that takes clicks"
# Let the lobby finish opening, so the button stands where it will be clicked
sleep 0.8
play=$(play_centre) || fail "the PLAY button went away"
read -r x y <<<"$play"
xdotool mousemove $((left + x)) $((top + y)) mousedown 1 sleep 0.1
xdotool mousemove $((left + x + 6)) $((top + y + 3)) sleep 0.1
xdotool mousemove $((left + x + 12)) $((top + y + 2)) sleep 0.1 mouseup 1

for _ in $(seq 50); do grep -q "start button starts the run" "$work/out" && break; sleep 0.1; done
grep -q "start button starts the run" "$work/out" || fail "the click on PLAY did not start the run"
overlay=0
for _ in $(seq 50); do
  if grep -qF '"window":"GameWindow"' "$tree" && ! grep -qF '"window":"LobbyWindow"' "$tree"; then overlay=1; break; fi
  sleep 0.1
done
[ $overlay -eq 1 ] || fail "the overlay did not take over from the lobby"
kill "$game"
wait "$game" 2>/dev/null || true
game=""
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
exit 0
