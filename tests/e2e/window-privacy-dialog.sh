#!/usr/bin/env bash
# The privacy dialog in a real window: under a virtual X display, a first launch on a fresh data
# folder shows the dialog before any level can start (a swipe across it starts nothing); a
# click on Accept, found through the UI tree the game keeps with --ui-dump, lets the game go on,
# and the next swipe starts the first level. A second launch on the same folder shows no dialog.
set -euo pipefail
slashway=$1
source "$(dirname "$0")/window-lib.sh"

start_display

events="$work/data/analytics-events.jsonl"
launch() {
  rm -f "$tree"
  start_game 540x960 --data-dir "$work/data" --ui-dump "$tree" --lang en
}
# The centre of the dialog's accept button, "X Y" in window pixels, once it takes clicks
accept_centre() { button_centre '"path":"GDPRDialog' '/SafeArea/Panel/Accept"'; }
# A swipe across the middle of the window, the gesture that starts a level
swipe() {
  xdotool mousemove $((left + 150)) $((top + 600)) mousedown 1 sleep 0.1
  for dx in 40 80 120 160 200 240; do xdotool mousemove $((left + 150 + dx)) $((top + 600)) sleep 0.05; done
  xdotool mouseup 1
}
level_started() { grep -qF '"event":"level_start"' "$events" 2>/dev/null; }

launch
accept=""
for _ in $(seq 300); do
  kill -0 "$game" 2>/dev/null || fail "the game ended before it showed the privacy dialog"
  accept=$(accept_centre) && break
  sleep 0.1
done
[ -n "$accept" ] || fail "no privacy dialog with an Accept button appeared"
grep -qF '"text":"Privacy and Terms"' "$tree" || fail "the dialog has no header"
grep -qF 'Orvek Games' "$tree" || fail "the dialog does not name the company"
sleep 1
swipe
sleep 2
level_started && fail "a level started behind the privacy dialog"
grep -q "waiting for initialization of GameServices" "$work/out" && fail "the boot went on without consent"

thumb_click "$(accept_centre)"
for _ in $(seq 100); do grep -q "GDPR consent received!" "$work/out" && break; sleep 0.1; done
grep -q "GDPR consent received!" "$work/out" || fail "the click on Accept was not taken"
for _ in $(seq 100); do grep -q "waiting for initialization of GameServices" "$work/out" && break; sleep 0.1; done
grep -q "waiting for initialization of GameServices" "$work/out" || fail "the boot did not go on after Accept"
for _ in $(seq 20); do
  swipe
  sleep 1
  level_started && break
done
level_started || fail "no level started after the privacy dialog was accepted"
stop_game
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi

# The same player again: no dialog
launch
for _ in $(seq 300); do grep -q "Found GDPR consent, skip the step." "$work/out" && break; sleep 0.1; done
grep -q "Found GDPR consent, skip the step." "$work/out" || fail "the second launch did not find the consent"
sleep 1
grep -qF '"path":"GDPRDialog' "$tree" && fail "the second launch showed the privacy dialog"
grep -q "GDPR window is shown" "$work/out" && fail "the second launch showed the privacy dialog"
stop_game
exit 0
