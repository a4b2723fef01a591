// The three web addresses of the title screen and the rating prompt. They
// are build settings (see game/screens/CMakeLists.txt): the store page of
// this game, the store page of the maker's other apps and the privacy
// policy. Fixed for the life of the process.
#pragma once

struct StoreLinks {
    static const char* gamePage();
    static const char* otherApps();
    static const char* privacyPolicy();
};
