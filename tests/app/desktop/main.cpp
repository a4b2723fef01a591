// Window tests need an X display. Without one, the program runs itself again
// under xvfb-run (a virtual framebuffer X server) when that is installed;
// otherwise the window tests skip themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool listingOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

}  // namespace

// SDL's start-up leaves a few allocations of the system's D-Bus library
// behind on purpose; leaks in our code are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n";
}

int main(int argc, char** argv) {
    // SDL's software renderer: the same pixels everywhere, and no GL driver
    // loaded and unloaded behind the sanitizers' back.
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("PM_UNDER_XVFB") && !listingOnly(argc, argv)) {
        ::setenv("PM_UNDER_XVFB", "1", 1);
        // The program's own path: "/proc/self/exe" would name xvfb-run's shell.
        char self[4096] = {};
        if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) std::strncpy(self, argv[0], sizeof self - 1);
        std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self};
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
        std::vector<char*> cargs;
        for (auto& a : args) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        ::execvp("xvfb-run", cargs.data());
        // No xvfb-run: go on without a display.
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
