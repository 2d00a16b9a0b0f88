#!/usr/bin/env bash
# The privacy dialog in a real window: under a virtual X display, a first launch on a fresh data
# folder shows the dialog before any level can start (a swipe across it starts nothing); a
# click on Accept, found through the UI tree the game keeps with --ui-dump, lets the game go on,
# and the next swipe starts the first level. A second launch on the same folder shows no dialog.
set -euo pipefail
slashway=$1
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
fail() { echo "$1"; echo "--- game log"; cat "$work/out" 2>/dev/null || true; exit 1; }

Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "the virtual X display did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display" | tr -d '[:space:]')" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
ready=0
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.05; done
[ $ready -eq 1 ] || { echo "the virtual X display $DISPLAY takes no clients"; exit 1; }

tree="$work/ui.json"
events="$work/data/analytics-events.jsonl"
left=130
top=70
wid=""
launch() {
  rm -f "$tree"
  "$slashway" --window 540x960 --data-dir "$work/data" --ui-dump "$tree" --lang en >"$work/out" 2>&1 &
  game=$!
  for _ in $(seq 400); do grep -q "Opened 540x960" "$work/out" 2>/dev/null && break; sleep 0.05; done
  grep -q "Opened 540x960" "$work/out" || fail "no window was opened"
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

# The centre of the dialog's accept button, "X Y" in window pixels, once it takes clicks
accept_centre() {
  local line rect x y w h
  line=$(grep -F '"path":"GDPRDialog' "$tree" 2>/dev/null | grep -F '/SafeArea/Panel/Accept"' |
         grep -F '"button":true,"interactable":true' | head -1) || return 1
  [ -n "$line" ] || return 1
  rect=$(echo "$line" | sed -n 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/p')
  [ -n "$rect" ] || return 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}
# Press, move a little within the button as a thumb does, and let go
click() {
  read -r x y <<<"$1"
  xdotool mousemove $((left + x)) $((top + y)) mousedown 1 sleep 0.1
  xdotool mousemove $((left + x + 6)) $((top + y + 3)) sleep 0.1
  xdotool mousemove $((left + x + 12)) $((top + y + 2)) sleep 0.1 mouseup 1
}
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

click "$(accept_centre)"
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
stop
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi

# The same player again: no dialog
launch
for _ in $(seq 300); do grep -q "Found GDPR consent, skip the step." "$work/out" && break; sleep 0.1; done
grep -q "Found GDPR consent, skip the step." "$work/out" || fail "the second launch did not find the consent"
sleep 1
grep -qF '"path":"GDPRDialog' "$tree" && fail "the second launch showed the privacy dialog"
grep -q "GDPR window is shown" "$work/out" && fail "the second launch showed the privacy dialog"
stop
exit 0
