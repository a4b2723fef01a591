// The twelve activities of the level map, read from the activity registry
// (game/activities/ActivityRegistry.cpp), with the tests' overrides
// (game/core/SceneRoutes.h) in front.
#include <array>

#include "game/activities/ActivityRegistry.h"
#include "game/core/SceneRoutes.h"
#include "game/screens/LevelScreen.h"

namespace {
const LevelEntry kNoLevel{"no activity", nullptr};

const LevelEntry& registryEntry(int level) {
    // Filled on the first call and kept, so returned references stay valid. The level is not
    // checked here; callers make sure it is 1 to 12.
    static const std::array<LevelEntry, LevelScreen::kLevels> table = [] {
        std::array<LevelEntry, LevelScreen::kLevels> entries{};
        for (int k = 1; k <= LevelScreen::kLevels; ++k) {
            const ActivityRow* row = activityRow(k);
            entries[k - 1] = row ? LevelEntry{row->className, row->createScene} : kNoLevel;
        }
        return entries;
    }();
    return table[level - 1];
}
}  // namespace

LevelEntry levelEntry(int level) {
    if (level < 1 || level > LevelScreen::kLevels) return kNoLevel;
    const LevelSceneOverride standIn = levelSceneOverride(level);
    if (standIn.set) return {registryEntry(level).className, standIn.createScene};
    return registryEntry(level);
}
