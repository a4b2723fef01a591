// The desktop test needs an X display. Without one the program runs itself
// again under xvfb-run (a virtual framebuffer X server) when that is
// installed; otherwise the desktop test skips itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("PM_GAME_TEST_UNDER_XVFB") && !listing) {
        ::setenv("PM_GAME_TEST_UNDER_XVFB", "1", 1);
        char self[4096] = {};
        if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) std::strncpy(self, argv[0], sizeof self - 1);
        std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self};
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
        std::vector<char*> cargs;
        for (auto& a : args) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        ::execvp("xvfb-run", cargs.data());
        // No xvfb-run: carry on without a display.
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
