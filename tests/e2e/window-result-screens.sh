#!/usr/bin/env bash
# The result windows in a real window: under a virtual X display the first level is started
# with a click on PLAY and played without a single swipe, which wins it (no hit costs health
# before the first win); a mouse click on the win window's NEXT loads the second level. That
# one, played the same way, is lost, and a click on the lose window's RETRY starts it again.
# Every button is found through the UI tree the game keeps with --ui-dump. The game runs on the
# virtual clock in a small window, so the two levels take a few seconds rather than a minute.
set -euo pipefail
slashway=$1
source "$(dirname "$0")/window-lib.sh"

start_display
returning_player
start_game 270x480 --virtual-clock --quality low --data-dir "$work/data" --ui-dump "$tree"

# The centre of WINDOW's button labelled TEXT, "X Y" in window pixels, while it takes clicks
centre_of() { button_centre "\"window\":\"$1\"" "\"text\":\"$2\""; }
# Waits up to SECONDS for the button, lets its window finish opening and clicks it
click() {
  local window=$1 text=$2 seconds=$3 at=""
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $text on the $window"
    at=$(centre_of "$window" "$text") && break
    sleep 0.1
  done
  [ -n "$at" ] || fail "the $window never showed a $text button that takes clicks"
  at=$(steady_button_centre "\"window\":\"$window\"" "\"text\":\"$text\"") ||
    fail "the $text button of the $window went away or never stood still"
  mouse_click "$at"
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
