#include "game/frame/HomeScene.h"

#include "game/core/GameApplication.h"

namespace {
SceneFactory& homeFactory() {
    static SceneFactory factory;
    return factory;
}
}  // namespace

void setHomeSceneFactory(SceneFactory factory) { homeFactory() = std::move(factory); }

engine::Scene* createHomeScene() {
    if (homeFactory()) return homeFactory()();
    return createFirstScene();
}
