#!/bin/bash
# Fails when the enzyme-database key shows on a command line of a build folder
# (build.ninja, compile_commands.json, the Makefiles' flags.make), where a build
# log would print it. The key is read from the folder's CMake cache; it is
# never printed here.
#   scripts/dbkeycheck.sh BUILD-FOLDER
set -euo pipefail
build=$1
key=$(sed -n 's/^ORVANE_DB_KEY:STRING=//p' "$build/CMakeCache.txt")
if [ -z "$key" ]; then
  echo "no enzyme-database key in $build/CMakeCache.txt"
  exit 1
fi
status=0
while IFS= read -r -d '' file; do
  if grep -qF -- "$key" "$file"; then
    echo "the enzyme-database key appears in $file"
    status=1
  fi
done < <(find "$build" \( -name build.ninja -o -name compile_commands.json -o -name flags.make \) -type f -print0)
exit $status
