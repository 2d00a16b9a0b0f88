# shellcheck shell=bash
# Shared by the tests that play the game in a real window under a virtual X display. Sourced
# after `set -euo pipefail` and `slashway=$1`; it makes the scratch folder $work, cleans it and
# every process it started up on exit, and offers:
#   start_display [WxH]       a virtual X display of that size (default 800x1100), exported as DISPLAY
#   start_game WxH ARGS...    the game in a window of that size, its log in $work/out; waits for
#                             the window, then sets $left and $top to where it stands on the screen
#   stop_game                 ends the game with SIGTERM and fails unless it ends with 0
#   returning_player          a data folder whose player accepted the privacy dialog before, with no
#                             ads filled (an arriving banner would move the windows up under a
#                             click aimed a moment before)
#   element_centre PATTERN... the centre, "X Y" in window pixels, of the first element of the UI
#                             tree ($tree, kept by the game with --ui-dump) whose line holds every
#                             PATTERN; button_centre likewise for a button that takes clicks,
#                             steady_button_centre once that button has stopped moving
#   mouse_click X Y           a press and release at window pixels X Y ("X Y" as one word too)
#   thumb_click X Y           the same with a little move within, as a thumb does
#   fail MESSAGE              says why, shows the game's log, and ends the test

work=$(mktemp -d)
tree="$work/ui.json"
xvfb=""
game=""
screen_size=800x1100
window_size=540x960
left=0
top=0
wid=""

cleanup() {
  if [ -n "$game" ]; then
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$1"
  echo "--- game log"
  cat "$work/out" 2>/dev/null || true
  exit 1
}

# The X server picks a free display itself and writes its number once it takes clients, so
# neither a display left over by another run nor a slow start can be mistaken for it
start_display() {
  screen_size=${1:-800x1100}
  Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "the virtual X display did not start"; cat "$work/xvfb.log"; exit 1; }
  DISPLAY=":$(head -1 "$work/display" | tr -d '[:space:]')"
  export DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  local ready=0
  for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.05; done
  [ $ready -eq 1 ] || { echo "the virtual X display $DISPLAY takes no clients"; cat "$work/xvfb.log"; exit 1; }
}

# Where the game's window stands on the screen: centred unless the window manager says otherwise
window_origin() {
  local geometry
  left=$(((${screen_size%x*} - ${window_size%x*}) / 2))
  top=$(((${screen_size#*x} - ${window_size#*x}) / 2))
  wid=$(xdotool search --onlyvisible --name Slashway 2>/dev/null | head -1 || true)
  if [ -n "$wid" ] && geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null); then
    left=$(echo "$geometry" | sed -n 's/^X=//p')
    top=$(echo "$geometry" | sed -n 's/^Y=//p')
  fi
}

# The window is up once the game says so; presses before that go nowhere. The log is watched
# rather than the display: on a busy machine a client that connects to the virtual server
# while others come and go is at times turned away, and that must not be the game
start_game() {
  window_size=$1
  shift
  "$slashway" --window "$window_size" "$@" >"$work/out" 2>&1 &
  game=$!
  for _ in $(seq 400); do grep -q "Opened $window_size" "$work/out" 2>/dev/null && break; sleep 0.05; done
  grep -q "Opened $window_size" "$work/out" || fail "no window was opened"
  window_origin
}

stop_game() {
  kill -TERM "$game"
  local code=0
  wait "$game" || code=$?
  game=""
  [ "$code" -eq 0 ] || fail "the game ended with $code on SIGTERM"
}

returning_player() {
  mkdir -p "$work/data"
  echo '{"cons": 1}' >"$work/data/prefs.json"
  echo '{"adNetwork": {"fillRate": 0}}' >"$work/data/sdk-offline.json"
}

# The rectangle, "X Y W H" in window pixels, of the first element whose line holds every PATTERN
element_rect() {
  local lines pattern rect
  lines=$(cat "$tree" 2>/dev/null) || return 1
  for pattern in "$@"; do lines=$(grep -F -- "$pattern" <<<"$lines") || return 1; done
  rect=$(head -1 <<<"$lines" | sed -n 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/p')
  [ -n "$rect" ] || return 1
  echo "$rect"
}

element_centre() {
  local rect x y w h
  rect=$(element_rect "$@") || return 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}

button_centre() { element_centre "$@" '"button":true,"interactable":true'; }

# A window's opening moves and scales its buttons: the button's centre once three readings a
# quarter of a second apart find it in the same rectangle. On the virtual clock an animation
# goes only as fast as the frames come, so no fixed wait is sure to outlast it
steady_button_centre() {
  local rect previous="" same=0 x y w h
  for _ in $(seq 40); do
    rect=$(element_rect "$@" '"button":true,"interactable":true') || return 1
    if [ "$rect" = "$previous" ]; then same=$((same + 1)); else same=0; fi
    if [ $same -eq 2 ]; then
      read -r x y w h <<<"$rect"
      echo "$((x + w / 2)) $((y + h / 2))"
      return 0
    fi
    previous=$rect
    sleep 0.25
  done
  return 1
}

mouse_click() {
  local x y
  read -r x y <<<"$*"
  xdotool mousemove $((left + x)) $((top + y)) mousedown 1 sleep 0.1 mouseup 1
}

thumb_click() {
  local x y
  read -r x y <<<"$*"
  xdotool mousemove $((left + x)) $((top + y)) mousedown 1 sleep 0.1
  xdotool mousemove $((left + x + 6)) $((top + y + 3)) sleep 0.1
  xdotool mousemove $((left + x + 12)) $((top + y + 2)) sleep 0.1 mouseup 1
}
