#!/usr/bin/env bash
# Serves the web build (build-web/) on this machine and prints its address.
#   tools/serve-web.sh [PORT]     default port 8080; open the address in a browser
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if [[ ! -f build-web/index.html || ! -f build-web/sanguo.wasm ]]; then
  echo "serve-web: no web build; run: cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
echo "serving build-web at http://127.0.0.1:${port}/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
