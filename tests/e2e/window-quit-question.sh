#!/usr/bin/env bash
# The back key's quit question in a real window: under a virtual X display, while the first
# level waits to start, Escape opens "Quit?"; a click on No (found through the UI tree the game
# keeps with --ui-dump) closes it and the game goes on, still waiting for its first swipe, so
# the press on the button moved no blade; Escape asks again, and Yes ends the game with 0.
set -euo pipefail
slashway=$1
source "$(dirname "$0")/window-lib.sh"

start_display
returning_player
start_game 540x960 --data-dir "$work/data" --ui-dump "$tree"

# The centre of a button of the message box, "X Y" in window pixels, once it takes clicks
button_of_box() { button_centre '"window":"MessageBoxWindow"' "\"text\":\"$1\""; }
box_open() { grep -qF '"window":"MessageBoxWindow"' "$tree" 2>/dev/null; }

# Escape once the level waits to start; the boot may still be on its way, so again until asked
ask() {
  for _ in $(seq 60); do
    kill -0 "$game" 2>/dev/null || fail "the game ended before it asked"
    xdotool windowfocus "$wid" 2>/dev/null || true
    xdotool key Escape
    for _ in $(seq 10); do
      if button_of_box "$1" >/dev/null; then
        # Let the box finish opening, so the button stands where it will be clicked
        sleep 0.6
        button_of_box "$1" && return 0
      fi
      sleep 0.1
    done
  done
  return 1
}

no=$(ask No) || fail "Escape never opened the quit question"
grep -qF '"text":"Quit?"' "$tree" || fail "the box is not the quit question"
grep -qF '"text":"Do you want to quit the game?"' "$tree" || fail "the quit question has no message"
thumb_click "$no"
for _ in $(seq 50); do box_open || break; sleep 0.1; done
box_open && fail "No did not close the quit question"
sleep 1
kill -0 "$game" 2>/dev/null || fail "the game ended after No"

# Still waiting to start: the back key asks again rather than restarting a run
yes=$(ask Yes) || fail "Escape did not ask again: the click on No started the run or swung the sword"
thumb_click "$yes"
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
