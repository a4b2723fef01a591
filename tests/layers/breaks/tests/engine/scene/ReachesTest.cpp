#include "app/headless/Trace.h"
#include "engine/scene/Node.h"
