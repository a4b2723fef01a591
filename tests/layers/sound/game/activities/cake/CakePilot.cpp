#include "game/activities/cake/CakeDecoration.h"
#include "game/frame/PilotKit.h"
