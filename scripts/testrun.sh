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
# exit status, 1 when it passed but the run left something; 128 + the signal
# when a SIGHUP, SIGINT or SIGTERM ended it (a closed terminal, Ctrl+C),
# which it passes on to the run and waits for its end, so that the folder is
# removed then too.
#   scripts/testrun.sh RUNAPART COMMAND [ARGUMENT...]
set -euo pipefail
runapart=$1
shift
checkout=$(cd "$(dirname "$0")/.." && pwd)
# Open to all as /tmp is: tests run parts of themselves as an unprivileged
# user.
folder=$(mktemp -d)
chmod 1777 "$folder"
run=
signalled=
end_the_run() {
  signalled=$1
  kill -"$1" "$run" 2>/dev/null || true
}
for signal in HUP INT TERM; do
  trap "end_the_run $signal" $signal
done
"$runapart" --keep "$checkout" "$folder" "$@" &
run=$!
# A signal's trap ends the wait early, 128 + the signal, while runapart,
# told to end the run, goes on: the wait goes on until it has ended.
while :; do
  status=0
  wait "$run" || status=$?
  [ "$status" -gt 128 ] && kill -0 "$run" 2>/dev/null || break
done
left=$(cd "$folder" && ls -Ab | grep -vx '\.X11-unix' || true)
sockets=$(cd "$folder" && if [ -d .X11-unix ]; then ls -Ab .X11-unix | sed 's|^|.X11-unix/|'; fi)
left=$(printf '%s\n%s' "$left" "$sockets" | sed '/^$/d')
# Removed before the list is told: a terminal that was closed takes no
# message.
rm -rf "$folder"
if [ -n "$left" ]; then
  { echo "The tests left these in their temporary folder:"; echo "$left"; } >&2 || true
  [ "$status" -ne 0 ] || status=1
fi
[ -z "$signalled" ] || status=$((128 + $(kill -l "$signalled")))
exit "$status"
