#!/usr/bin/env bash
# The checks of test.sh's run (scripts/testrun.sh with runapart), given
# commands that stand for ctest: a run fails for what its own processes
# leave in its /tmp or TMPDIR (an X server's files included) and for a
# process that outlives its command, and only for that, never for what
# another program or another run makes meanwhile; a killed command, a
# signal to testrun.sh or to its process group (Ctrl+\ too), and testrun.sh
# or runapart killed, leave no process and no item behind, nor a folder
# untold; a process that ends as asked finishes its clean-up; a command that
# takes the run's /tmp away leaves none of runapart's mount points. A run
# has a HOME and XDG folders of its own, whatever the user's are, a folder
# of keyboard maps of its own for root's X servers, the standard input of
# testrun.sh and the terminal's signals. A run sees its working folder and
# the checkout of its testrun.sh where they are, under /tmp too, by the
# paths it was given (through a symbolic link) and with what is mounted in
# them. Where the system gives the runs no namespaces of their own (and
# where it does, in a user namespace that gives none, or refuses a step of
# the run in them), the run's TMPDIR is still checked, and runapart
# --namespaces says no.
#   testrun_test.sh TESTRUN RUNAPART
set -uo pipefail
testrun=$1
runapart=$2
# A process that Ctrl+\ ends writes no core file.
ulimit -c 0

# Whether the system gives a run namespaces of its own, asked as runapart
# asks it: where it does, the run must have them.
apart=false
"$runapart" --namespaces && apart=true

# The checks' own folder, in the temporary folder of the run that runs them
# (test.sh's), which is checked and removed however they end. Where runs are
# apart it is under /tmp, which they hide: they start in it, and see it as
# their working folder. The runs' own folders are made in scratch/tmp,
# their system's temporary folder, which must be empty after each.
if $apart; then
  scratch=$(mktemp -d /tmp/testrun-checks.XXXXXX)
else
  scratch=$(mktemp -d)
fi
trap 'rm -rf "$scratch"' EXIT
chmod 1777 "$scratch"
failures=0
# The numbers of the signals the checks send, asked once (through a file,
# as the shell's own command starts no process for it): a run that a signal
# ended ends with 128 + its number.
declare -A signal_number
signals=(HUP INT QUIT KILL TERM)
kill -l "${signals[@]}" >"$scratch/signals"
mapfile -t numbers <"$scratch/signals"
for k in "${!signals[@]}"; do
  signal_number[${signals[k]}]=${numbers[k]}
