#!/bin/dash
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
# dash, not bash: bash ignores SIGQUIT from its start until a trap takes
# it, so that one in the script's first moments was lost; dash leaves every
# signal at its default until then, which ends the script before it has
# made anything.
set -eu
# The traps come first, so that a signal in the first moments is kept too:
# one that comes before runapart is there ends the script before it starts
# it, its folder removed. runapart is told with SIGTERM whatever the signal
# (started in the background, it ignores SIGINT and SIGQUIT until it has set
# its handlers), once it takes it: one sent to the shell's child before its
# exec of runapart is taken by this script's trap there, and lost.
run=
signalled=
end_the_run() {
  signalled=$1
  [ -n "$run" ] || return 0
  until takes_sigterm_or_ended "$run"; do sleep 0.01; done
  kill -TERM "$run" 2>/dev/null || true
}
# Whether process $1 is runapart and handles SIGTERM, or has ended (a
# zombie, or gone). Its program first: what it handles is read after its
# exec.
takes_sigterm_or_ended() {
  [ -r "/proc/$1/status" ] || return 0
  is_runapart=false
  [ "/proc/$1/exe" -ef "$runapart" ] && is_runapart=true
  while read -r key value; do
    case $key in
      State:) [ "${value#Z}" = "$value" ] || return 0 ;;
      SigCgt:) $is_runapart && [ $((0x$value & 0x4000)) != 0 ] && return 0 ;;
    esac
  done 2>/dev/null <"/proc/$1/status"
  return 1
}
trap 'end_the_run 1' HUP
trap 'end_the_run 2' INT
trap 'end_the_run 3' QUIT
trap 'end_the_run 15' TERM
runapart=$1
shift
checkout=$(cd "$(dirname "$0")/.." && pwd)
# Made by a process that ignores the signals, so that none ends it between
# making the folder and naming it: the trap takes them once it has.
folder=$(
  trap '' HUP INT QUIT TERM
  exec mktemp -d
)
if [ -n "$signalled" ]; then
  rmdir "$folder"
  exit $((128 + signalled))
fi
# Started in the background, so that the traps run while it goes on: its
# standard input is this one's, not /dev/null, given through another
# descriptor (the shell gives a command in the background /dev/null before
# its own redirections); where this one has none (a closed one), /dev/null,
# so that no file a test opens takes its place.
[ -e /proc/$$/fd/0 ] || exec </dev/null
exec 3<&0
"$runapart" --keep "$checkout" "$folder" "$@" 0<&3 3<&- &
exec 3<&-
run=$!
[ -z "$signalled" ] || end_the_run "$signalled"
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
  printf 'The tests left these in their temporary folder:\n%s\n' "$left" >&2 || true
  [ "$status" -ne 0 ] || status=1
fi
[ -z "$signalled" ] || status=$((128 + signalled))
exit "$status"
