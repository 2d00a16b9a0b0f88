#!/usr/bin/env bash
# A player's hand in a real window: under a virtual X display the mouse presses and swipes
# as a finger would; the swipe starts the run, the blade cuts the walkers on the path and
# picks up the coin, and the level is won.
set -euo pipefail
slashway=$1
savetool=$2
source "$(dirname "$0")/window-lib.sh"

start_display
# A returning player: the privacy dialog was accepted on an earlier launch
mkdir -p "$work/data" && echo '{"cons": 1}' >"$work/data/prefs.json"
start_game 540x960 --level SwipeTestGround --frames 100000 --data-dir "$work/data"
sleep 0.5

# The blade follows the finger's movement, not where it is, from where the finger was when
# the run began. Press in the middle of the window and flick a little to start the run, then
# draw the blade down to the height of the walkers' chests and swing it from side to side
# across the road, the way a thumb does, until the save file counts the level as won or two
# minutes have passed
xdotool mousemove $((left + 270)) $((top + 480)) mousedown 1 sleep 0.3
for dx in 5 10 15 20; do xdotool mousemove $((left + 270 + dx)) $((top + 480)) sleep 0.03; done
sleep 0.4
for i in $(seq 1 16); do
  xdotool mousemove $((left + 290 - i * 20 / 16)) $((top + 480 + i * 10)) sleep 0.03
done
step=0
deadline=$((SECONDS + 120))
won_level() {
  "$savetool" dump "$work/data/Slashway.dat" 2>/dev/null | grep -q '"m_levelCount": 1'
}
while kill -0 "$game" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
  # The save file is read every few strokes: the run ends soon after the win, not seconds on
  if [ $((step % 10)) -eq 0 ] && won_level; then break; fi
  x=$(awk -v s=$step 'BEGIN { printf "%d", 270 + 150 * sin(s / 3.0) }')
  y=$(awk -v s=$step 'BEGIN { printf "%d", 640 + 20 * sin(s / 7.0) }')
  xdotool mousemove $((left + x)) $((top + y)) sleep 0.02
  step=$((step + 1))
  # Now and then the thumb lifts and lands again where it was
  if [ $((step % 150)) -eq 0 ]; then xdotool mouseup 1 sleep 0.05 mousedown 1; fi
done
xdotool mouseup 1 2>/dev/null || true
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""

fail=0
grep -q "Opened 540x960" "$work/out" || { echo "no window was opened"; fail=1; }
grep -q "Sliced 'Walker" "$work/out" || { echo "no walker was cut"; fail=1; }
saved=$("$savetool" dump "$work/data/Slashway.dat" 2>&1 || true)
coins=$(echo "$saved" | sed -n 's/.*"m_coins": \([0-9]*\).*/\1/p')
won=$(echo "$saved" | sed -n 's/.*"m_levelCount": \([0-9]*\).*/\1/p')
[ "${coins:-0}" -gt 0 ] || { echo "no coin was picked up (m_coins ${coins:-missing})"; fail=1; }
[ "${won:-0}" -eq 1 ] || { echo "the level was not won (m_levelCount ${won:-missing})"; fail=1; }
if grep -q "ERROR" "$work/out"; then echo "errors in the log"; fail=1; fi
[ $fail -eq 0 ] || cat "$work/out"
exit $fail
