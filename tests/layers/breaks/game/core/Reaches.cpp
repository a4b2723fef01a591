#include "game/core/Services.h"
#include "game/screens/LevelScreen.h"
#include "app/headless/Trace.h"
