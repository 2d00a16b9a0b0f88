#!/usr/bin/env bash
# The settings window in a real window: under a virtual X display, the lobby's settings button
# (shown once a level is won) opens the settings; a mouse click on the music switch turns the
# music off, the window closes with its close button and the save says so; after a restart the
# music stays off and the switch shows it
set -euo pipefail
slashway=$1
savetool=$2
source "$(dirname "$0")/window-lib.sh"
fail() { echo "$1"; echo "--- game log"; cat "$work/out" 2>/dev/null || true; echo "--- UI tree"; cat "$tree" 2>/dev/null || true; exit 1; }

start_display

# A returning player with one level won, who accepted the privacy dialog before
mkdir -p "$work/data"
"$savetool" new "$work/data/Slashway.dat" >/dev/null
"$savetool" set "$work/data/Slashway.dat" m_levelCount=1 >/dev/null
returning_player

launch() {
  rm -f "$tree"
  start_game 540x960 --data-dir "$work/data" --ui-dump "$tree"
}
# The centre, "X Y" in window pixels, of the element of window $1 whose path ends in $2: a
# button once it takes clicks, or anything shown when $3 is "any" (a switch is no button)
centre() {
  if [ "${3:-}" = any ]; then element_centre "\"window\":\"$1\"" "$2\"" '"path"'
  else button_centre "\"window\":\"$1\"" "$2\""; fi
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
stop_game
"$savetool" dump "$work/data/Slashway.dat" | grep -q '"musicOn": false' || fail "the save does not hold the music off"

launch
settings=$(wait_for LobbyWindow "/Top/Settings") ||
  fail "the lobby showed no settings button after the restart"
click "$settings"
wait_for SettingsWindow "/Panel/Music/Toggle" any >/dev/null || fail "the settings window did not open after the restart"
for _ in $(seq 30); do music_off_shown && break; sleep 0.1; done
music_off_shown || fail "the music switch is on again after the restart"
stop_game
"$savetool" dump "$work/data/Slashway.dat" | grep -q '"musicOn": false' || fail "the music came back on"
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
exit 0
