// The game: a phone-shaped desktop window where there is a display,
// otherwise (or with --headless) the headless runner.
#include <iostream>

#include "app/game/GameOptions.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/render/Renderer.h"

#ifdef PM_HAVE_DESKTOP
#include "app/desktop/DesktopFrontEnd.h"
#endif

int main(int argc, char** argv) {
    GameOptions options;
#ifdef PM_DEFAULT_ASSET_DIR
    options.run.assetDirs = {PM_DEFAULT_ASSET_DIR};
#endif
    if (auto status = parseGameOptions(argc, argv, options, std::cout, std::cerr)) return *status;
    engine::Renderer::getInstance()->setDrawThreads(drawThreadsFor(options));
    if (!options.headless) {
#ifdef PM_HAVE_DESKTOP
        return runDesktopGame(options);
#else
        std::cerr << "no desktop front end in this build; running headless\n";
#endif
    }
    return headless::runHeadless(options.run, std::cout, std::cerr);
}
