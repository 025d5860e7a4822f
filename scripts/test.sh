#!/usr/bin/env bash
# Sets up, builds everything with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh
cmake --preset default -DSANGUO_WERROR=ON
cmake --build --preset default
ctest --preset default
