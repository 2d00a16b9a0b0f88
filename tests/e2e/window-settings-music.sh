#!/usr/bin/env bash
# The settings window in a real window: under a virtual X display, the lobby's settings button
# (shown once a level is won) opens the settings; a mouse click on the music switch turns the
# music off, the window closes with its close button and the save says so; after a restart the
# music stays off and the switch shows it
set -euo pipefail
slashway=$1
savetool=$2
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
fail() { echo "$1"; echo "--- game log"; cat "$work/out" 2>/dev/null || true; echo "--- UI tree"; cat "$tree" 2>/dev/null || true; exit 1; }

Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "the virtual X display did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display" | tr -d '[:space:]')" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
ready=0
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.05; done
[ $ready -eq 1 ] || { echo "the virtual X display $DISPLAY takes no clients"; exit 1; }

# A returning player with one level won, who accepted the privacy dialog before
mkdir -p "$work/data"
"$savetool" new "$work/data/Slashway.dat" >/dev/null
"$savetool" set "$work/data/Slashway.dat" m_levelCount=1 >/dev/null

tree="$work/ui.json"
left=130
top=70
# A returning player (the privacy dialog accepted before) with no ads filled: an arriving
# banner would move the windows up under a click aimed a moment before
mkdir -p "$work/data"
echo '{"cons": 1}' >"$work/data/prefs.json"
echo '{"adNetwork": {"fillRate": 0}}' >"$work/data/sdk-offline.json"
launch() {
  rm -f "$tree"
  "$slashway" --window 540x960 --data-dir "$work/data" --ui-dump "$tree" >"$work/out" 2>&1 &
  game=$!
  for _ in $(seq 400); do grep -q "Opened 540x960" "$work/out" 2>/dev/null && break; sleep 0.05; done
  grep -q "Opened 540x960" "$work/out" || fail "no window was opened"
  local wid geometry
  wid=$(xdotool search --onlyvisible --name Slashway 2>/dev/null | head -1 || true)
  if [ -n "$wid" ] && geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null); then
    left=$(echo "$geometry" | sed -n 's/^X=//p')
    top=$(echo "$geometry" | sed -n 's/^Y=//p')
  fi
}
stop() {
  kill -TERM "$game"
  local code=0
  wait "$game" || code=$?
  game=""
  [ "$code" -eq 0 ] || fail "the game ended with $code on SIGTERM"
}
# The centre, "X Y" in window pixels, of the element of window $1 whose path ends in $2: a
# button once it takes clicks, or anything shown when $3 is "any" (a switch is no button)
centre() {
  local line rect x y w h want='"button":true,"interactable":true'
  [ "${3:-}" = any ] && want='"path"'
  line=$(grep -F "\"window\":\"$1\"" "$tree" 2>/dev/null | grep -F "$2\"" | grep -F "$want" | head -1) || return 1
  [ -n "$line" ] || return 1
  rect=$(echo "$line" | sed -n 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/p')
  [ -n "$rect" ] || return 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}
wait_for() {
  local at=""
  for _ in $(seq 300); do
    kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $2"
    at=$(centre "$1" "$2" "${3:-}") && { sleep 0.6; centre "$1" "$2" "${3:-}"; return 0; }
    sleep 0.1
  done
  return 1
}
click() {
  read -r x y <<<"$1"
  xdotool mousemove $((left + x)) $((top + y)) mousedown 1 sleep 0.1
  xdotool mousemove $((left + x + 4)) $((top + y + 2)) sleep 0.1 mouseup 1
  sleep 0.3
}
music_off_shown() { grep -qF '/Panel/Music/Toggle/Off"' "$tree" 2>/dev/null; }

launch
settings=$(wait_for LobbyWindow "/Top/Settings") ||
  fail "the lobby showed no settings button"
click "$settings"
music=$(wait_for SettingsWindow "/Panel/Music/Toggle" any) || fail "the settings window did not open"
music_off_shown && fail "the music was off before the click"
click "$music"
for _ in $(seq 30); do music_off_shown && break; sleep 0.1; done
music_off_shown || fail "the click did not switch the music off"
close=$(centre SettingsWindow "/Panel/Close") || fail "the settings window has no close button"
click "$close"
for _ in $(seq 50); do grep -qF '"window":"SettingsWindow"' "$tree" || break; sleep 0.1; done
grep -qF '"window":"SettingsWindow"' "$tree" && fail "the close button did not close the settings"
stop
"$savetool" dump "$work/data/Slashway.dat" | grep -q '"musicOn": false' || fail "the save does not hold the music off"

launch
settings=$(wait_for LobbyWindow "/Top/Settings") ||
  fail "the lobby showed no settings button after the restart"
click "$settings"
wait_for SettingsWindow "/Panel/Music/Toggle" any >/dev/null || fail "the settings window did not open after the restart"
for _ in $(seq 30); do music_off_shown && break; sleep 0.1; done
music_off_shown || fail "the music switch is on again after the restart"
stop
"$savetool" dump "$work/data/Slashway.dat" | grep -q '"musicOn": false' || fail "the music came back on"
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
exit 0
