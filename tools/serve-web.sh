#!/usr/bin/env bash
# Serves the web build (build-web/) and prints the address to open.
#   tools/serve-web.sh [--lan] [PORT]   default port 8080
# Without --lan only this machine can open it (127.0.0.1); with --lan it listens on every
# interface, so a phone on the same network can open the printed LAN address.
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
port=8080
for arg in "$@"; do
  case "$arg" in
    --lan) bind=0.0.0.0 ;;
    [0-9]*) port="$arg" ;;
    *) echo "serve-web: unknown argument '$arg'; usage: tools/serve-web.sh [--lan] [PORT]" >&2
       exit 2 ;;
  esac
done
if [[ ! -f build-web/index.html || ! -f build-web/sanguo.wasm ]]; then
  echo "serve-web: no web build; run: cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
if [[ "$bind" == 0.0.0.0 ]]; then
  # The address other machines reach this one by: the source address of the default route.
  lan="$(ip -4 route get 1.1.1.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -1)"
  [[ -n "$lan" ]] || lan="$(hostname -I 2>/dev/null | awk '{print $1}')"
  [[ -n "$lan" ]] || lan="THIS-MACHINE-ADDRESS"
  echo "serving build-web on every interface (Ctrl-C stops); open on a phone on this network:"
  echo "  http://${lan}:${port}/"
  echo "  (on this machine: http://127.0.0.1:${port}/)"
else
  echo "serving build-web at http://127.0.0.1:${port}/ (Ctrl-C stops; --lan for a phone)"
fi
exec python3 -m http.server "$port" --bind "$bind" --directory build-web
