// The scene the launch routine runs first: the splash screen.
#include "engine/scene/Scene.h"
#include "game/core/GameApplication.h"
#include "game/screens/SplashScreen.h"

engine::Scene* createFirstScene() { return SplashScreen::createScene(); }
