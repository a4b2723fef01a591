#include "game/screens/GameScenes.h"

#include "game/screens/LoadingScreen.h"
#include "game/screens/SplashScreen.h"

SceneRoutes gameSceneRoutes() {
    // The home button leads through the loading screen, which then opens
    // the level map.
    return {&SplashScreen::createScene, &LoadingScreen::createScene};
}
