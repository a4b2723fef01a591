// Window tests need an X display. Without one, a test program runs itself
// again under xvfb-run (a virtual framebuffer X server) when that is
// installed; otherwise it carries on without a display and its window
// tests skip themselves.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace pmtest {

// Does not return when xvfb-run starts. `guard` is the environment variable
// that marks the second run, so it never relaunches twice; listing the
// tests needs no display.
inline void relaunchUnderXvfbWithoutDisplay(int argc, char** argv, const char* guard) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    const char* display = std::getenv("DISPLAY");
    if ((display && *display) || std::getenv(guard) || listing) return;
    ::setenv(guard, "1", 1);
    // The program's own path now: under xvfb-run "/proc/self/exe" would name its shell.
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) std::strncpy(self, argv[0], sizeof self - 1);
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self};
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    ::execvp("xvfb-run", cargs.data());
}

}  // namespace pmtest