done
# The checks' network namespace, which a run apart has not.
own_network=$(readlink /proc/self/ns/net)
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Every command that writes runs through this guard, which runs it only
# where what it writes lands in the run's folder: TMPDIR is a folder in the
# runs' system's temporary folder; and with "apart", /tmp is that folder and
# the network namespace the run's own. A run that is not as it should be
# never touches the system's /tmp or its X servers' displays.
guard='where=$1
outside_network=$2
system_tmp=$3
shift 3
for folder in "$system_tmp"/*/tmp/; do
  [ "$TMPDIR" -ef "$folder" ] || continue
  [ "$where" = apart ] || exec "$@"
  [ /tmp -ef "$folder" ] && [ "$(readlink /proc/self/ns/net)" != "$outside_network" ] && exec "$@"
done
echo "not run: the run is not as it should be" >&2
exit 99'
# Where a run starts: its working folder, the testrun.sh it runs (which
# keeps its checkout) and its system's temporary folder; and the guards of
# its commands there.
lay_out() {
  workdir=$1
  testrun_sh=$2
  system_tmp=$3
  [ -d "$system_tmp" ] || mkdir -p -m 1777 "$system_tmp"
  in_tmpdir=(sh -c "$guard" guard tmpdir "$own_network" "$system_tmp")
  apart_only=(sh -c "$guard" guard apart "$own_network" "$system_tmp")
}

# How a run is started: "" as test.sh starts it, "unshare --user" in a user
# namespace that maps no user, where no namespace can be had.
starter=""
# Runs testrun.sh on the command given: its output in $out, its status in
# $status. The output goes through a file: a process that outlives the run,
# as it should not, keeps no pipe of this script open.
run() {
  local output="$scratch/output.$BASHPID"
  (cd "$workdir" && TMPDIR="$system_tmp" exec $starter "$testrun_sh" "$runapart" "$@") >"$output" 2>&1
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
# Whether every process of process group `group` has ended within two
# minutes.
group_ends() {
  local i
  for ((i = 0; i < 1200; i++)); do
    kill -0 -- -"$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
# The process named `name` whose parent is process `parent`.
child_named() {
  local stat fields
  for stat in /proc/[0-9]*/stat; do
    read -r -a fields <"$stat" 2>/dev/null || continue
    [ "${fields[1]}" = "($2)" ] && [ "${fields[3]}" = "$1" ] && echo "${fields[0]}"
  done
}
# The items in folder $1, its dot files too, in the array `items`. The
# checks look at folders and at the run's output with the shell's own
# commands: on a busy machine a process started for each look can cost a
# row more than its run does.
items_in() {
  shopt -s nullglob dotglob
  items=("$1"/*)
  shopt -u nullglob dotglob
}
nothing_behind() {
  items_in "$system_tmp"
  ((${#items[@]} > 0)) || return 0
  local left
  printf -v left '%s ' "${items[@]##*/}"
  fail "$1: the run left ${left% } in the system's temporary folder"
  rm -rf "${items[@]}"
}
# The items the run's output says it left, one a line, in `told`.
left_told() {
  local line listed=false
  told=
  while IFS= read -r line; do
    if $listed; then
      [[ $line = runapart:* ]] || told+=$line$'\n'
    elif [[ $line = 'The tests left these'* ]]; then
      listed=true
    fi
  done <<<"$out"
  while [[ $told = *$'\n' ]]; do
    told=${told%$'\n'}
  done
}
# Whether a line of the run's output starts with `start`.
said_line() { [[ $'\n'$out = *$'\n'"$1"* ]]; }
told_shared() { said_line 'runapart: the run shares'; }
# What the command said: the output without runapart's notice that the run
# shares /tmp, where the system gives it no namespaces of its own.
said() { grep -v '^runapart: the run shares' <<<"$out"; }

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
  outside=$(mktemp "$system_tmp/another-programs-item.XXXXXX")
  touch "$scratch/go"
  wait "$clean" "$second"
  rm -f "$outside"
  out=$(tail -n +2 "$scratch/clean.out")
  [ "$(head -1 "$scratch/clean.out")" = 0 ] && [ -z "$(said)" ] ||
    fail "$name: the run that left nothing failed: $out"
  out=$(tail -n +2 "$scratch/second.out")
  left_told
  [ "$(head -1 "$scratch/second.out")" = 1 ] && [ "$told" = left-by-the-second-run ] ||
    fail "$name: the second run did not fail with its own item alone: $out"
  nothing_behind "$name"
}

