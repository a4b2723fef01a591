#!/usr/bin/env bash
# scripts/run and scripts/test show a build through pm_progress: a build
# with nothing to do prints nothing (not even the heading), the tools' own
# chatter never shows, and a real build shows its heading, its progress and
# its errors whole.
# Usage: quiet_scripts.sh SOURCE_DIR
set -euo pipefail
source "$1/scripts/lib/progress.sh"
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [[ "$2" != "$3" ]]; then
    printf '%s:\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3" >&2
    failures=$((failures + 1))
  fi
}

nothing_to_do=$'[0/2] Re-checking globbed directories...\nninja: no work to do.'
check "a build with nothing to do" "" "$(pm_progress "test: building" <<<"$nothing_to_do")"

check "ctest changing directory" "Test project /b" \
  "$(pm_progress <<<$'Internal ctest changing into directory: /b\nTest project /b')"

build=$'[0/3] Re-checking globbed directories...\n[1/3] Building CXX object a.o
src/a.cpp:3:1: error: expected \';\'\n[2/3] Building CXX object b.o\n[3/3] Linking CXX executable game
ninja: build stopped: subcommand failed.'
expected=$'test: building\n[1/3] Building CXX object a.o\nsrc/a.cpp:3:1: error: expected \';\'
[2/3] Building CXX object b.o\n[3/3] Linking CXX executable game\nninja: build stopped: subcommand failed.'
check "a build that fails" "$expected" "$(pm_progress "test: building" <<<"$build")"

# Off a terminal, progress lines come once per tenth of the way.
tests=""
for i in $(seq 1 40); do tests+=$(printf '%3d/40 Test #%d: T.%d ....   Passed    0.01 sec' "$i" "$i" "$i")$'\n'; done
shown=$(pm_progress <<<"${tests%$'\n'}" | wc -l)
check "test progress lines off a terminal" 11 "$shown"

exit $((failures > 0))
