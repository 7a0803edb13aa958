#!/usr/bin/env bash
# Runs the tests' command (test.sh: ctest) apart, in a folder of the run's
# own (runapart, built beside the test programs): its tmp is the run's /tmp,
# its home the run's HOME and XDG folders, so that the tests write nothing
# into the user's folders wherever those lie. Fails when the run left
# anything in its /tmp: every item of it once every process of the run has
# ended, an X server's lock file or socket included (the folder of the
# sockets, which the first server makes and none removes, only when
# something is in it); what the tests write in their home is theirs, and
# goes with the folder. Only what the run's tests made counts: another
# program's items stay in the system's /tmp, which the tests do not see.
# The working folder (the build folder) and the checkout stay where they are
# in the run, also under /tmp and by the paths they were given (through a
# symbolic link). Ends with the command's exit status, 1 when it passed but
# the run left something; 128 + the signal when a SIGHUP, SIGINT, SIGQUIT or
# SIGTERM ended it (a closed terminal, Ctrl+C, Ctrl+\), which it passes on
# to the run and waits for its end, so that the folder is removed then too.
# The run has this script's standard input.
#   scripts/testrun.sh RUNAPART COMMAND [ARGUMENT...]
set -euo pipefail
runapart=$1
shift
checkout=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mktemp -d)
run=
signalled=
end_the_run() {
  signalled=$1
  kill -"$1" "$run" 2>/dev/null || true
}
for signal in HUP INT QUIT TERM; do
  trap "end_the_run $signal" $signal
done
# Started in the background, so that the traps run while it goes on: its
# standard input is this one's, not /dev/null; where this one has none (a
# closed one), /dev/null, so that no file a test opens takes its place.
[ -e /proc/$$/fd/0 ] || exec </dev/null
"$runapart" --keep "$checkout" "$folder" "$@" 0<&0 &
run=$!
# A signal's trap ends the wait early, 128 + the signal, while runapart,
# told to end the run, goes on: the wait goes on until it has ended.
while :; do
  status=0
  wait "$run" || status=$?
  [ "$status" -gt 128 ] && kill -0 "$run" 2>/dev/null || break
done
# runapart's reaper holds the folder's lock until every process of the run
# has ended, also when runapart itself was killed. A signal meanwhile ends
# the wait (flock, 128 + the signal), not the waiting.
until flock "$folder" true; do
  [ $? -gt 128 ] || break
done
left=
sockets=
if [ -d "$folder/tmp" ]; then
  left=$(cd "$folder/tmp" && ls -Ab | grep -vx '\.X11-unix' || true)
  sockets=$(cd "$folder/tmp" && if [ -d .X11-unix ]; then ls -Ab .X11-unix | sed 's|^|.X11-unix/|'; fi)
fi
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
