// The desktop test needs an X display: without one the program runs itself
// again under xvfb-run when that is installed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/XvfbRelaunch.h"

// SDL's start-up leaves a few allocations of the system's D-Bus and X
// libraries behind on purpose; leaks in our code are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n";
}

int main(int argc, char** argv) {
    // SDL's software renderer: no GL driver loaded and unloaded behind the
    // sanitizers' back.
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    // No sound card here: SDL's silent audio device, so no sound-server
    // plugins are loaded and unloaded either.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef PM_TEST_DESKTOP
    // Only the desktop window needs X (and a cross-built program cannot be
    // started by xvfb-run anyway).
    pmtest::relaunchUnderXvfbWithoutDisplay(argc, argv, "PM_GAME_TEST_UNDER_XVFB");
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
