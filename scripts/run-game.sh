#!/usr/bin/env bash
# Starts the game: in a window where there is a display, otherwise a short headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/bin/slashway
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  exec "$game" "$@"
fi
echo "No display found: running a 10-second headless demo instead (build/bin/slashway --headless --frames 600)."
exec "$game" --headless --frames 600 "$@"
