#include "game/frame/HomeScene.h"

#include "game/screens/LoadingScreen.h"

namespace {
SceneFactory& homeFactory() {
    static SceneFactory factory;
    return factory;
}
}  // namespace

void setHomeSceneFactory(SceneFactory factory) { homeFactory() = std::move(factory); }

// The overlay panel's home button leads through the loading screen, which
// then opens the level map.
engine::Scene* createHomeScene() {
    if (homeFactory()) return homeFactory()();
    return LoadingScreen::createScene();
}
