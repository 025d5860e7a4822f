#!/usr/bin/env bash
# Sets up, builds and starts the game.
#   scripts/play.sh [PORT]     the web game (the real target), served on this machine
#   scripts/play.sh --desktop  the desktop window instead
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh
if [[ "${1:-}" == "--desktop" ]]; then
  cmake --preset default
  cmake --build --preset default --target sanguo
  exec build/sanguo play
fi
cmake --preset web
cmake --build --preset web
exec tools/serve-web.sh "${1:-8080}"
