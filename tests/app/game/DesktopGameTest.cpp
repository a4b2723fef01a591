// The game in its desktop window: launched as the executable would, it
// reaches the title screen; the window is then resized to another shape
// (bars beside the phone), and a left click on the play button where it is
// now drawn, delivered to the window's event queue in window points like
// any mouse click, opens the level map.
#include <gtest/gtest.h>

#ifdef PM_TEST_DESKTOP
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>
#include <thread>

#include "app/desktop/DesktopFrontEnd.h"
#include "app/desktop/DesktopOverlay.h"
#include "app/desktop/DesktopWindow.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/HeadlessSession.h"
#include "app/headless/autopilot/NodeQuery.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"
#include "game/core/AdNetwork.h"

namespace {

constexpr double kTitleSettle = 4.0;           // game seconds: the title's 2.5 s input lock and entrance
constexpr double kDialogSettle = 0.5;          // game seconds between the back key and the dialog's answer
constexpr double kGiveUp = 40.0;               // game seconds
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

void pushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// Plays the desktop game with `step` posted to its main thread every 50 ms
// (at the start of a frame) and returns its exit status; steps still queued
// at the end are dropped.
int runDesktopGamePoked(const GameOptions& options, const std::function<void()>& step) {
    engine::Director* director = engine::Director::getInstance();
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
    director->reset();
    return status;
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
    const int status = runDesktopGamePoked(options, step);
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPaths({});
    std::filesystem::remove_all(dir);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(clickPhase, 2) << "the title screen never showed its play button (last scene " << lastScene << ")";
    EXPECT_TRUE(reachedMap) << "the click did not open the level map (last scene " << lastScene << ")";
}

// The trace lines both front ends write alike: every event and every log
// line except those only a front end writes about itself (the window, the
// sound device, the headless runner's own notes).
std::vector<nlohmann::json> gameEvents(const std::string& path, double until) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    std::string line;
    int firstId = -1;  // effect ids count on across sessions of one process
    while (std::getline(in, line)) {
        nlohmann::json e = nlohmann::json::parse(line);
        if (e["t"].get<double>() >= until) break;
        if (e["ev"] == "log" && (e["tag"] == "desktop" || e["tag"] == "audio" || e["tag"] == "headless")) continue;
        if (e.contains("id") && e["id"].get<int>() > 0) {
            if (firstId < 0) firstId = e["id"].get<int>();
            e["id"] = e["id"].get<int>() - firstId;
        }
        events.push_back(std::move(e));
    }
    return events;
}

void pushMotion(SDL_Window* window, engine::Vec2 point) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<int>(point.x);
    e.motion.y = static_cast<int>(point.y);
    SDL_PushEvent(&e);
}

