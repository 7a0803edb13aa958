#!/usr/bin/env bash
# The checks of test.sh's run (scripts/testrun.sh with runapart), given
# commands that stand for ctest: a run fails for what its own processes
# leave in its /tmp or TMPDIR (an X server's files included) and for a
# process that outlives its command, and only for that, never for what
# another program or another run makes meanwhile; a killed command leaves no
# process and no item behind. Where the system gives the runs no namespaces
# of their own (and where it does, in a user namespace that gives none), the
# run's TMPDIR is still checked.
#   testrun_test.sh TESTRUN RUNAPART
set -uo pipefail
testrun=$1
runapart=$2

# Outside the temporary folder, so that the runs see it: each has a /tmp of
# its own. The runs' own folders are made in scratch/tmp, their system's
# temporary folder, which must be empty after each.
scratch=$(mktemp -d "$PWD/testrun-checks.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 1777 "$scratch"
mkdir -m 1777 "$scratch/tmp"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Every command that writes runs through this, which runs it only where
# what it writes lands in the run's folder: TMPDIR is a folder in
# scratch/tmp; and with "apart", /tmp is that folder and the network
# namespace the run's own. A run that is not as it should be never touches
# the system's /tmp or its X servers' displays.
cat >"$scratch/guard.sh" <<'END'
where=$1
outside_network=$2
scratch=$3
shift 3
for folder in "$scratch"/tmp/*/; do
  [ "$TMPDIR" -ef "$folder" ] || continue
  [ "$where" = apart ] || exec "$@"
  [ /tmp -ef "$folder" ] && [ "$(readlink /proc/self/ns/net)" != "$outside_network" ] && exec "$@"
done
echo "not run: the run is not as it should be" >&2
exit 99
END
in_tmpdir=(sh "$scratch/guard.sh" tmpdir "$(readlink /proc/self/ns/net)" "$scratch")
apart_only=(sh "$scratch/guard.sh" apart "$(readlink /proc/self/ns/net)" "$scratch")

# How a run is started: "" as test.sh starts it, "unshare --user" in a user
# namespace that maps no user, where no namespace can be had.
starter=""
# Runs testrun.sh on the command given: its output in $out, its status in
# $status. The output goes through a file: a process that outlives the run,
# as it should not, keeps no pipe of this script open.
run() {
  local output="$scratch/output.$BASHPID"
  TMPDIR="$scratch/tmp" $starter "$testrun" "$runapart" "$@" >"$output" 2>&1
  status=$?
  out=$(<"$output")
  rm -f "$output"
}
# Whether process `pid` goes on; if so it is ended.
goes_on() {
  kill -0 "$1" 2>/dev/null || return 1
  kill -KILL "$1"
}
# Whether `file` appears within a minute.
appears() {
  local i
  for ((i = 0; i < 600; i++)); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
nothing_behind() {
  local left
  left=$(ls -A "$scratch/tmp")
  [ -z "$left" ] || fail "$1: the run left $left in the system's temporary folder"
  rm -rf "${scratch:?}"/tmp/*
}
# The items the run's output says it left, one a line.
left_told() { sed -n '/^The tests left these/,$p' <<<"$out" | tail -n +2 | grep -v '^runapart:'; }
told_shared() { grep -q '^runapart: the run shares' <<<"$out"; }

# A run that leaves nothing passes while another program makes an item in
# the temporary folder and a second run leaves one: the second fails with
# its own item alone. Runs apart from each other each run an X server on
# the same display, as they may (the command before each run's own).
two_runs_and_another_program() {
  local name=$1
  shift
  rm -f "$scratch"/started-* "$scratch/go"
  local waits='until [ -e "$0/go" ]; do sleep 0.1; done'
  (
    run "$@" sh -c "touch \"\$0/started-clean\"; $waits" "$scratch"
    printf '%s\n' "$status" "$out" >"$scratch/clean.out"
  ) &
  local clean=$!
  (
    run "$@" sh -c "touch \"\$TMPDIR/left-by-the-second-run\" \"\$0/started-second\"; $waits" "$scratch"
    printf '%s\n' "$status" "$out" >"$scratch/second.out"
  ) &
  local second=$!
  appears "$scratch/started-clean" && appears "$scratch/started-second" || fail "$name: the runs never started"
  local outside
  outside=$(mktemp "$scratch/tmp/another-programs-item.XXXXXX")
  touch "$scratch/go"
  wait "$clean" "$second"
  rm -f "$outside"
  out=$(tail -n +2 "$scratch/clean.out")
  [ "$(head -1 "$scratch/clean.out")" = 0 ] && [ -z "$(grep -v '^runapart: the run shares' <<<"$out")" ] ||
    fail "$name: the run that left nothing failed: $out"
  out=$(tail -n +2 "$scratch/second.out")
  [ "$(head -1 "$scratch/second.out")" = 1 ] && [ "$(left_told)" = left-by-the-second-run ] ||
    fail "$name: the second run did not fail with its own item alone: $out"
  nothing_behind "$name"
}

# Rows: what the command does, and the items the run must name for it.
leaves_rows_in_tmpdir=(
  'a file in TMPDIR' 'touch "$TMPDIR/a-file"' 'a-file'
  'a name with a line break' 'touch "$TMPDIR/line
break"' 'line\nbreak'
)
leaves_rows_in_its_tmp=(
  'a folder in /tmp, TMPDIR elsewhere' 'TMPDIR=/nonexistent; mkdir /tmp/a-folder' 'a-folder'
  'the files of an X server killed' 'Xvfb :7 -nolisten tcp 2>/dev/null & for i in $(seq 600); do
     [ -S /tmp/.X11-unix/X7 ] && break; sleep 0.1; done; kill -KILL $!; wait' '.X7-lock
.X11-unix/X7'
  'an X server that ended as it should' 'xvfb-run -a true' ''
)
# leaves [PREFIX...] -- ROW...: each row's command run after PREFIX.
leaves() {
  local prefix=()
  while [ "$1" != -- ]; do
    prefix+=("$1")
    shift
  done
  shift
  local rows=("$@") k
  for ((k = 0; k < ${#rows[@]}; k += 3)); do
    run "${prefix[@]}" sh -c "${rows[k + 1]}"
    local expected=$((${#rows[k + 2]} > 0))
    [ "$(left_told)" = "${rows[k + 2]}" ] && [ $((status != 0)) = "$expected" ] ||
      fail "${rows[k]}: told, with status $status: $out"
    nothing_behind "${rows[k]}"
  done
}

# A command killed while a process of the run goes on: the run ends that
# process (which makes an item as it ends) before the folder is checked, and
# ends with the command's signal.
killed() {
  cat >"$scratch/straggler.sh" <<'END'
trap 'touch "$TMPDIR/made-as-it-ended"; exit 0' TERM
echo $$ >"$1"
while :; do sleep 1; done
END
  local signal
  for signal in KILL TERM; do
    rm -f "$scratch/straggler"
    run "${in_tmpdir[@]}" sh -c 'sh "$0/straggler.sh" "$0/straggler" &
      until [ -s "$0/straggler" ]; do sleep 0.1; done; kill -$1 $$' "$scratch" "$signal"
    [ "$status" = $((128 + $(kill -l "$signal"))) ] && [ "$(left_told)" = made-as-it-ended ] ||
      fail "SIG$signal to the command: told, with status $status: $out"
    ! goes_on "$(cat "$scratch/straggler")" || fail "SIG$signal to the command: a process of its run goes on"
    nothing_behind "SIG$signal to the command"
  done
}

# A process that outlives the command that passed fails the run, named, and
# is ended.
outlived() {
  run sh -c 'sleep 600 & echo $! >"$0/sleeper"' "$scratch"
  [ "$status" = 1 ] && grep -q "outlived" <<<"$out" && grep -q "sleep 600" <<<"$out" ||
    fail "a process outliving the command: told, with status $status: $out"
  ! goes_on "$(cat "$scratch/sleeper")" || fail "a process outliving the command goes on"
  nothing_behind "a process outliving the command"
}

# Whether the system gives a run namespaces of its own: where it does, the
# run must have them.
if [ "$(id -u)" = 0 ]; then
  probe=(unshare --mount --net true)
else
  probe=(unshare --user --mount --net true)
fi
apart=false
"${probe[@]}" 2>/dev/null && apart=true
$apart || echo "The system gives a run no namespaces of its own here: only its TMPDIR is checked."
run true
[ "$status" = 0 ] || fail "a command that passes and leaves nothing: told, with status $status: $out"
if $apart; then
  ! told_shared || fail "the system gives namespaces, but the run got none: $out"
  two_runs_and_another_program "runs apart" "${apart_only[@]}" xvfb-run -n 7
  leaves "${in_tmpdir[@]}" -- "${leaves_rows_in_tmpdir[@]}"
  leaves "${apart_only[@]}" -- "${leaves_rows_in_its_tmp[@]}"
  killed
  outlived
  if ! unshare --user true 2>/dev/null; then
    echo "No run can be denied namespaces here: the run without them is not checked."
    exit $((failures > 0))
  fi
  starter="unshare --user"
  run true
fi
if told_shared && [ "$status" = 0 ]; then
  two_runs_and_another_program "runs without namespaces" "${in_tmpdir[@]}"
  leaves "${in_tmpdir[@]}" -- "${leaves_rows_in_tmpdir[@]}"
  # Where no run is apart, the ends of its processes are checked here.
  $apart || killed
  $apart || outlived
else
  fail "a run where no namespace can be had does not say it shares /tmp: told, with status $status: $out"
fi
[ "$failures" = 0 ] && echo "test.sh's checks hold."
exit $((failures > 0))
