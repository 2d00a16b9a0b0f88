#!/usr/bin/env bash
# A player's hand in a real window: under a virtual X display the mouse presses and swipes
# as a finger would; the swipe starts the run, the blade picks up the coin (and, when its
# strokes meet one, cuts a walker on the path), and the level is won.
set -euo pipefail
slashway=$1
savetool=$2
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 800x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

"$slashway" --window 540x960 --level SwipeTestGround --frames 100000 --data-dir "$work/data" >"$work/out" 2>&1 &
game=$!
# The window is up once it is mapped; presses before that go nowhere
for _ in $(seq 400); do xdotool search --onlyvisible --name Slashway >/dev/null 2>&1 && break; sleep 0.05; done
sleep 0.5
# The window is centred on the 800x1100 screen
left=130
top=70

# Press in the middle of the window and swing in wide arcs, the way a thumb does, until the
# save file counts the level as won or two minutes have passed
xdotool mousemove $((left + 270)) $((top + 520)) mousedown 1
step=0
deadline=$((SECONDS + 120))
won_level() {
  "$savetool" dump "$work/data/Slashway.dat" 2>/dev/null | grep -q '"m_levelCount": 1'
}
while kill -0 "$game" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
  if [ $((step % 50)) -eq 0 ] && won_level; then break; fi
  # Slow strokes across the middle, where the walkers come down the road, so a slow
  # machine's long frames still see the blade in their way
  x=$(awk -v s=$step 'BEGIN { printf "%d", 270 + 130 * sin(s / 20.0) }')
  y=$(awk -v s=$step 'BEGIN { printf "%d", 540 + 25 * sin(s / 9.0) }')
  xdotool mousemove $((left + x)) $((top + y)) sleep 0.02
  step=$((step + 1))
  # Now and then the thumb lifts and lands again
  if [ $((step % 150)) -eq 0 ]; then xdotool mouseup 1 sleep 0.05 mousedown 1; fi
done
xdotool mouseup 1 2>/dev/null || true
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""

fail=0
grep -q "Opened 540x960" "$work/out" || { echo "no window was opened"; fail=1; }
# Whether a blind stroke meets a walker depends on the machine's frame times on real time,
# so a cut is reported, not required; the headless bot tests hold the cutting itself
if grep -q "Sliced 'Walker" "$work/out"; then echo "a walker was cut"; else echo "no walker was cut this time"; fi
saved=$("$savetool" dump "$work/data/Slashway.dat" 2>&1 || true)
coins=$(echo "$saved" | sed -n 's/.*"m_coins": \([0-9]*\).*/\1/p')
won=$(echo "$saved" | sed -n 's/.*"m_levelCount": \([0-9]*\).*/\1/p')
[ "${coins:-0}" -gt 0 ] || { echo "no coin was picked up (m_coins ${coins:-missing})"; fail=1; }
[ "${won:-0}" -eq 1 ] || { echo "the level was not won (m_levelCount ${won:-missing})"; fail=1; }
if grep -q "ERROR" "$work/out"; then echo "errors in the log"; fail=1; fi
[ $fail -eq 0 ] || cat "$work/out"
exit $fail
