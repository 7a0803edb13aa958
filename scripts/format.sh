#!/usr/bin/env bash
# Formats every C++ file of the repository with .clang-format.
#   scripts/format.sh          rewrites the files in place
#   scripts/format.sh --check  changes nothing; lists the files that differ and fails
set -euo pipefail
cd "$(dirname "$0")/.."
# New files count before they are added, so that a file is checked before its first commit.
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  if ! clang-format --style=file --dry-run -Werror "${files[@]}" 2>/dev/null; then
    clang-format --style=file --dry-run "${files[@]}" 2>&1 | sed -nE 's/^([^ :]+\.(cpp|h)):[0-9]+:[0-9]+: .*/\1/p' | sort -u | sed 's/^/not formatted: /'
    echo "Run scripts/format.sh and commit the result."
    exit 1
  fi
  exit 0
fi
clang-format --style=file -i "${files[@]}"
