#!/usr/bin/env bash
# A player's hand in a real window: under a virtual X display the mouse presses and swipes
# as a finger would; the swipe starts the run, the blade cuts the walkers on the path and
# picks up the coin, and the level is won.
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

# The X server picks a free display itself and writes its number once it takes clients, so
# neither a display left over by another run nor a slow start can be mistaken for it
Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
  echo "the virtual X display did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -1 "$work/display" | tr -d '[:space:]')" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
ready=0
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.05; done
[ $ready -eq 1 ] || { echo "the virtual X display $DISPLAY takes no clients"; cat "$work/xvfb.log"; exit 1; }

# A returning player: the privacy dialog was accepted on an earlier launch
mkdir -p "$work/data" && echo '{"cons": 1}' >"$work/data/prefs.json"
"$slashway" --window 540x960 --level SwipeTestGround --frames 100000 --data-dir "$work/data" >"$work/out" 2>&1 &
game=$!
# The window is up once the game says so; presses before that go nowhere. The log is watched
# rather than the display: on a busy machine a client that connects to the virtual server
# while others come and go is at times turned away, and that must not be the game
for _ in $(seq 400); do grep -q "Opened 540x960" "$work/out" 2>/dev/null && break; sleep 0.05; done
sleep 0.5
# Where the window stands on the screen (centred on the 800x1100 screen unless told otherwise)
left=130
top=70
wid=$(xdotool search --onlyvisible --name Slashway 2>/dev/null | head -1 || true)
if [ -n "$wid" ] && geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null); then
  left=$(echo "$geometry" | sed -n 's/^X=//p')
  top=$(echo "$geometry" | sed -n 's/^Y=//p')
fi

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
  if [ $((step % 50)) -eq 0 ] && won_level; then break; fi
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