# Rows: what the command does (its $0 the checks' folder, its $1 the system's
# temporary folder of the run), and the items the run must name for it.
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
    run "${prefix[@]}" sh -c "${rows[k + 1]}" "$scratch" "$system_tmp"
    local expected=$((${#rows[k + 2]} > 0))
    left_told
    [ "$told" = "${rows[k + 2]}" ] && [ $((status != 0)) = "$expected" ] ||
      fail "${rows[k]}: told, with status $status: $out"
    nothing_behind "${rows[k]}"
  done
}

# A run from a build folder under /tmp beside the checkout of its
# testrun.sh (test.sh in a clone under /tmp) sees both where they are, and
# writes to the build folder as ctest does; what it writes beside them in
# /tmp, from its working folder too, is its own.
kept_rows=(
  'the build folder and the checkout under /tmp'
  'cat "$0/nested/checkout/scripts/testrun.sh" "$0/nested/build/made-by-the-build" >/dev/null &&
     touch "$0/nested/build/made-by-the-run"' ''
  'an item beside the kept folders' 'touch ../beside-them' "$(basename "$scratch")"
  'an item in /tmp beside the kept folders' 'touch /tmp/an-item' 'an-item'
)
kept_folders() {
  local nested=$scratch/nested
  mkdir -p "$nested/checkout/scripts" "$nested/build"
  cp "$testrun" "$nested/checkout/scripts/"
  touch "$nested/build/made-by-the-build"
  lay_out "$nested/build" "$nested/checkout/scripts/testrun.sh" "$nested/build/tmp"
  leaves "${apart_only[@]}" -- "${kept_rows[@]}"
  [ -e "$nested/build/made-by-the-run" ] || fail "a run's item in its build folder is not in the build folder"
  # Both reached through a symbolic link: the run sees them by that path as
  # by their own.
  ln -s nested "$scratch/link"
  lay_out "$scratch/link/build" "$scratch/link/checkout/scripts/testrun.sh" "$nested/build/tmp"
  leaves "${apart_only[@]}" -- 'the build folder and the checkout through a symbolic link' \
    'cat "$0/link/checkout/scripts/testrun.sh" "$0/link/build/made-by-the-build" \
       "$0/nested/checkout/scripts/testrun.sh" >/dev/null && [ "$PWD" = "$0/link/build" ] && [ . -ef "$PWD" ]' ''
  lay_out "$scratch" "$testrun" "$scratch/tmp"
  rm -rf "$nested" "$scratch/link"
}

# A file system mounted in a kept folder is there in the run as it is
# outside (the run is started in a mount namespace of its own, where the
# checkout has a mount).
mount_in_a_kept_folder() {
  local within=(unshare --mount --propagation private)
  [ "$(id -u)" = 0 ] || within=(unshare --user --map-root-user --mount --propagation private)
  if ! "${within[@]}" true 2>/dev/null; then
    echo "No mount namespace can be had here: a mount in a kept folder is not checked."
    return
  fi
  local nested=$scratch/nested
  mkdir -p "$nested/checkout/scripts" "$nested/checkout/mounted" "$nested/build"
  cp "$testrun" "$nested/checkout/scripts/"
  # shellcheck disable=SC2016
  echo 'mount -t tmpfs tmpfs "$1" && touch "$1/in-the-mount" && shift && exec "$@"' >"$scratch/mounting.sh"
  lay_out "$nested/build" "$nested/checkout/scripts/testrun.sh" "$nested/build/tmp"
  starter="${within[*]} sh $scratch/mounting.sh $nested/checkout/mounted"
  leaves -- 'a mount in the checkout' 'cat "$0/nested/checkout/mounted/in-the-mount"' ''
  starter=""
  lay_out "$scratch" "$testrun" "$scratch/tmp"
  rm -rf "$nested" "$scratch/mounting.sh"
}

# A command that takes the run's /tmp away (as root in the run's mount
# namespace): runapart's reaper takes down the rest of its mounts all the
# same, and removes its mount points, which the run is never told of.
mount_taken_away() {
  if [ "$(id -u)" != 0 ]; then
    echo "Not root: no command can take a mount of the run away here, and that is not checked."
    return
  fi
  leaves "${apart_only[@]}" -- "the run's /tmp taken away by its command" 'umount -l /tmp' ''
}

# An X server of root's compiles its keyboard's map into /var/lib/xkb, into
# a file named after its display, and removes it once read: each run has
# that folder of its own, so that two runs' servers on one display never
# take each other's file (one of them then failed to start).
own_keymaps() {
  if [ "$(id -u)" != 0 ] || [ ! -d /var/lib/xkb ]; then
    echo "Not root, or no /var/lib/xkb: the runs' folders of keyboard maps are not checked."
    return
  fi
  local written=/var/lib/xkb/server-written-by-a-run
  leaves "${apart_only[@]}" -- 'a folder of keyboard maps of its own' "touch $written" ''
  if [ -e "$written" ]; then
    fail "the run wrote into the system's folder of keyboard maps"
    rm -f "$written"
  fi
}

# The run's HOME and XDG folders are its own, in its folder and gone with
# it, whatever the user's are: under /tmp, which the run hides, or
# elsewhere, where it would write into them. The runtime folder is the
# user's alone, as Qt asks. The run's folder lies in no folder the run
# keeps, as in the system's /tmp, and the command writes only in it.
own_folders() {
  local users=$scratch/users-own variable settings=()
  for variable in HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_RUNTIME_DIR; do
    mkdir -p -m 700 "$users/$variable"
    settings+=("$variable=$users/$variable")
  done
  mkdir -p "$scratch/work"
  lay_out "$scratch/work" "$testrun" "$scratch/tmp"
  starter="env ${settings[*]}"
  # shellcheck disable=SC2016
  leaves -- 'the run'"'"'s own home and XDG folders' \
    'for variable in HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_RUNTIME_DIR; do
       eval "folder=\$$variable"
       case $folder in "$1"/*/home | "$1"/*/home/*) ;; *) echo "$variable is not the run'"'"'s own: $folder"; exit 1 ;; esac
       touch "$folder/written" || exit 1
     done
     [ "$(stat -c %a "$XDG_RUNTIME_DIR")" = 700 ] && [ -O "$XDG_RUNTIME_DIR" ]' ''
  starter=""
  [ -z "$(find "$users" -type f)" ] || fail "the run wrote into the user's own folders: $(find "$users" -type f)"
  lay_out "$scratch" "$testrun" "$scratch/tmp"
  rm -rf "$users" "$scratch/work"
}

# The command has the standard input of testrun.sh (/dev/null where it has
# none), and SIGINT and SIGQUIT at their default, which a shell that starts
# runapart in the background would take from it.
input_and_signals() {
  # shellcheck disable=SC2016
  run sh -c 'read -r line; echo "read: $line"; sed -n "s/^SigIgn:\t*//p" /proc/$$/status' <<<"given"
  local ignored
  ignored=$(said | sed -n 2p)
  [ "$status" = 0 ] && [ "$(said | head -1)" = 'read: given' ] && [ -n "$ignored" ] && (((16#$ignored & 6) == 0)) ||
    fail "the command's input and signals: told, with status $status: $out"
  # shellcheck disable=SC2016
  run sh -c 'readlink /proc/$$/fd/0 || echo none' 0<&-
  [ "$status" = 0 ] && [ "$(said)" = /dev/null ] || fail "the command's input where testrun.sh has none: $out"
}

# A process of the run that ends on SIGTERM or SIGHUP, and makes an item as
# it ends: started by the command, it writes its process id to "$1".
IFS= read -r -d '' straggler <<'END'
trap 'touch "$TMPDIR/made-as-it-ended"; exit 0' TERM HUP
echo $$ >"$1"
while :; do sleep 1; done
END
write_straggler() { printf '%s' "$straggler" >"$scratch/straggler.sh"; }

# A command killed while a process of the run goes on: the run ends that
# process before the folder is checked, and ends with the command's signal.
killed() {
  local signal
  for signal in KILL TERM; do
    rm -f "$scratch/straggler"
    run "${in_tmpdir[@]}" sh -c 'sh "$0/straggler.sh" "$0/straggler" &
      i=0; until [ -s "$0/straggler" ]; do
        [ $((i += 1)) -le 600 ] || { echo "the run'"'"'s process never started"; break; }; sleep 0.1; done
      kill -$1 $$' "$scratch" "$signal"
    left_told
    [ "$status" = $((128 + signal_number[$signal])) ] && [ "$told" = made-as-it-ended ] ||
      fail "SIG$signal to the command: told, with status $status: $out"
    ! goes_on "$(cat "$scratch/straggler")" || fail "SIG$signal to the command: a process of its run goes on"
    nothing_behind "SIG$signal to the command"
  done
}

# A signal to testrun.sh, or to its process group (a closed terminal,
# Ctrl+C, Ctrl+\\), while a process of its run goes on: testrun.sh waits until the
# run has ended (the process ended, the item it made as it ended told),
# removes its folder and ends with the signal. A command that the signal
# never reached ends itself a minute later, and makes an item. Its arguments
# are rows: the signal, and whether it goes to the process group or to
# testrun.sh alone. Where it goes makes a group of checks of its own, so
# that the two run side by side.
signalled() {
  local rows=("$@") k
  for ((k = 0; k < ${#rows[@]}; k += 2)); do
    local signal=${rows[k]} to=${rows[k + 1]}
    local name="SIG$signal to $to"
    rm -f "$scratch/straggler"
    # In a process group of its own, as a job of a terminal's shell.
    (
      set -m
      (cd "$workdir" && TMPDIR="$system_tmp" exec "$testrun_sh" "$runapart" "${in_tmpdir[@]}" sh -c \
        'sh "$0/straggler.sh" "$0/straggler" & sleep 60; touch "$TMPDIR/made-by-the-command-never-ended"' "$scratch") \
        >"$scratch/signalled.out" 2>&1 &
      local script=$! target=$!
      [ "$to" = testrun.sh ] || target=-$script
      if appears "$scratch/straggler"; then
        kill -"$signal" -- "$target"
      else
        echo "the run's process never started" >>"$scratch/signalled.out"
        kill -KILL -- -"$script"
      fi
      wait "$script"
      echo $? >"$scratch/signalled.status"
      # What is left of a run that went wrong.
      kill -KILL -- -"$script"
    ) 2>/dev/null
    status=$(<"$scratch/signalled.status")
    out=$(<"$scratch/signalled.out")
    left_told
    [ "$status" = $((128 + signal_number[$signal])) ] && [ "$told" = made-as-it-ended ] ||
      fail "$name: told, with status $status: $out"
    ! goes_on "$(cat "$scratch/straggler" 2>/dev/null || echo none)" || fail "$name: a process of its run goes on"
    nothing_behind "$name"
  done
}
signalled_to_the_group() { signalled HUP 'its process group' INT 'its process group' QUIT 'its process group'; }
signalled_to_testrun() { signalled TERM testrun.sh HUP testrun.sh QUIT testrun.sh; }

# Waits, busy, for the moment `moment` of testrun.sh (process $2): "shell"
# once its shell runs it (before its traps are set), "runapart" once it has
# made the run's folder and forked again (runapart, before or just after its
# exec), else that many milliseconds. Bounded by a minute.
moment_comes() {
  local moment=$1 script=$2 until=$((${EPOCHREALTIME/./} + 60000000)) args children
  case $moment in
    shell)
      until mapfile -d '' args 2>/dev/null <"/proc/$script/cmdline" && [[ " ${args[*]} " = *" $testrun_sh "* ]]; do
        ((${EPOCHREALTIME/./} < until)) && kill -0 "$script" 2>/dev/null || return 1
      done ;;
    runapart)
      # The list of children ends with no line break.
      until children= && { read -r children <"/proc/$script/task/$script/children"; } 2>/dev/null
        [ -n "$children" ] && items_in "$system_tmp" && ((${#items[@]} > 0)); do
        ((${EPOCHREALTIME/./} < until)) && kill -0 "$script" 2>/dev/null || return 1
      done ;;
    *) sleep "0.00$moment" ;;
  esac
}

# A signal to testrun.sh or to its process group at once after its start:
# at each of its first moments, before its traps are set, before runapart
# is there or has set its handlers, before runapart's reaper or its command
# is there, it ends the run with the signal, leaving nothing, no folder
# either. A command that the signal never reached ends itself ten seconds
# later, and makes an item. Its arguments: the signal, and where it goes.
# Each signal to each makes a group of checks of its own, so that they run
# side by side.
at_once() {
  local signal=$1 to=$2 moment try
  for moment in shell runapart 2 6; do
    for ((try = 0; try < 3; try++)); do
      local name="SIG$signal to $to at moment $moment"
      # Made here: the signal may come before the run's own redirection.
      : >"$scratch/at-once.out"
      (
        set -m
        (cd "$workdir" && TMPDIR="$system_tmp" exec "$testrun_sh" "$runapart" "${in_tmpdir[@]}" sh -c \
          'sleep 10; touch "$TMPDIR/made-by-the-command-never-ended"') >"$scratch/at-once.out" 2>&1 &
        local script=$! target=$!
        [ "$to" = testrun.sh ] || target=-$script
        moment_comes "$moment" "$script" || echo "moment $moment never came" >>"$scratch/at-once.out"
        kill -"$signal" -- "$target"
        wait "$script"
        echo $? >"$scratch/at-once.status"
        kill -KILL -- -"$script"
      ) 2>/dev/null
      status=$(<"$scratch/at-once.status")
      out=$(<"$scratch/at-once.out")
      left_told
      [ "$status" = $((128 + signal_number[$signal])) ] && [ -z "$told" ] && ! said_line moment ||
        fail "$name: told, with status $status: $out"
      nothing_behind "$name"
    done
  done
}
at_once_int_to_the_group() { at_once INT 'its process group'; }
at_once_quit_to_the_group() { at_once QUIT 'its process group'; }
at_once_term_to_testrun() { at_once TERM testrun.sh; }
at_once_quit_to_testrun() { at_once QUIT testrun.sh; }

# Whether process $1 runs program $2 and handles SIGTERM: what it handles
# is read after its program, so that it is the program's, not the shell's
# before the exec.
handles_sigterm() {
  [ "/proc/$1/exe" -ef "$2" ] || return 1
  local key value
  while read -r key value; do
    [ "$key" = SigCgt: ] && return $(((16#$value & 16#4000) == 0))
  done 2>/dev/null <"/proc/$1/status"
  return 1
}

# SIGTERM to runapart as soon as it handles it, before its reaper or its
# command is there: it is passed on once they are, and the run ends with
# it, leaving nothing. A command that the signal never reached ends itself
# ten seconds later, and makes an item. Its arguments: the first try and the
# one after the last, so that the tries run as two groups side by side.
runapart_at_once() {
  local try folder pid
  for ((try = $1; try < $2; try++)); do
    local name="SIGTERM to runapart as it starts, try $try"
    folder=$(mktemp -d "$system_tmp/run.XXXXXX")
    (cd "$workdir" && TMPDIR="$system_tmp" exec "$runapart" "$folder" "${in_tmpdir[@]}" sh -c \
      'sleep 10; touch "$TMPDIR/made-by-the-command-never-ended"') >"$scratch/at-once.out" 2>&1 &
    pid=$!
    local until=$((${EPOCHREALTIME/./} + 60000000))
    until handles_sigterm "$pid" "$runapart" || ((${EPOCHREALTIME/./} > until)); do :; done
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    flock "$folder" true
    out=$(<"$scratch/at-once.out")
    items_in "$folder/tmp"
    [ "$status" = 143 ] && ((${#items[@]} == 0)) || fail "$name: told, with status $status: $out"
    rm -rf "$folder"
    nothing_behind "$name"
  done
}
runapart_at_once_first_tries() { runapart_at_once 0 10; }
runapart_at_once_last_tries() { runapart_at_once 10 20; }

# testrun.sh killed (SIGKILL, which it cannot pass on): runapart ends the
# run at once, and tells the run's folder, which nobody is left to remove.
testrun_killed() {
  rm -f "$scratch/straggler"
  (
    set -m
    (cd "$workdir" && TMPDIR="$system_tmp" exec "$testrun_sh" "$runapart" "${in_tmpdir[@]}" sh -c \
      'sh "$0/straggler.sh" "$0/straggler" & sleep 600' "$scratch") >"$scratch/killed.out" 2>&1 &
    local script=$!
    if ! appears "$scratch/straggler"; then
      echo "the run's process never started" >>"$scratch/killed.out"
    else
      kill -KILL "$script"
      group_ends "$script" || echo "the run goes on" >>"$scratch/killed.out"
    fi
    kill -KILL -- -"$script"
  ) 2>/dev/null
  out=$(<"$scratch/killed.out")
  local folder
  folder=$(sed -n 's/^runapart: .*its folder stays: //p' <<<"$out")
  [ -n "$folder" ] && [ "$(dirname "$folder")" -ef "$system_tmp" ] && [ -e "$folder/tmp/made-as-it-ended" ] &&
    ! said_line 'the run' || fail "testrun.sh killed: told: $out"
  [ -z "$folder" ] || rm -rf "$folder"
  nothing_behind "testrun.sh killed"
}

# runapart killed: testrun.sh looks at the run's folder only once every
# process of the run has ended (a process that ends once told to, here),
# and finds what the run left there, none of runapart's mount points. That
# process's clean-up starts a process and ends; the reaper wakes to reap it,
# and the clean-up's process, which it is the parent of then, goes on: what
# a process starts as it ends is never asked to end, and what it makes is
# told.
runapart_killed() {
  rm -f "$scratch"/straggler*
  cat >"$scratch/straggler-told.sh" <<'END'
trap 'touch "$1.told"; until [ -e "$1.ends" ]; do sleep 0.1; done
  sh -c "trap \"exit 1\" TERM; while kill -0 $$ 2>/dev/null; do sleep 0.1; done
    touch \"\$TMPDIR/made-as-it-ended\"" &
  exit 0' TERM
echo $$ >"$1"
while :; do sleep 1; done
END
  (
    set -m
    (cd "$workdir" && TMPDIR="$system_tmp" exec "$testrun_sh" "$runapart" "${in_tmpdir[@]}" sh -c \
      'sh "$0/straggler-told.sh" "$0/straggler" & sleep 600' "$scratch") >"$scratch/killed.out" 2>&1 &
    local script=$! runapart_pid=
    if appears "$scratch/straggler"; then
      runapart_pid=$(child_named "$script" runapart)
      [ -n "$runapart_pid" ] || echo "the run had no runapart under testrun.sh" >>"$scratch/killed.out"
    else
      echo "the run's process never started" >>"$scratch/killed.out"
    fi
    if [ -n "$runapart_pid" ] && kill -KILL "$runapart_pid" && appears "$scratch/straggler.told"; then
      kill -0 "$script" 2>/dev/null || echo "testrun.sh ended before the run" >>"$scratch/killed.out"
    else
      echo "the run's process was never told to end" >>"$scratch/killed.out"
      kill -KILL -- -"$script"
    fi
    touch "$scratch/straggler.ends"
    wait "$script"
    echo $? >"$scratch/killed.status"
    kill -KILL -- -"$script"
  ) 2>/dev/null
  status=$(<"$scratch/killed.status")
  out=$(<"$scratch/killed.out")
  left_told
  [ "$status" = 137 ] && [ "$told" = made-as-it-ended ] && ! said_line 'the run' && ! said_line testrun.sh ||
    fail "runapart killed: told, with status $status: $out"
  ! goes_on "$(cat "$scratch/straggler" 2>/dev/null || echo none)" || fail "runapart killed: a process of its run goes on"
  rm -f "$scratch"/straggler?* "$scratch/killed".*
  nothing_behind "runapart killed"
}

# A list of what the run left that cannot be told (a terminal that was
# closed takes no message): the folder is removed, and the run ends with the
# command's status.
untold() {
  (cd "$workdir" && TMPDIR="$system_tmp" exec "$testrun_sh" "$runapart" "${in_tmpdir[@]}" sh -c \
    'touch "$TMPDIR/an-item"; exit 3') >/dev/null 2>/dev/full
  status=$?
  [ "$status" = 3 ] || fail "a list that cannot be told: status $status"
  nothing_behind "a list that cannot be told"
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

# Where the system gives the namespaces but refuses a step of the run in
# them (bringing the loopback interface up, as CAP_NET_ADMIN is withheld; a
# container may refuse mounts so), runapart --namespaces says no, as the run
# finds, which shares the system's /tmp and leaves nothing of its steps.
refused_step() {
  local withheld=(unshare --user --map-root-user setpriv --bounding-set=-net_admin)
  if ! "${withheld[@]}" true 2>/dev/null; then
    echo "No step of a run can be refused here: runapart --namespaces is not checked against it."
    return
  fi
  ! "${withheld[@]}" "$runapart" --namespaces 2>/dev/null || fail "runapart --namespaces says yes where the run is refused"
  starter="${withheld[*]}"
  leaves "${in_tmpdir[@]}" -- 'a step of the run refused' 'touch "$TMPDIR/an-item"' 'an-item'
  starter=""
  told_shared || fail "a step of the run refused: the run does not say it shares /tmp: $out"
}

# The groups of checks, each a function of rows that run one after the
# other.
# A command that passes and leaves nothing passes; where the system gives
# namespaces, its run has them.
passes() {
  run true
  [ "$status" = 0 ] || fail "a command that passes and leaves nothing: told, with status $status: $out"
  ! $apart || ! told_shared || fail "the system gives namespaces, but the run got none: $out"
}
runs_apart() { two_runs_and_another_program "runs apart" "${apart_only[@]}" xvfb-run -n 7; }
left_in_tmpdir() { leaves "${in_tmpdir[@]}" -- "${leaves_rows_in_tmpdir[@]}"; }
left_in_its_tmp() { leaves "${apart_only[@]}" -- "${leaves_rows_in_its_tmp[@]}"; }
mounted_and_keymaps() {
  mount_in_a_kept_folder
  mount_taken_away
  own_keymaps
}
killed_and_untold() {
  testrun_killed
  untold
}
# Where no namespace can be had, the run says so and its TMPDIR is still
# checked.
without_namespaces() {
  run true
  if told_shared && [ "$status" = 0 ]; then
    two_runs_and_another_program "runs without namespaces" "${in_tmpdir[@]}"
    leaves "${in_tmpdir[@]}" -- "${leaves_rows_in_tmpdir[@]}"
  else
    fail "a run where no namespace can be had does not say it shares /tmp: told, with status $status: $out"
  fi
}
# Where the system gives namespaces, a run denied them (in a user namespace
# that maps no user) stands for a system that gives none.
denied_namespaces() {
  if ! unshare --user true 2>/dev/null; then
    echo "No run can be denied namespaces here: the run without them is not checked."
    return
  fi
  starter="unshare --user"
  without_namespaces
}

# Runs each group of checks at once, each in a folder of its own in the
# checks' folder (its runs' working folder, where their system's temporary
# folder is too), and waits for them all: the rows of a group mostly wait on
# processes, and side by side they leave time to spare on a busy machine.
# The groups' folders are made at once, before they start.
side_by_side() {
  local group top=$scratch pids=() folders=()
  for group in "$@"; do
    folders+=("$top/$group" "$top/$group/tmp")
  done
  mkdir -m 1777 "${folders[@]}"
  for group in "$@"; do
    (
      scratch=$top/$group
      lay_out "$scratch" "$testrun" "$scratch/tmp"
      write_straggler
      failures=0
      "$group"
      exit $((failures > 0))
    ) &
    pids+=($!)
  done
  for group in "${pids[@]}"; do
    wait "$group" || failures=$((failures + 1))
  done
}

$apart || echo "The system gives a run no namespaces of its own here: only its TMPDIR is checked."
# A command that passes, and the ends of a run's processes, are checked
# where runs are apart and where no run is.
ends=(passes own_folders input_and_signals killed signalled_to_the_group signalled_to_testrun at_once_int_to_the_group
  at_once_quit_to_the_group at_once_term_to_testrun at_once_quit_to_testrun runapart_at_once_first_tries
  runapart_at_once_last_tries killed_and_untold runapart_killed outlived)
if ! $apart; then
  side_by_side without_namespaces "${ends[@]}"
else
  side_by_side runs_apart left_in_tmpdir left_in_its_tmp kept_folders mounted_and_keymaps refused_step denied_namespaces "${ends[@]}"
fi
[ "$failures" = 0 ] && echo "test.sh's checks hold."
exit $((failures > 0))
