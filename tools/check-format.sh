#!/usr/bin/env bash
# Fails if any C++ source under version control differs from the project's .clang-format.
#   tools/check-format.sh          check (what scripts/test.sh runs)
#   tools/check-format.sh --fix    rewrite the files in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.h' '*.hpp' '*.cpp')
else
  mapfile -d '' files < <(find app bench core economy input platform tests tools ui units \
    workers siege \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 2>/dev/null)
fi
if [[ "${1:-}" == "--fix" ]]; then
  exec clang-format -i "${files[@]}"
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-format: the files above are not formatted; run tools/check-format.sh --fix" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
