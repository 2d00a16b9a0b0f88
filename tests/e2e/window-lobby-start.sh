#!/usr/bin/env bash
# The lobby's start button in a real window: under a virtual X display a mouse click on PLAY
# (found through the UI tree the game keeps with --ui-dump) starts the run, and the in-level
# overlay takes over from the lobby. The click moves a little within the button, as a thumb
# does: had the press not been the button's, that move would have swung the sword and started
# the run by itself before the release, and the button would have had nothing left to start.
set -euo pipefail
slashway=$1
source "$(dirname "$0")/window-lib.sh"

start_display
returning_player
start_game 540x960 --data-dir "$work/data" --ui-dump "$tree"

# The centre of the lobby's PLAY button, "X Y" in window pixels, once it takes clicks
play_centre() { button_centre '"window":"LobbyWindow"' '"text":"PLAY"'; }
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
thumb_click "$play"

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
