#!/usr/bin/env bash
# A test program must not touch the saved game of whoever runs the tests:
# every case of PROGRAM runs alone, as ctest runs it, with HOME pointed at a
# fresh directory (and no XDG_DATA_HOME), and that directory must stay
# empty. Names each case that left something there.
# Usage: leaves_home_alone.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

cases=$("$program" --gtest_list_tests | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
if [[ -z "$cases" ]]; then
  echo "no test cases listed by $program" >&2
  exit 1
fi
failures=0
count=0
for name in $cases; do
  home="$work/home-$count"
  mkdir "$home"
  count=$((count + 1))
  if ! env -u XDG_DATA_HOME HOME="$home" "$program" --gtest_filter="$name" >"$work/out" 2>&1; then
    echo "$name failed:" >&2
    tail -20 "$work/out" >&2
    failures=$((failures + 1))
  fi
  left=$(cd "$home" && find . -mindepth 1 | sort)
  if [[ -n "$left" ]]; then
    printf '%s left under HOME:\n%s\n' "$name" "$left" >&2
    failures=$((failures + 1))
  fi
done
echo "$count case(s) run alone with a fresh HOME, $failures problem(s)"
[[ $failures -eq 0 ]]
