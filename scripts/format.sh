#!/usr/bin/env bash
# Formats every C++ file of the project with .clang-format, or with --check only says which
# files differ from it and fails.
#
#   scripts/format.sh [--check]
set -euo pipefail

cd "$(dirname "$0")/.."
formatter=${CLANG_FORMAT:-clang-format-14}
command -v "$formatter" >/dev/null || formatter=clang-format
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')

if [ "${1:-}" != "--check" ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi

unformatted=()
for file in "${files[@]}"; do
  "$formatter" --dry-run --Werror "$file" 2>/dev/null || unformatted+=("$file")
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}" >&2
  echo "run: make format" >&2
  exit 1
fi
