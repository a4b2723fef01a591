// The game in its desktop window: launched as the executable would, it
// reaches the title screen; the window is then resized to another shape
// (bars beside the phone), and a left click on the play button where it is
// now drawn, delivered to the window's event queue in window points like
// any mouse click, opens the level map.
#include <gtest/gtest.h>

#ifdef PM_TEST_DESKTOP
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/desktop/DesktopFrontEnd.h"
#include "app/desktop/DesktopWindow.h"
#include "app/headless/HeadlessSession.h"
#include "app/headless/autopilot/NodeQuery.h"
#include "engine/Engine.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr double kTitleSettle = 4.0;  // game seconds: the title's 2.5 s input lock and entrance
constexpr double kGiveUp = 40.0;      // game seconds
const std::pair<int, int> kResized{700, 500};  // window points: wider than the phone

SDL_Window* gameWindow() {
    for (Uint32 id = 1; id < 32; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

void pushButton(Uint32 type, SDL_Window* window, engine::Vec2 point) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(point.x);
    e.button.y = static_cast<int>(point.y);
    SDL_PushEvent(&e);
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

TEST(DesktopGame, AClickOnThePlayButtonReachesTheLevelMap) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display and no xvfb-run";
    const auto dir = std::filesystem::temp_directory_path() / ("pm-desktop-game-" + std::to_string(::getpid()));
    GameOptions options;
    options.run.dataDir = dir.string();
#ifdef PM_TEST_ASSET_DIR
    options.run.assetDirs = {PM_TEST_ASSET_DIR};
#endif

    // Runs on the main thread, at the start of a frame, posted by the poker.
    engine::Director* director = engine::Director::getInstance();
    double titleSince = -1;
    int clickPhase = 0;  // 0 waiting, 1 pressed, 2 released
    bool reachedMap = false;
    std::string lastScene;
    auto step = [&] {
        lastScene = headless::sceneClassName(director->getRunningScene());
        const double now = director->getTotalTime();
        if (lastScene == "LevelScreen" && clickPhase == 2) {
            reachedMap = true;
            pushQuit();
            return;
        }
        if (now > kGiveUp) {
            pushQuit();
            return;
        }
        if (lastScene != "MainScreen") return;
        if (titleSince < 0) titleSince = now;
        SDL_Window* window = gameWindow();
        engine::Sprite* play = headless::spriteShowing(director->getRunningScene(), "MS_Play.png");
        if (!window || !play || now - titleSince < kTitleSettle) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (clickPhase == 0 && w != kResized.first) {
            SDL_SetWindowSize(window, kResized.first, kResized.second);
            return;  // the click comes once the window has its new size
        }
        if (h != kResized.second) return;
        const engine::Size device = director->getView()->getFrameSize();
        const desktop::Placement placement =
            desktop::Placement::fit(device, {static_cast<float>(w), static_cast<float>(h)});
        const engine::Vec2 point =
            placement.deviceToWindow(director->getView()->engineToWindow(headless::worldCentre(play)));
        if (clickPhase == 0) {
            pushButton(SDL_MOUSEBUTTONDOWN, window, point);
            clickPhase = 1;
        } else if (clickPhase == 1) {
            pushButton(SDL_MOUSEBUTTONUP, window, point);
            clickPhase = 2;
        }
    };
    std::atomic<bool> done{false};
    std::thread poker([&] {
        while (!done) {
            director->postToMainThread(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const int status = runDesktopGame(options);
    done = true;
    poker.join();
    director->reset();  // drops any step still queued
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPaths({});
    std::filesystem::remove_all(dir);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(clickPhase, 2) << "the title screen never showed its play button (last scene " << lastScene << ")";
    EXPECT_TRUE(reachedMap) << "the click did not open the level map (last scene " << lastScene << ")";
}

}  // namespace
#endif
