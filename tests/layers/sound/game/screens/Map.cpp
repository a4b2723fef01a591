#include "game/activities/ActivityRegistry.h"
#include "game/core/SharedState.h"
#include "game/frame/ActivityLayer.h"
#include "engine/Engine.h"
