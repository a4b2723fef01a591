// The scene routes of the game (game/core/SceneRoutes.h): the splash screen
// first, the loading screen behind the home button. What every front end
// that plays the game puts into its Services value.
#pragma once

#include "game/core/SceneRoutes.h"

SceneRoutes gameSceneRoutes();
