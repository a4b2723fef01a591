#!/usr/bin/env bash
# scripts/check-format in a scratch repository: it fails on a badly
# formatted line a change adds, passes a change whose lines are formatted
# even where the file keeps old badly formatted lines, leaves files other
# than C and C++ alone, and skips a checkout
# without the history to compare with.
# Usage: check-format-test.sh SOURCE_DIR
set -euo pipefail
unset PM_FORMAT_BASE
src="$1"
if ! command -v clang-format >/dev/null || ! git clang-format -h >/dev/null 2>&1; then
  echo "clang-format and git clang-format are missing: scripts/setup --tests installs them" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo="$work/repo"
mkdir -p "$repo/scripts"
cp "$src/.clang-format" "$repo/"
cp "$src/scripts/check-format" "$src/scripts/setup" "$repo/scripts/"
cd "$repo"
git init -q -b trunk
git config user.email test@example.invalid
git config user.name test
failures=0
expect() {  # expect STATUS WHAT: runs the check, compares its exit status
  local want="$1" what="$2" got=0
  out=$(scripts/check-format 2>&1) || got=$?
  if [[ "$got" != "$want" ]]; then
    echo "FAIL: $what: exit $got, wanted $want; it said:"
    echo "$out"
    failures=$((failures + 1))
  fi
}
printf 'int old()   {return 1;}\n\nint kept() { return 2; }\n' >a.cpp
git add -A && git commit -qm base
expect 0 "a checkout of one commit"
[[ "$out" == *"skipped"* ]] || { echo "FAIL: the one-commit checkout did not say it skipped: $out"; failures=$((failures + 1)); }

printf 'int old()   {return 1;}\n\nint kept() { return 2; }\nint added() { return 3; }\n' >a.cpp
printf '{"rows":[1,2]}\n' >manifest.json
printf 'class A {   int b;}\n' >A.java
git add -A && git commit -qm good
expect 0 "a formatted line added beside an old badly formatted one, a manifest and Java as written"

printf 'int old()   {return 1;}\n\nint kept() { return 2; }\nint added() { return 3; }\nint bad()  {  return 4;}\n' >a.cpp
git commit -qam bad
expect 1 "a badly formatted line added"
[[ "$out" == *"a.cpp"*"+int bad() { return 4; }"* ]] || { echo "FAIL: the diff does not show the fix: $out"; failures=$((failures + 1)); }

git checkout -q -b topic HEAD~1
printf 'int old()   {return 1;}\n\nint kept() {  return 2;}\nint added() { return 3; }\n' >a.cpp
expect 1 "an uncommitted badly formatted edit"
PM_FORMAT_BASE=trunk expect 1 "the same against a named base"
git checkout -q a.cpp
PM_FORMAT_BASE=no-such-ref expect 2 "a base that is not there"
((failures == 0)) && echo "check-format: all cases hold"
exit $((failures > 0))
