#include "game/activities/cake/CakeDecoration.h"
#include "game/screens/LevelScreen.h"
