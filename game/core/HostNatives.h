// The natives the host activity calls into the library. They arrive on any
// thread, so each entry point only posts its work to the Director's
// main-thread queue and returns; the work runs at the start of the next
// frame (never while the frame loop is stopped in the background) and then
// calls the handler installed for that native.
//
// The handlers are the game's side of each native. The two sound natives
// go to NativeBridge by default; the advert natives belong to the ad
// coordinator, which installs their handlers when it is created (during
// launch). A native whose handler is empty when its work runs is logged
// once and dropped.
#pragma once

#include <functional>
#include <string>

class HostNatives {
public:
    struct Handlers {
        std::function<void()> soundOn;            // "soundOn"
        std::function<void()> soundOff;           // "soundOff"
        std::function<void()> fullAdClosed;       // "fulladCloseAnroid"
        std::function<void(float)> bannerHeight;  // "bannerAdScaleGet", height in pixels
        std::function<void()> bannerFailed;       // "bannerAdScaleFaild"
        std::function<void()> bannerNotShown;     // "bannerAdNotShow"
    };

    // Main thread only: read when posted work runs, changed during launch.
    static Handlers& handlers();
    // Back to the default handlers (tests; a process restart).
    static void resetHandlers();

    // Entry points, safe on any thread.
    static void soundOn();
    static void soundOff();
    static void fulladCloseAnroid();
    static void bannerAdScaleGet(float height);
    static void bannerAdScaleFaild();
    static void bannerAdNotShow();
    // Answers at once: the key is an immutable build setting.
    static const std::string& applovinIdSet();
};
