// Settings fixed when the game is built (see game/core/CMakeLists.txt).
// They never change while the game runs, so any thread may read them.
#pragma once

#include <string>

struct AppSettings {
    // The AppLovin SDK key the host activity asks for through
    // "applovinIdSet". Empty in development builds. Never log it.
    static const std::string& appLovinSdkKey();
    // Slash-separated Java class path of the host activity, e.g.
    // "com/partymakeover/game/AppActivity".
    static const char* hostActivityClassPath();
};
