#include "game/core/Services.h"
#include "game/screens/LevelScreen.h"
