/*
 * Holds the scene factories and the per-level overrides in function-local statics, and makes a new
 * scene on each request by calling the factory in force. For the home button a test's factory wins
 * over the route.
 */
#include "game/core/SceneRoutes.h"

#include <array>
#include <utility>

#include "engine/base/Log.h"

namespace {

constexpr int kLevels = 12;

SceneRoutes& routes() {
    static SceneRoutes r;
    return r;
}

SceneFactory& homeOverride() {
    static SceneFactory factory;
    return factory;
}

std::array<LevelSceneOverride, kLevels>& levelOverrides() {
    static std::array<LevelSceneOverride, kLevels> overrides{};
    return overrides;
}

}  // namespace

void setSceneRoutes(SceneRoutes r) { routes() = std::move(r); }

engine::Scene* createFirstScene() { return routes().first ? routes().first() : nullptr; }

void setHomeSceneFactory(SceneFactory factory) { homeOverride() = std::move(factory); }

engine::Scene* createHomeScene() {
    if (homeOverride()) return homeOverride()();
    return routes().home ? routes().home() : nullptr;
}

void overrideLevelScene(int level, engine::Scene* (*createScene)()) {
    if (level < 1 || level > kLevels) {
        engine::log("LevelScreen", "no level %d to stand a scene in for", level);
        return;
    }
    // Levels count from 1 and slots from 0, so level 12 is slot 11. A null factory stores set =
    // false, the same as no override; withdrawLevelScene stores set = true with null instead.
    levelOverrides()[level - 1] = {createScene != nullptr, createScene};
}

void withdrawLevelScene(int level) {
    if (level < 1 || level > kLevels) return;
    levelOverrides()[level - 1] = {true, nullptr};
}

void clearLevelSceneOverrides() { levelOverrides().fill({}); }

LevelSceneOverride levelSceneOverride(int level) {
    if (level < 1 || level > kLevels) return {};
    return levelOverrides()[level - 1];
}
