#!/usr/bin/env bash
# Sets up, builds and starts the game.
#   scripts/play.sh [PORT]        the web game (the real target), served on this machine only
#   scripts/play.sh --lan [PORT]  the same, served on every interface so a phone on the same
#                                 network can open it; prints the address to open
#   scripts/play.sh --desktop     the desktop window instead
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
exec tools/serve-web.sh "$@"