// A desktop session played through the window's event queue: on the title
// the banner grows (H), fails and comes back (F, F), the network goes off
// (N), the back key opens the exit dialog and the player says no (N), a
// fast drag sends several moves in one frame, the back key opens the dialog
// again and a click on its NO button answers it, then a click on the play
// button opens the level map. The session's recording, replayed headless,
// writes the same trace, event for event and log line for log line, each
// at its desktop time to the millisecond (both clocks run in steps of
// 1/60 s).
TEST(DesktopGame, ARecordedSessionReplaysHeadlessToTheSameTrace) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display and no xvfb-run";
    const auto dir = std::filesystem::temp_directory_path() / ("pm-desktop-replay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    GameOptions options;
    options.run.dataDir = (dir / "desktop").string();
    options.run.tracePath = (dir / "desktop.jsonl").string();
    options.run.seed = 7;
    options.recordPath = (dir / "session.jsonl").string();
#ifdef PM_TEST_ASSET_DIR
    options.run.assetDirs = {PM_TEST_ASSET_DIR};
#endif

    engine::Director* director = engine::Director::getInstance();
    // The session's steps, one per frame at most, each when its time comes.
    enum Step { Key, DragPress, DragMoves, DragRelease, ClickNo, PlayPress, PlayRelease };
    struct Planned {
        Step step;
        SDL_Keycode key = 0;
    };
    const std::vector<Planned> plan = {{Key, SDLK_h}, {Key, SDLK_f}, {Key, SDLK_f}, {Key, SDLK_n}, {Key, SDLK_ESCAPE},
                                       {Key, SDLK_n}, {DragPress},   {DragMoves},   {DragRelease}, {Key, SDLK_ESCAPE},
                                       {ClickNo},     {PlayPress},   {PlayRelease}};
    constexpr int kMovesInOneFrame = 6;
    size_t next = 0;
    double titleSince = -1, mapSince = -1, backAt = -1;
    auto step = [&] {
        const std::string scene = headless::sceneClassName(director->getRunningScene());
        const double now = director->getTotalTime();
        if (now > kGiveUp) return pushQuit();
        if (scene == "LevelScreen") {
            if (mapSince < 0) mapSince = now;
            if (now - mapSince > 1.0) pushQuit();
            return;
        }
        if (scene != "MainScreen" || next >= plan.size()) return;
        if (titleSince < 0) titleSince = now;
        if (now - titleSince < kTitleSettle) return;
        // The exit dialog opens a frame or two after the back key; its answer
        // waits for it, however slowly the frames run (sanitizer builds).
        if (backAt >= 0 && now - backAt < kDialogSettle) return;
        backAt = -1;
        SDL_Window* window = gameWindow();
        if (!window) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const desktop::Placement placement = desktop::Placement::fit(director->getView()->getFrameSize(),
                                                                     {static_cast<float>(w), static_cast<float>(h)});
        const Planned p = plan[next];
        switch (p.step) {
            case Key:
                if (p.key == SDLK_ESCAPE) backAt = now;
                pushKey(p.key);
                break;
            // Across the top of the title, where no button is: the moves of
            // one frame, as a quick hand sends them.
            case DragPress: pushButton(SDL_MOUSEBUTTONDOWN, window, {w * 0.2f, h * 0.1f}); break;
            case DragMoves:
                for (int i = 1; i <= kMovesInOneFrame; ++i) pushMotion(window, {w * (0.2f + 0.1f * i), h * 0.1f});
                break;
            case DragRelease: pushButton(SDL_MOUSEBUTTONUP, window, {w * 0.8f, h * 0.1f}); break;
            case ClickNo: {
                const engine::Framebuffer& frame = engine::Renderer::getInstance()->framebuffer();
                const auto buttons =
                    desktop::curtainButtons(frame.getWidth(), frame.getHeight(), {"EXIT THE GAME?", "", {"YES", "NO"}});
                const float toDevice = director->getView()->getFrameSize().height / frame.getHeight();
                const desktop::OverlayButton& no = buttons.at(1);
                const engine::Vec2 point = placement.deviceToWindow(
                    {(no.x + no.width / 2.0f) * toDevice, (no.y + no.height / 2.0f) * toDevice});
                pushButton(SDL_MOUSEBUTTONDOWN, window, point);
                pushButton(SDL_MOUSEBUTTONUP, window, point);
                break;
            }
            case PlayPress:
            case PlayRelease: {
                engine::Sprite* play = headless::spriteShowing(director->getRunningScene(), "MS_Play.png");
                if (!play) return;
                const engine::Vec2 point =
                    placement.deviceToWindow(director->getView()->engineToWindow(headless::worldCentre(play)));
                pushButton(p.step == PlayPress ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, window, point);
                break;
            }
        }
        ++next;
    };
    const int status = runDesktopGamePoked(options, step);
    ASSERT_EQ(status, 0);
    ASSERT_GT(mapSince, 0) << "the click did not open the level map";

    headless::HeadlessOptions replay = options.run;
    replay.dataDir = (dir / "headless").string();
    replay.tracePath = (dir / "headless.jsonl").string();
    replay.scriptPath = options.recordPath;
    std::ostringstream out, err;
    ASSERT_EQ(headless::runHeadless(replay, out, err), 0) << err.str();
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPaths({});

    std::ifstream recording(options.recordPath);
    const std::string script((std::istreambuf_iterator<char>(recording)), std::istreambuf_iterator<char>());
    for (const char* line : {R"({"native":"bannerAdScaleGet","args":[234.0]})", R"({"native":"bannerAdScaleFaild"})",
                             R"({"network":false})", R"({"key":"back"})", R"({"exit":"no"})", R"({"frame":[{"moved")"})
        EXPECT_NE(script.find(line), std::string::npos) << line << " is not in the recording:\n" << script;
    // Both answers to the dialog, the key's and the click's, are recorded.
    size_t answers = 0;
    for (size_t at = script.find(R"({"exit":"no"})"); at != std::string::npos;
         at = script.find(R"({"exit":"no"})", at + 1))
        ++answers;
    EXPECT_EQ(answers, 2u) << script;

    // The last moments of the desktop run may not have reached the replay.
    const double until = mapSince - 0.25;
    const auto desktopEvents = gameEvents(options.run.tracePath, until);
    const auto replayEvents = gameEvents(replay.tracePath, until);
    ASSERT_GT(desktopEvents.size(), 20u);
    for (const char* text : {"banner fails", "network off", "exit cancelled"}) {
        const bool logged = std::any_of(desktopEvents.begin(), desktopEvents.end(), [&](const nlohmann::json& e) {
            return e["ev"] == "log" && e["text"].get<std::string>().find(text) != std::string::npos;
        });
        EXPECT_TRUE(logged) << "no \"" << text << "\" line in the desktop's trace";
    }
    const size_t n = std::min(desktopEvents.size(), replayEvents.size());
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(desktopEvents[i], replayEvents[i]) << "event " << i << " differs (times included)";
    EXPECT_EQ(desktopEvents.size(), replayEvents.size());
    std::filesystem::remove_all(dir);
}

