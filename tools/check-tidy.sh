#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source of the native build and
# lists each finding once. Slow (some minutes on 4 cores), so not part of scripts/test.sh.
#   tools/check-tidy.sh [FILE-REGEX]    e.g. tools/check-tidy.sh 'platform/scene/'
#   JOBS=8 tools/check-tidy.sh          parallel runs (default 4)
# Exits 1 when there is a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/compile_commands.json ]]; then
  cmake --preset default >/dev/null
fi
root="$(pwd)"
filter="${1:-}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# The third-party include folder and generated sources are not ours.
run-clang-tidy -p build -j "${JOBS:-4}" -quiet \
  "^${root}/(?=.*${filter})(app|bench|core|economy|input|platform|siege|tests|tools|ui|units|workers)/" \
  >"$log" 2>/dev/null || true
# A header's finding repeats for every source that includes it.
# run-clang-tidy always asks for colour; the escapes go before matching.
# A header reached through "dir/../.." is written the short way, so it is listed once.
findings="$(sed -E 's/\x1b\[[0-9;]*m//g; :a; s#/[^/]+/\.\./#/#; ta; s#^'"$root"'/##' "$log" |
  grep -E '^[^ ]+: (warning|error): ' | sort -u || true)"
if [[ -n "$findings" ]]; then
  echo "$findings"
  echo "check-tidy: $(wc -l <<<"$findings") findings" >&2
  exit 1
fi
echo "check-tidy: clean"
