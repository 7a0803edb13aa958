#!/bin/sh
# Saves the list window of the list-window tests' plasmid as PNG pictures in
# each state (sort orders, zoom, a selection, markers, a new origin, the
# reversed molecule) and its Set Origin and marker dialogs, for a person to
# look at. Builds listwindow-pictures in the build folder first.
#
#   scripts/listwindow_pictures.sh [-b BUILD-FOLDER] OUTPUT-FOLDER [SEQUENCE-FILE]
#
# The build folder (default build) must be configured with benchmarks on.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
while [ $# -gt 0 ]; do
  case "$1" in
    -b) build=$2; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 [-b BUILD-FOLDER] OUTPUT-FOLDER [SEQUENCE-FILE]" >&2
  exit 2
fi
output=$1
sequence=${2:-$root/tests/data/listwindow/plw5386.gb}

cmake --build "$build" --target listwindow-pictures >&2
"$build/bin/listwindow-pictures" "$sequence" "$output"
