// Builds without SDL2 (or with the desktop switched off) still answer the
// game executable's call for a window: they run headless.
#include <iostream>

#include "app/desktop/DesktopFrontEnd.h"

int runDesktopGame(const GameOptions& options) {
    std::cerr << "this build has no desktop window; running headless\n";
    return headless::runHeadless(options.run, std::cout, std::cerr);
}
