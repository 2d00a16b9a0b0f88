#!/usr/bin/env bash
# The result windows in a real window: under a virtual X display the first level is started
# with a click on PLAY and played without a single swipe, which wins it (no hit costs health
# before the first win); a mouse click on the win window's NEXT loads the second level. That
# one, played the same way, is lost, and a click on the lose window's RETRY starts it again.
# Every button is found through the UI tree the game keeps with --ui-dump.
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

# The centre of WINDOW's button labelled TEXT, "X Y" in window pixels, while it takes clicks
centre_of() {
  local line rect x y w h
  line=$(grep -F "\"window\":\"$1\"" "$tree" 2>/dev/null | grep -F "\"text\":\"$2\"" |
         grep -F '"button":true,"interactable":true' | head -1) || return 1
  [ -n "$line" ] || return 1
  rect=$(echo "$line" | sed -n 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/p')
  [ -n "$rect" ] || return 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}
# Waits up to SECONDS for the button, lets its window finish opening and clicks it
click() {
  local window=$1 text=$2 seconds=$3 at="" x y
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $text on the $window"
    at=$(centre_of "$window" "$text") && break
    sleep 0.1
  done
  [ -n "$at" ] || fail "the $window never showed a $text button that takes clicks"
  sleep 0.8
  at=$(centre_of "$window" "$text") || fail "the $text button of the $window went away"
  read -r x y <<<"$at"
  xdotool mousemove $((left + x)) $((top + y)) mousedown 1 sleep 0.1 mouseup 1
}
# Waits up to SECONDS for a line of the game's log
expect_log() {
  for _ in $(seq $(($2 * 10))); do grep -qF "$1" "$work/out" && return 0; sleep 0.1; done
  fail "the log never said: $1"
}
count_log() { grep -cF "$1" "$work/out" || true; }

click LobbyWindow PLAY 30
expect_log "start button starts the run" 5
click WinWindow NEXT 120
expect_log "The win screen goes on to the next level" 5
starts=$(count_log "start button starts the run")
click LobbyWindow PLAY 60
for _ in $(seq 50); do [ "$(count_log "start button starts the run")" -gt "$starts" ] && break; sleep 0.1; done
click LoseWindow RETRY 150
expect_log "The lose screen tries the level again" 5
# The level placed again: its lobby is back, still at level 2
for _ in $(seq 150); do
  grep -F '"window":"LobbyWindow"' "$tree" 2>/dev/null | grep -qF '"text":"Level 2"' && break
  sleep 0.1
done
grep -F '"window":"LobbyWindow"' "$tree" | grep -qF '"text":"Level 2"' || fail "the lobby of level 2 did not come back"
kill "$game"
wait "$game" 2>/dev/null || true
game=""
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
exit 0
