#!/usr/bin/env bash
# Sets up, checks the format, builds everything with warnings as errors, and runs every
# test: the native tests, the same tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (the debug preset), then the web build and its browser test in
# headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh
tools/check-format.sh
python3 tools/engine_fields.py --check
python3 tools/check-file-size.py
cmake --preset default -DSANGUO_WERROR=ON
cmake --build --preset default
ctest --preset default
cmake --preset debug -DSANGUO_WERROR=ON
cmake --build --preset debug
ctest --preset debug
cmake --preset web -DSANGUO_WERROR=ON
cmake --build --preset web
(cd web && node --test tests/)
