#!/usr/bin/env bash
# Checks the layering of the source folders: a file includes headers of its own
# folder and of folders below it, never of a folder above it or of a peer.
#   scripts/layering.sh [ROOT]   lists every include that breaks the order and fails
# Tests follow the folder they test (tests/core is held to core's rule), and
# every test may include tests/support. tests/support lies just above the
# framework, whose check of yields and event pump the tests' main installs,
# and holds the helpers the tests of several folders share: a helper of
# tests/framework that another folder's tests include is refused.
# Includes are written from the repository root ("core/enzymearray.h"); a bare
# name is a header of the file's own folder, and "../" is refused.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The folder order, bottom to top. Folders on one line are peers: none includes
# another's headers. This list is the one place the order is written.
readonly ORDER='
plugin
framework
foundation
enzymedb
core
views
vector
app
imageexport
listwindow seqwindow infowindow
orvane
bench fuzz data
'
read -r -d "" -a folders <<<"$ORDER" || true  # every folder, peers included

# The plug-in is a library of its own that the program loads: its tests reach it
# through the host that loads and binds it, so tests/plugin is held to the rule
# of the folder that binds it.
readonly PLUGIN_TESTS_AS=foundation

# Every top-level folder with C++ sources must have its place in the order.
status=0
for dir in */; do
  dir=${dir%/}
  case " ${folders[*]} tests cmake scripts " in *" $dir "*) continue ;; esac
  [ -e "$dir/CMakeCache.txt" ] && continue  # a build folder
  if [ -n "$(find "$dir" -type f \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
    echo "$dir/: a folder of sources that has no place in the layering order (scripts/layering.sh)"
    status=1
  fi
done

# The headers of the tests' own folders ("app/rangeanswer.h" is tests/app's), which the
# tests include by the same root-relative path as the sources'.
test_helpers=$(cd tests && find . -mindepth 2 -name '*.h' ! -path './support/*' | sed 's|^\./||' | tr '\n' ' ')
root_headers=$(find "${folders[@]}" -name '*.h' | tr '\n' ' ')

# grep answers 1 for a batch of files without includes: that is no failure.
includes=$(find "${folders[@]}" tests -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' || true)
echo "$includes" |
  awk -v order="$ORDER" -v plugin_tests_as="$PLUGIN_TESTS_AS" -v test_helpers="$test_helpers" \
    -v root_headers="$root_headers" '
    BEGIN {
      n = split(order, lines, "\n")
      rank_of_line = 0
      for (i = 1; i <= n; i++) {
        if (lines[i] == "") continue
        rank_of_line++
        m = split(lines[i], peers, " ")
        for (j = 1; j <= m; j++) rank[peers[j]] = rank_of_line
      }
      rank["support"] = rank["framework"] + 0.5  # tests/support: just above the framework
      n = split(test_helpers, names, " ")
      for (i = 1; i <= n; i++) test_helper[names[i]] = 1
      n = split(root_headers, names, " ")
      for (i = 1; i <= n; i++) root_header[names[i]] = 1
      bad = 0
    }
    NF == 0 { next }
    {
      split($0, parts, ":")
      file = parts[1]; line = parts[2]
      header = $0
      sub(/^[^"<]*[<"]/, "", header)
      sub(/[>"].*$/, "", header)

      split(file, path, "/")
      owner = path[1] == "tests" ? path[2] : path[1]
      if (!(owner in rank)) {
        printf "%s:%s: tests/%s mirrors no folder of the layering order\n", file, line, owner
        bad = 1
        next
      }
      rule = path[1] == "tests" && owner == "plugin" ? plugin_tests_as : owner

      if (header ~ /(^|\/)\.\.\//) {
        printf "%s:%s: includes \"%s\" by a relative path; write it from the repository root\n", file, line, header
        bad = 1
        next
      }
      if (index(header, "/") == 0) next  # a header beside the file
      split(header, target, "/")
      folder = target[1]
      if (!(folder in rank) || folder == owner || folder == rule) next
      # A helper of the framework'"'"'s tests (or the plug-in'"'"'s) that another folder'"'"'s tests
      # include belongs in tests/support, which lies just above the framework.
      if (path[1] == "tests" && (header in test_helper) && !(header in root_header) &&
          rank[folder] <= rank["framework"]) {
        printf "%s:%s: includes \"%s\", a helper of tests/%s; helpers the tests of other folders share live in tests/support\n", file, line, header, folder
        bad = 1
        next
      }
      if (folder == "support" && path[1] == "tests") next
      if (folder == "support" || rank[folder] >= rank[rule]) {
        what = rank[folder] == rank[rule] ? "a peer" : "a folder above it"
        printf "%s:%s: %s includes \"%s\" of %s (%s)\n", file, line, rule, header, what, folder
        bad = 1
      }
    }
    END { exit bad }
  ' || status=1

if [ "$status" -ne 0 ]; then
  echo "A folder includes only its own headers and those of folders below it; the order is in scripts/layering.sh."
fi
exit "$status"
