#!/usr/bin/env bash
# The game installed with `cmake --install` into a fresh folder runs level 1
# of the autopilot from elsewhere, and the installed binary names neither
# the build's nor the sources' folder.
# Usage: installed_game.sh BUILD_DIR SOURCE_DIR [check-paths|skip-path-check]
set -euo pipefail
build="$1" sources="$2" paths="${3:-check-paths}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/bin/party_makeover"
for folder in "$build" "$sources"; do
  [[ "$paths" == skip-path-check ]] && break
  if grep -qF "$folder" "$game"; then
    echo "the installed game holds the path $folder:" >&2
    strings "$game" | grep -F "$folder" | head -n 3 >&2
    exit 1
  fi
done
# From /: the game finds the assets installed beside it (the build tree's
# relative place, ../../assets/files from the prefix's bin, is not there).
cd /
"$game" --headless --autopilot 1 --data "$prefix/data"
