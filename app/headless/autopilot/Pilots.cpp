// The level pilots of this build. Each activity's pilot lives beside the
// autopilot (or with its activity) and is listed here once it exists.
#include "app/headless/autopilot/LevelPilot.h"

#if __has_include("app/headless/autopilot/SpaPilot.h")
#include "app/headless/autopilot/SpaPilot.h"
#define PM_HAVE_SPA_PILOT 1
#elif __has_include("game/activities/pilots/SpaPilot.h")
#include "game/activities/pilots/SpaPilot.h"
#define PM_HAVE_SPA_PILOT 1
#endif

namespace headless {

std::vector<std::unique_ptr<LevelPilot>> builtLevelPilots() {
    std::vector<std::unique_ptr<LevelPilot>> pilots;
#ifdef PM_HAVE_SPA_PILOT
    pilots.push_back(makeSpaPilot());
#endif
    return pilots;
}

}  // namespace headless
