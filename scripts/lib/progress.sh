# Shared by scripts/test and scripts/run (sourced, not run): how many jobs to
# use, and a build and a test run whose progress shows as it happens while
# the output stays short.
#
# On a terminal the build shows ninja's own status line, rewritten in place,
# and the tests one line rewritten in place. Elsewhere (a CI log, a pipe)
# both print a line at every tenth of the way. Errors, warnings and the
# output of failing tests always come through in full.

# JOBS caps the parallel compile and test jobs; all cores by default.
pm_jobs="${JOBS:-$(nproc)}"
if ! [[ "$pm_jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS (or --jobs) wants a whole number of at least 1; got \"$pm_jobs\"" >&2
  exit 2
fi

# Lines that say nothing happened, or how the tools got going: a build with
# nothing to do prints nothing at all.
pm_is_noise() {
  [[ "$1" == *"Re-checking globbed directories..." ]] || [[ "$1" == "ninja: no work to do." ]] ||
    [[ "$1" == "Internal ctest changing into directory: "* ]] || [[ "$1" == "ninja: Entering directory "* ]]
}

# pm_progress [HEADING]
# Reads "[N/M] ..." (ninja) or "N/M Test #k: ... Passed" (ctest) lines and
# other lines from stdin; shows the counted ones as progress, the rest as
# they are. HEADING comes first, and only if anything else is shown.
pm_progress() {
  local heading="${1:-}" tty=0 shown=-1 pending=0 line n m tenth
  [[ -t 1 ]] && tty=1
  while IFS= read -r line; do
    if pm_is_noise "$line"; then
      continue
    fi
    if [[ -n "$heading" ]]; then
      echo "$heading"
      heading=""
    fi
    if [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\]\  ]] ||
       [[ "$line" =~ ^\ *([0-9]+)/([0-9]+)\ +Test\ +#[0-9]+:.*\ Passed ]]; then
      n=${BASH_REMATCH[1]} m=${BASH_REMATCH[2]}
      if ((tty)); then
        printf '\r\033[K%s' "${line:0:$(( ${COLUMNS:-100} - 1 ))}"
        pending=1
      else
        tenth=$((n * 10 / m))
        if ((tenth > shown)); then
          echo "$line"
          shown=$tenth
        fi
      fi
    elif [[ "$line" =~ ^\ +Start\ +[0-9]+: ]]; then
      :  # ctest's "Start" lines: the result line follows
    else
      ((pending)) && printf '\n'
      pending=0
      echo "$line"
    fi
  done
  ((pending)) && printf '\n'
  return 0
}

# pm_build PRESET [cmake --build arguments...]
# Through pm_progress on a terminal too, which rewrites ninja's status line
# in place as ninja would, and drops the lines of a build with nothing to do.
# PM_BUILD_HEADING, when set, is said before the build's first line: a
# build with nothing to do says nothing at all.
pm_build() {
  local preset="$1"
  shift
  cmake --build --preset "$preset" -j "$pm_jobs" "$@" 2>&1 | pm_progress "${PM_BUILD_HEADING:-}"
}

# pm_ctest PRESET [ctest arguments...]
pm_ctest() {
  local preset="$1"
  shift
  ctest --test-dir "build/$preset" --output-on-failure -j "$pm_jobs" "$@" 2>&1 | pm_progress
}
