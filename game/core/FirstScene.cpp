// The scene the launch routine runs first. The game starts on the splash
// screen; while the navigation screens are still being built, it starts on
// the main screen if that is part of the build, and otherwise on an empty
// placeholder scene. Either stand-in says so in the log at start-up.
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameApplication.h"

#if __has_include("game/screens/SplashScreen.h")
#include "game/screens/SplashScreen.h"
engine::Scene* createFirstScene() { return SplashScreen::createScene(); }
#elif __has_include("game/screens/MainScreen.h")
#include "game/screens/MainScreen.h"
engine::Scene* createFirstScene() {
    engine::log("main", "no splash screen in this build; starting on the main screen");
    return MainScreen::createScene();
}
#else
engine::Scene* createFirstScene() {
    engine::log("main", "no navigation screen in this build; starting on an empty placeholder scene");
    return engine::Scene::create();
}
#endif
