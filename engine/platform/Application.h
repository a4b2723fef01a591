// The base of the game's application object: the three moments a front end
// reports (launch, leaving the foreground, coming back) and the window size.
//
// One instance is current at a time: constructing one makes it current
// (the front end's native entry owns it), destroying it clears the slot.
// Front ends call the routines on the main thread, in the order launch
// once, then background and foreground alternating.
#pragma once

#include "engine/base/Types.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current instance, or null.
    static Application* getInstance();

    // Lays out, starts the first scene; false stops the front end.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // The window (device screen) in pixels, as the front end set it on the
    // Director's view.
    Size getWindowSize() const;
};

// The front ends' side: forwards to the current instance, if any. launch
// answers false when there is none.
bool launchApplication();
void sendApplicationToBackground();
void bringApplicationToForeground();

}  // namespace engine
