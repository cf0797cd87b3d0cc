#!/usr/bin/env bash
# Sets everything up, builds and plays: a window where there is a display, the headless autoplay
# demo where there is none. Extra arguments go to the game (see: build/release/app/ferrowind --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target ferrowind

game=build/release/ferrowind
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "play: no display found; running the headless demo: five working days from a fresh install"
if [ "$#" -eq 0 ]; then
  exec "$game" --headless --autoplay days
fi
exec "$game" --headless --autoplay "$@"
