#!/usr/bin/env bash
# An interstitial in a real window: under a virtual X display, on the virtual clock in a small
# window, the bot wins the player's third level; at the next level load the test ad covers the
# game, the music pauses, the close button appears once the ad has run its time, a mouse click
# on it (found through the UI tree the game keeps with --ui-dump) closes the ad and the music
# resumes.
set -euo pipefail
slashway=$1
savetool=$2
source "$(dirname "$0")/window-lib.sh"
fail() { echo "$1"; echo "--- game log"; grep -v "INFO: \[ENEM\|INFO: \[SWORD" "$work/out" 2>/dev/null | tail -n 80 || true; exit 1; }

start_display 600x700

# Two levels won already: the one the bot wins is the third
mkdir -p "$work/data"
"$savetool" new "$work/data/Slashway.dat" >/dev/null
"$savetool" set "$work/data/Slashway.dat" m_levelCount=2 >/dev/null
start_game 270x480 --virtual-clock --quality low --level 2 --autoplay --levels 2 \
  --data-dir "$work/data" --ui-dump "$tree"

ad_shown() { grep -qF 'AdScreen(Clone)/FullScreen/SafeArea/TestBadge' "$tree" 2>/dev/null; }
# The centre of the ad's close button, "X Y" in window pixels, once it takes clicks
close_centre() { button_centre 'AdScreen(Clone)/FullScreen/SafeArea/Close"'; }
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
mouse_click "$centre"
for _ in $(seq 100); do ad_shown || break; sleep 0.1; done
ad_shown && fail "a click on the close button did not close the ad"
for _ in $(seq 100); do grep -q "Music resumed after the ad" "$work/out" && break; sleep 0.1; done
grep -q "Music resumed after the ad" "$work/out" || fail "the music did not resume after the ad"
alive
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi
exit 0
