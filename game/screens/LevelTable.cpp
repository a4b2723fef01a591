// The twelve activities of the level map, read from the activity registry
// (game/activities/ActivityRegistry.cpp). A level whose activity is not
// built yet keeps its class name, so its station only logs it.
#include <array>

#include "game/activities/ActivityRegistry.h"
#include "game/screens/LevelScreen.h"

namespace {
// Stands in for levels out of range and for levels without a registry row, so callers get a valid
// reference and need test only createScene.
const LevelEntry kNoLevel{"no activity", nullptr};
LevelEntry gOverrides[LevelScreen::kLevels] = {};
// Needed beside gOverrides because a null factory there already means that no override is set.
bool gWithdrawn[LevelScreen::kLevels] = {};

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

const LevelEntry& levelEntry(int level) {
    if (level < 1 || level > LevelScreen::kLevels) return kNoLevel;
    // A withdrawn level yields its override slot, which holds the class name and a null factory.
    if (gWithdrawn[level - 1] || gOverrides[level - 1].createScene) return gOverrides[level - 1];
    return registryEntry(level);
}

void overrideLevelScene(int level, engine::Scene* (*createScene)()) {
    if (level < 1 || level > LevelScreen::kLevels) {
        engine::log("LevelScreen", "no level %d to stand a scene in for", level);
        return;
    }
    // Keeps the real class name for the log. A null createScene leaves the slot inactive, so
    // levelEntry falls back to the registry.
    gOverrides[level - 1] = {registryEntry(level).className, createScene};
    gWithdrawn[level - 1] = false;
}

void withdrawLevelScene(int level) {
    if (level < 1 || level > LevelScreen::kLevels) return;
    gOverrides[level - 1] = {registryEntry(level).className, nullptr};
    gWithdrawn[level - 1] = true;
}

void clearLevelSceneOverrides() {
    for (LevelEntry& e : gOverrides) e = {};
    for (bool& w : gWithdrawn) w = false;
}
