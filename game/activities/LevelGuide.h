// What each of the twelve levels asks of the player, in one line: the
// level list of the command line's help reads it, and docs/levels.md says
// the same for readers of the tree.
#pragma once

#include <span>

struct LevelGuide {
    int level = 0;              // 1..12, the station on the level map
    const char* name = "";      // the station as a player knows it ("face spa")
    const char* whatToDo = "";  // the level's task, in the player's terms
};

// All twelve, level 1 first.
std::span<const LevelGuide> levelGuides();

// The guide of `level` (1..12), or null for any other number.
const LevelGuide* levelGuide(int level);
