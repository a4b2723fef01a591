// The twelve activities of the game, one row per level, in level order.
// The rows themselves (ActivityRow, game/frame/ActivityRow.h) say which
// class a level opens, its analytics id, its sparkle sound, whether it sets
// WhichLevel and how to create its scene. The level map, the skeleton and
// the scene analytics read them here; the pilots have rows of their own
// (ActivityPilots.h).
#pragma once

#include <span>

#include "game/frame/ActivityRow.h"

// All twelve rows, level 1 first.
std::span<const ActivityRow> activityRows();

// The row of `level` (1..12), or null for any other number.
const ActivityRow* activityRow(int level);
