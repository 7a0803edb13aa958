#!/usr/bin/env bash
# Runs the tests' command (test.sh: ctest) apart, with a temporary folder of
# the run's own as its /tmp (runapart, built beside the test programs), and
# fails when the run left anything there: every item of the folder once
# every process of the run has ended, an X server's lock file or socket
# included (the folder of the sockets, which the first server makes and
# none removes, only when something is in it). Only what the run's tests
# made counts: another program's items stay in the system's /tmp, which the
# tests do not see. The working folder (the build folder) and the checkout
# stay where they are in the run, also under /tmp. Ends with the command's
# exit status, 1 when it passed but the run left something.
#   scripts/testrun.sh RUNAPART COMMAND [ARGUMENT...]
set -euo pipefail
runapart=$1
shift
checkout=$(cd "$(dirname "$0")/.." && pwd)
# Open to all as /tmp is: tests run parts of themselves as an unprivileged
# user.
folder=$(mktemp -d)
chmod 1777 "$folder"
status=0
"$runapart" --keep "$checkout" "$folder" "$@" || status=$?
left=$(cd "$folder" && ls -Ab | grep -vx '\.X11-unix' || true)
sockets=$(cd "$folder" && if [ -d .X11-unix ]; then ls -Ab .X11-unix | sed 's|^|.X11-unix/|'; fi)
left=$(printf '%s\n%s' "$left" "$sockets" | sed '/^$/d')
if [ -n "$left" ]; then
  echo "The tests left these in their temporary folder:" >&2
  echo "$left" >&2
  [ "$status" -ne 0 ] || status=1
fi
rm -rf "$folder"
exit "$status"
