#!/usr/bin/env bash
# The game installed with `cmake --install` into a fresh folder, or its
# build copied to another folder, runs level 1 of the autopilot from
# elsewhere, and the binary names neither the build's nor the sources'
# folder.
# Usage: installed_game.sh install|moved BUILD_DIR SOURCE_DIR [check-paths|skip-path-check]
set -euo pipefail
how="$1" build="$2" sources="$3" paths="${4:-check-paths}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
case "$how" in
  install)
    cmake --install "$build" --prefix "$prefix" >/dev/null
    game="$prefix/bin/party_makeover" ;;
  moved)
    # The build tree's layout, somewhere else: the game and the generated
    # assets, found from the game's own folder.
    mkdir -p "$prefix/app/game" "$prefix/assets"
    cp "$build/app/game/party_makeover" "$prefix/app/game/"
    cp -r "$build/assets/files" "$prefix/assets/"
    game="$prefix/app/game/party_makeover" ;;
  *) echo "installed_game.sh: install or moved, not $how" >&2; exit 2 ;;
esac
for folder in "$build" "$sources"; do
  [[ "$paths" == skip-path-check ]] && break
  if grep -qF "$folder" "$game"; then
    echo "the game holds the path $folder:" >&2
    strings "$game" | grep -F "$folder" | head -n 3 >&2
    exit 1
  fi
done
# From /: the game finds its assets from its own folder (the build tree's
# relative place, ../../assets/files from an installed bin, is not there).
cd /
"$game" --headless --autopilot 1 --data "$prefix/data"
