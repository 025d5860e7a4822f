#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the web build need, when missing.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config python3 clang-format clang-tidy
  clang libclang-rt-14-dev
  nlohmann-json3-dev librapidxml-dev libglm-dev libstb-dev libcli11-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev
  fonts-wqy-microhei
  emscripten
  chromium xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node.js and npm may come from elsewhere than Debian (with npm bundled); any on PATH will do.
for tool in node:nodejs npm:npm; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool##*:}")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "setup: these packages are missing; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# The browser tests drive Debian's Chromium through playwright-core from npm; the web build
# minifies its scripts with terser from there too.
if [[ -f web/package.json ]]; then
  if [[ ! -d web/node_modules/playwright-core || ! -d web/node_modules/terser ]]; then
    (cd web && npm ci --no-audit --no-fund)
  fi
fi
echo "setup: ready"
