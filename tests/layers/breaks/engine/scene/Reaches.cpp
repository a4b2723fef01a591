#include "engine/base/Ref.h"
#include "game/core/SharedState.h"