// The desktop's advert curtains answer the mouse: on the title the game
// opens an AppLovin advert, whose curtain has CLOSE alone (a click where a
// Unity curtain's SKIP would be does nothing), then a Unity advert, which a
// click on SKIP skips. The curtains' buttons are found where they are drawn
// on the last frame; the recording holds both answers as the keys' would be.
TEST(DesktopGame, AdvertCurtainsAnswerClicksOnTheirButtons) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display and no xvfb-run";
    const auto dir = std::filesystem::temp_directory_path() / ("pm-desktop-adverts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    GameOptions options;
    options.run.dataDir = (dir / "data").string();
    options.run.tracePath = (dir / "trace.jsonl").string();
    options.recordPath = (dir / "session.jsonl").string();
#ifdef PM_TEST_ASSET_DIR
    options.run.assetDirs = {PM_TEST_ASSET_DIR};
#endif
    const desktop::Curtain closeOnly{"", "", {"CLOSE"}}, closeOrSkip{"", "", {"CLOSE", "SKIP"}};
    constexpr double kStepsApart = 0.1;  // game seconds

    engine::Director* director = engine::Director::getInstance();
    enum Step { OpenAppLovin, ClickBesideClose, ClickClose, OpenUnity, ClickSkip, Settle, Done };
    int next = OpenAppLovin;
    double titleSince = -1, lastStepAt = -1, strayClickAt = -1, skipClickAt = -1;
    auto click = [&](const desktop::Curtain& layout, size_t button) {
        SDL_Window* window = gameWindow();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const desktop::Placement placement = desktop::Placement::fit(director->getView()->getFrameSize(),
                                                                     {static_cast<float>(w), static_cast<float>(h)});
        const engine::Framebuffer& frame = engine::Renderer::getInstance()->framebuffer();
        const desktop::OverlayButton b =
            desktop::curtainButtons(frame.getWidth(), frame.getHeight(), layout).at(button);
        const float toDevice = director->getView()->getFrameSize().height / frame.getHeight();
        const engine::Vec2 point =
            placement.deviceToWindow({(b.x + b.width / 2.0f) * toDevice, (b.y + b.height / 2.0f) * toDevice});
        pushButton(SDL_MOUSEBUTTONDOWN, window, point);
        pushButton(SDL_MOUSEBUTTONUP, window, point);
    };
    auto step = [&] {
        const double now = director->getTotalTime();
        if (now > kGiveUp || next == Done) return pushQuit();
        if (headless::sceneClassName(director->getRunningScene()) != "MainScreen" || !gameWindow()) return;
        if (titleSince < 0) titleSince = now;
        if (now - titleSince < kTitleSettle) return;
        // Each step in a frame of its own, several frames apart, however
        // the pokes queue up on a slow machine.
        if (now - lastStepAt < kStepsApart) return;
        lastStepAt = now;
        switch (next) {
            case OpenAppLovin: AdNetwork::getInstance()->DisplayAppLovinFullAd(); break;
            case ClickBesideClose:
                strayClickAt = now;
                click(closeOrSkip, 1);
                break;
            case ClickClose: click(closeOnly, 0); break;
            case OpenUnity: AdNetwork::getInstance()->showUnityFullAd(); break;
            case ClickSkip:
                skipClickAt = now;
                click(closeOrSkip, 1);
                break;
            case Settle:
                if (now - skipClickAt < 0.5) return;
                break;
        }
        ++next;
    };
    const int status = runDesktopGamePoked(options, step);
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPaths({});
    ASSERT_EQ(status, 0);
    ASSERT_EQ(next, Done) << "the title never settled";

    // The log lines of the adverts, with their times, in order.
    std::vector<std::pair<double, std::string>> lines;
    for (const nlohmann::json& e : gameEvents(options.run.tracePath, 1e9))
        if (e["ev"] == "log" && e["tag"] == "ads" && e["text"].get<std::string>().find("banner") == std::string::npos)
            lines.emplace_back(e["t"].get<double>(), e["text"].get<std::string>());
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.second);
    const std::vector<std::string> expected = {
        "full-screen advert opened: AppLovin",
        "the host's full-screen advert closed",
        "full-screen advert opened: Unity Ads Interstitial_Android",
        "plugin reports unityAdsDidStart Interstitial_Android",
        "plugin reports unityAdsDidFinish Interstitial_Android (skipped)",
        "plugin reports unityAdsReady Interstitial_Android",
    };
    // From the first advert on (the network said it was ready at launch).
    const auto first = std::find(texts.begin(), texts.end(), expected.front());
    std::vector<std::string> seen;
    std::copy_if(first, texts.end(), std::back_inserter(seen), [&](const std::string& text) {
        return std::find(expected.begin(), expected.end(), text) != expected.end();
    });
    EXPECT_EQ(seen, expected);
    for (const auto& [t, text] : lines) {
        if (text == "the host's full-screen advert closed") {
            EXPECT_GT(t, strayClickAt + kStepsApart / 2) << "the click beside CLOSE closed the advert";
        }
    }

    std::ifstream recording(options.recordPath);
    const std::string script((std::istreambuf_iterator<char>(recording)), std::istreambuf_iterator<char>());
    for (const char* line : {R"({"native":"fulladCloseAnroid"})",
                             R"({"plugin":"unityAdsDidFinish","name":"Interstitial_Android","state":"skipped"})"})
        EXPECT_NE(script.find(line), std::string::npos) << line << " is not in the recording:\n" << script;
    std::filesystem::remove_all(dir);
}

}  // namespace
#endif
