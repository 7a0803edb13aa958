#!/usr/bin/env bash
# Installs what is missing, builds Orvane with its tests and runs every test
# headless. Ends on ctest's summary and exit status, failed too when the run
# left anything behind: a file in its temporary folder, a new item in the
# system's temporary folder, or an X server's lock file or socket that
# belongs to no running server.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=ON "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"

# The X servers' lock files and sockets (always in /tmp) that belong to no
# running server: a lock file names its server's process, and a socket is
# that of the server its display's lock file names.
stale_x_files() {
  local file number server
  for file in /tmp/.X*-lock /tmp/.X11-unix/X*; do
    [ -e "$file" ] || [ -S "$file" ] || continue
    number=${file##*X}
    number=${number%-lock}
    server=$(tr -dc 0-9 <"/tmp/.X$number-lock" 2>/dev/null || true)
    if [ -z "$server" ] || [ ! -d "/proc/$server" ]; then echo "$file"; fi
  done
}
# The items of the system's temporary folder, one a line, but for the X
# servers' (the folder of their sockets, which the first server makes and
# none removes, and lock files, read above).
system_tmp=${TMPDIR:-/tmp}
system_items() { ls -A "$system_tmp" | grep -vx -e '\.X11-unix' -e '\.X[0-9]*-lock' || true; }
x_files_before=$(stale_x_files)
items_before=$(system_items)

# The tests write their temporary files into a folder of this run's own,
# which must be empty when they end: whatever a test leaves behind is
# listed, removed, and fails the run.
# Open to all as /tmp is: tests run parts of themselves as an unprivileged
# user (and skip them where a folder above this one is closed to that user).
TMPDIR=$(mktemp -d)
chmod 1777 "$TMPDIR"
export TMPDIR
status=0
ctest --output-on-failure -j "$(nproc)" || status=$?
if [ -n "$(ls -A "$TMPDIR")" ]; then
  echo "The tests left these in the temporary folder:" >&2
  ls -A "$TMPDIR" >&2
  status=1
fi
rm -rf "$TMPDIR"

# Only what is new counts: another program may keep items there, and other
# X servers may run on the machine.
left=$(comm -13 <(sort <<<"$items_before") <(system_items | sort))
if [ -n "$left" ]; then
  echo "The tests left these in the system's temporary folder $system_tmp:" >&2
  echo "$left" >&2
  status=1
fi
left=$(comm -13 <(sort <<<"$x_files_before") <(stale_x_files | sort))
if [ -n "$left" ]; then
  echo "The tests left these X server files, of no running server:" >&2
  echo "$left" >&2
  status=1
fi
exit "$status"
