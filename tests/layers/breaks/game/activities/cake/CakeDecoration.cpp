#include "game/activities/cake/CakePilot.h"
