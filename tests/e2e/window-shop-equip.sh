#!/usr/bin/env bash
# The shop in a real window: under a virtual X display a mouse click on the lobby's shop
# button opens the shop, a click on an owned blade's tile equips it, a second one closes the
# shop, and the save file keeps the blade. The next run's picture then differs from one taken with the old
# blade, in the region where the sword is held.
set -euo pipefail
slashway=$1
savetool=$2
source "$(dirname "$0")/window-lib.sh"

# A player two levels in who owns the Cleaver (skin 2) and plays the Katana (skin 1)
mkdir -p "$work/data"
"$savetool" new "$work/data/Slashway.dat" >/dev/null
"$savetool" set "$work/data/Slashway.dat" m_levelCount=2 'm_unlockedGenericSkins=[0,1,2]' \
  m_equippedSwordSkinIndex=1 >/dev/null
cp -r "$work/data" "$work/before"

start_display
returning_player
start_game 540x960 --data-dir "$work/data" --ui-dump "$tree"

# The centre, "X Y" in window pixels, of the first button of window $1 whose line holds $2,
# once it takes clicks
centre() { button_centre "\"window\":\"$1\"" "$2"; }
# Waits for the button, lets its window finish opening, and clicks it
click() {
  local at=""
  for _ in $(seq 300); do
    kill -0 "$game" 2>/dev/null || fail "the game ended before $3 showed"
    at=$(centre "$1" "$2") && break
    sleep 0.1
  done
  [ -n "$at" ] || fail "no $3 that takes clicks"
  sleep 0.8
  at=$(centre "$1" "$2") || fail "the $3 went away"
  mouse_click "$at"
}

click LobbyWindow '"text":"Shop"' "shop button"
# An owned blade's tile equips it and the shop stays; the equipped blade's tile closes it
click ShopWindow '/Swords/Cleaver"' "Cleaver tile"
equipped=0
for _ in $(seq 50); do
  if grep -qF '/Swords/Cleaver/Body/Equipped/' "$tree"; then equipped=1; break; fi
  sleep 0.1
done
[ $equipped -eq 1 ] || fail "the Cleaver's tile does not show it equipped"
click ShopWindow '/Swords/Cleaver"' "Cleaver tile"
closed=0
for _ in $(seq 50); do
  if ! grep -qF '"window":"ShopWindow"' "$tree"; then closed=1; break; fi
  sleep 0.1
done
[ $closed -eq 1 ] || fail "the shop did not close after the equipped blade was clicked"
kill "$game"
wait "$game" 2>/dev/null || true
game=""
"$savetool" dump "$work/data/Slashway.dat" | grep -q '"m_equippedSwordSkinIndex": 2' ||
  fail "the Cleaver was not equipped in the save file"
if grep -q "ERROR" "$work/out"; then fail "errors in the log"; fi

# The same moment of the next run with the old blade and with the new one
shoot() {
  "$slashway" --headless --data-dir "$1" --level 0 --screenshot "$2" --at-frame 150 \
    >"$work/shot.log" 2>&1 || { cat "$work/shot.log"; fail "no picture of the run"; }
}
shoot "$work/before" "$work/katana.png"
shoot "$work/data" "$work/cleaver.png"
python3 - "$work/katana.png" "$work/cleaver.png" <<'PY' || fail "the run shows the same blade as before"
import struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    pos, chunks, width, height = 8, b"", 0, 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + size
    raw, rows, stride, prev = zlib.decompress(chunks), [], width * channels, bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows

w, h, ch, a = pixels(sys.argv[1])
_, _, _, b = pixels(sys.argv[2])
# The sword is held in the lower middle of the picture
changed = sum(1 for y in range(h // 2, h) for x in range(w // 5, 4 * w // 5)
              if sum(abs(a[y][x * ch + k] - b[y][x * ch + k]) for k in range(3)) > 60)
print(f"{changed} pixels of the sword region differ")
sys.exit(0 if changed > 200 else 1)
PY
exit 0
