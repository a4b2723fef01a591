#include "game/screens/StoreLinks.h"

// The build passes the configured addresses; these defaults keep a plain
// compile of this file working.
#ifndef PM_GAME_STORE_URL
#define PM_GAME_STORE_URL "https://play.google.com/store/apps/details?id=com.partymakeover.game"
#endif
#ifndef PM_OTHER_APPS_URL
#define PM_OTHER_APPS_URL "https://play.google.com/store/apps/developer?id=Party+Makeover"
#endif
#ifndef PM_PRIVACY_POLICY_URL
#define PM_PRIVACY_POLICY_URL "https://example.com/party-makeover/privacy-policy"
#endif

const char* StoreLinks::gamePage() { return PM_GAME_STORE_URL; }
const char* StoreLinks::otherApps() { return PM_OTHER_APPS_URL; }
const char* StoreLinks::privacyPolicy() { return PM_PRIVACY_POLICY_URL; }
