#!/usr/bin/env bash
# An interstitial in a real window: under a virtual X display, on the virtual clock in a small
# window, the bot wins the player's third level; at the next level load the test ad covers the
# game, the music pauses, the close button appears once the ad has run its time, a mouse click
# on it (found through the UI tree the game keeps with --ui-dump) closes the ad and the music
# resumes.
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
fail() { echo "$1"; echo "--- game log"; grep -v "INFO: \[ENEM\|INFO: \[SWORD" "$work/out" 2>/dev/null | tail -n 80 || true; exit 1; }

Xvfb -displayfd 3 -screen 0 600x700x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "the virtual X display did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display" | tr -d '[:space:]')" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
ready=0
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.05; done
[ $ready -eq 1 ] || { echo "the virtual X display $DISPLAY takes no clients"; exit 1; }

# Two levels won already: the one the bot wins is the third
mkdir -p "$work/data"
"$savetool" new "$work/data/Slashway.dat" >/dev/null
"$savetool" set "$work/data/Slashway.dat" m_levelCount=2 >/dev/null
tree="$work/ui.json"
"$slashway" --window 270x480 --virtual-clock --quality low --level 2 --autoplay --levels 2 \
  --data-dir "$work/data" --ui-dump "$tree" >"$work/out" 2>&1 &
game=$!
for _ in $(seq 400); do grep -q "Opened 270x480" "$work/out" 2>/dev/null && break; sleep 0.05; done
grep -q "Opened 270x480" "$work/out" || fail "no window was opened"
left=0
top=0
wid=$(xdotool search --onlyvisible --name Slashway 2>/dev/null | head -1 || true)
if [ -n "$wid" ] && geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null); then
  left=$(echo "$geometry" | sed -n 's/^X=//p')
  top=$(echo "$geometry" | sed -n 's/^Y=//p')
fi

ad_shown() { grep -qF 'AdScreen(Clone)/FullScreen/SafeArea/TestBadge' "$tree" 2>/dev/null; }
# The centre of the ad's close button, "X Y" in window pixels, once it takes clicks
close_centre() {
  local line rect x y w h
  line=$(grep -F 'AdScreen(Clone)/FullScreen/SafeArea/Close"' "$tree" 2>/dev/null |
         grep -F '"button":true,"interactable":true' | head -1) || return 1
  [ -n "$line" ] || return 1
  rect=$(echo "$line" | sed -n 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/p')
  [ -n "$rect" ] || return 1
  read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}
alive() { kill -0 "$game" 2>/dev/null || fail "the game ended early"; }

# The won level, then the ad at the next level load (a level is about 30 s of game time)
for _ in $(seq 1800); do ad_shown && break; alive; sleep 0.1; done
ad_shown || fail "no interstitial came on screen"
grep -Eq "Autoplay: Level[0-9A-Za-z_]* won after" "$work/out" || fail "the ad came before the level was won"
grep -q "InterstitialAd : State=AdLoaded, ShowAd = True" "$work/out" || fail "the level load did not ask for the interstitial"
for _ in $(seq 100); do grep -q "Music paused while an ad shows" "$work/out" && break; sleep 0.1; done
grep -q "Music paused while an ad shows" "$work/out" || fail "the music did not pause for the ad"

centre=""
for _ in $(seq 600); do centre=$(close_centre) && break; alive; sleep 0.1; done
[ -n "$centre" ] || fail "the close button never appeared"
after=$(sed -nE 's/.*The interstitial can be closed, ([0-9.]+) s after it appeared.*/\1/p' "$work/out" | head -1)
[ -n "$after" ] || fail "the game did not say when the close button appeared"
awk -v s="$after" 'BEGIN { exit !(s >= 5.0 && s < 5.5) }' ||
  fail "the close button appeared $after s after the ad, not after its 5 s"
sleep 0.3
centre=$(close_centre) || fail "the close button went away by itself"
read -r x y <<<"$centre"
xdotool mousemove $((left + x)) $((top + y)) mousedown 1 sleep 0.1 mouseup 1
for _ in $(seq 100); do ad_shown || break; sleep 0.1; done
ad_shown && fail "a click on the close button did not close the ad"
for _ in $(seq 100); do grep -q "Music resumed after the ad" "$work/out" && break; sleep 0.1; done
grep -q "Music resumed after the ad" "$work/out" || fail "the music did not resume after the ad"
alive
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
exit 0
