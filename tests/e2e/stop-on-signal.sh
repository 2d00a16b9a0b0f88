#!/usr/bin/env bash
# SIGTERM and SIGINT end a run at the end of its frame, the way a quit does: the game says
# so, exits normally and leaves a save file that reads back. Once during play, once while the
# boot waits on a consent SDK that never answers. The game is signalled when its log shows
# the moment wanted, however long the machine takes to get there, and given a generous while
# to end (the sanitizer build is slow); no timing of its own is asserted.
set -uo pipefail
slashway=$1
savetool=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "$1"; tail -n 40 "$out"; exit 1; }

# stop NAME SIGNAL "log line" [sdk-offline.json text]
stop() {
  local name=$1 signal=$2 line=$3 sdk=${4:-}
  local data=$work/$name
  out=$work/$name.out
  mkdir -p "$data"
  [ -n "$sdk" ] && echo "$sdk" >"$data/sdk-offline.json"
  "$savetool" new "$data/Slashway.dat" >/dev/null && "$savetool" set "$data/Slashway.dat" m_levelCount=5 >/dev/null ||
    { echo "savetool could not write the starting save"; exit 1; }
  : >"$out"
  "$slashway" --headless --autoplay --levels 300 --data-dir "$data" >"$out" 2>&1 &
  pid=$!
  until grep -qF -- "$line" "$out"; do
    kill -0 "$pid" 2>/dev/null || fail "$name: the game ended before \"$line\""
    sleep 0.1
  done
  kill "-$signal" "$pid"
  local waited=0
  while kill -0 "$pid" 2>/dev/null; do
    [ $waited -ge 600 ] && fail "$name: still running a minute after SIG$signal"
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$pid"
  local status=$?
  pid=
  [ $status -eq 0 ] || fail "$name: exit status $status after SIG$signal"
  grep -qF "Stopped by SIG$signal" "$out" || fail "$name: no word of the signal in the log"
  "$savetool" dump "$data/Slashway.dat" >"$work/$name.save" 2>&1 || fail "$name: the save file does not read back"
  grep -Eq '"m_levelCount": ([5-9]|[1-9][0-9]+),' "$work/$name.save" || fail "$name: the save lost its progress"
  echo "ok: $name ended on SIG$signal"
}

stop play TERM "Autoplay: Level6 won"
stop silent-consent INT "GameManager_Init: waiting for GDPR." '{"consent": {"answer": "Never"}}'
