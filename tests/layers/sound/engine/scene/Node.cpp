#include "engine/base/Ref.h"
#include "tests/support/TestTextures.h"
