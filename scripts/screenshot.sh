#!/bin/sh
# Runs a command on a private X display and saves a PNG of the screen after
# a delay, so a window can be seen as a user sees it.
#
#   scripts/screenshot.sh [-d SECONDS] [-s WIDTHxHEIGHT] OUTPUT.png COMMAND [ARGS...]
#
# The command is stopped once the picture is taken. Needs xvfb-run and
# ImageMagick's import (both in scripts/deps.sh).
set -eu

delay=3
size=1024x768
while [ $# -gt 0 ]; do
  case "$1" in
    -d) delay=$2; shift 2 ;;
    -s) size=$2; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ]; then
  echo "usage: $0 [-d SECONDS] [-s WIDTHxHEIGHT] OUTPUT.png COMMAND [ARGS...]" >&2
  exit 2
fi
output=$1
shift
case "$output" in
  /*) ;;
  *) output="$(pwd)/$output" ;;
esac

# The inner script runs on the new display: start the command, wait, take
# the picture of the root window, stop the command.
inner='
  output=$1; delay=$2; shift 2
  QT_QPA_PLATFORM=xcb "$@" &
  pid=$!
  sleep "$delay"
  status=0
  import -window root "$output" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit $status
'
xvfb-run -a -s "-screen 0 ${size}x24" sh -c "$inner" screenshot "$output" "$delay" "$@"
echo "$output"
