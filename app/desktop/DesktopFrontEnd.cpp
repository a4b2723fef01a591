#include "app/desktop/DesktopFrontEnd.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

#include "app/desktop/DesktopOverlay.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/SessionRecorder.h"
#include "app/desktop/SystemBrowser.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/Trace.h"
#include "app/headless/TracingServices.h"
#include "app/standins/AdvertLog.h"
#include "app/standins/DesktopAdSimulation.h"
#include "app/standins/DesktopHost.h"
#include "app/standins/RecordingAnalytics.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Url.h"
#include "engine/render/PictureSaver.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/core/AdPlugins.h"
#include "game/core/GameApplication.h"
#include "game/core/GameRandom.h"
#include "game/core/HostActivity.h"
#include "game/core/Services.h"
#include "game/screens/GameScenes.h"

namespace {

constexpr float kBannerHeights[] = {150, 234, 300};  // device pixels
// The game's clock advances in whole steps of 1/60 s, the headless runner's
// frame, so that a recording replays on the same frame boundaries; as many
// steps run between two pictures as the wall clock asks for.
constexpr double kStep = 1.0 / 60;   // seconds
constexpr int kMostStepsAtOnce = 6;  // a stall does not jump the game more than 0.1 s ahead

bool isYes(SDL_Keycode k) { return k == SDLK_y || k == SDLK_RETURN || k == SDLK_KP_ENTER; }
bool isNo(SDL_Keycode k) { return k == SDLK_n || k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK; }

// Everything the desktop puts in place of the phone for one run, and takes
// away again when the run ends. With a trace, every host, plugin and
// analytics call is traced on its way, as the headless runner traces them.
struct DesktopServices {
    std::shared_ptr<DesktopHost> host = std::make_shared<DesktopHost>();
    std::unique_ptr<DesktopAdSimulation> ads;
    std::unique_ptr<ServicesInstall> installed;

    DesktopServices(const GameOptions& options, float bannerHeight, headless::Trace* trace) {
        ads = std::make_unique<DesktopAdSimulation>(host, bannerHeight);
        Services s;
        s.scenes = gameSceneRoutes();
        s.assetDirs =
            options.run.assetDirs.empty() ? engine::FileUtils::getInstance()->getSearchPaths() : options.run.assetDirs;
        s.writableDir = options.run.dataDir;
        s.seed = options.run.seed;
        s.pictures = engine::TextureCache::getInstance();
        s.audio = engine::SdlAudioBackend::create();
        s.addresses = [](const std::string& address) { desktop::openInSystemBrowser(address); };
        std::shared_ptr<Analytics> analytics = JsonLinesAnalytics::inWritableDirectory();
        if (trace) {
            s.host = std::make_shared<headless::TracingHost>(ads->host(), *trace);
            s.adMob = std::make_shared<headless::TracingAdMob>(ads->adMob(), *trace);
            s.unityAds = std::make_shared<headless::TracingUnityAds>(ads->unityAds(), *trace);
            s.analytics = std::make_shared<headless::TracingAnalytics>(analytics, *trace);
        } else {
            s.host = ads->host();
            s.adMob = ads->adMob();
            s.unityAds = ads->unityAds();
            s.analytics = analytics;
        }
        installed = std::make_unique<ServicesInstall>(std::move(s));
    }
};

}  // namespace

std::optional<desktop::Curtain> curtainFor(const std::optional<DesktopAdSimulation::FullScreenAd>& advert,
                                           bool exitDialogOpen) {
    if (advert) {
        // Only a Unity advert can be skipped.
        const bool skippable = advert->network == DesktopAdSimulation::Network::UnityAds;
        return desktop::Curtain{
            std::string(DesktopAdSimulation::networkName(advert->network)) + " ADVERT",
            skippable ? "ANY KEY: CLOSE   S: SKIP" : "ANY KEY: CLOSE",
            skippable ? std::vector<std::string>{"CLOSE", "SKIP"} : std::vector<std::string>{"CLOSE"}};
    }
    if (exitDialogOpen) return desktop::Curtain{"EXIT THE GAME?", "Y: YES   N: NO", {"YES", "NO"}};
    return std::nullopt;
}

int runDesktopGame(const GameOptions& options) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.run.assetDirs.empty()) files->setSearchPaths(options.run.assetDirs);
    files->setWritablePath(options.run.dataDir);
    engine::UserDefault::getInstance()->reloadFromDisk();

    desktop::WindowConfig config;
    config.device = options.run.device;
    auto window = desktop::DesktopWindow::open(config);
    if (!window) {
        std::cerr << "no window could be opened; running headless\n";
        return headless::runHeadless(options.run, std::cout, std::cerr);
    }

    engine::Director* director = engine::Director::getInstance();

    std::unique_ptr<headless::Trace> trace;
    if (!options.run.tracePath.empty()) {
        trace = std::make_unique<headless::Trace>(options.run.tracePath);
        if (!trace->ok()) {
            std::cerr << "cannot open the trace " << options.run.tracePath << " for appending\n";
            return headless::kExitFailed;
        }
    }
    std::optional<desktop::SessionRecorder> recorder;
    if (!options.recordPath.empty()) {
        recorder.emplace(options.recordPath);
        if (!recorder->ok()) {
            std::cerr << "cannot write the recording " << options.recordPath << "\n";
            return headless::kExitFailed;
        }
    }

    size_t bannerIndex = 0;
    DesktopServices services(options, kBannerHeights[bannerIndex], trace.get());
    director->getView()->setFrameSize(config.device.width, config.device.height);
    bool running = true;
    services.host->setCloseGame([&running] { running = false; });
    services.host->setExitPrompt([] {});  // drawn below while exitDialogOpen()
    if (trace) {
        trace->setTime(0);
        trace->installEngineHooks();
    }

    const double launchTime = director->getTotalTime();
    auto gameTime = [&] { return director->getTotalTime() - launchTime; };

    // What the advert simulation reports while a frame runs reaches the
    // game in the next frame: it is logged and recorded once the frame is
    // over, with that frame's time. Reports between frames (a key, a click)
    // reach the coming frame and are logged and recorded at once. A replay
    // logs each report when it plays it, so both traces agree.
    bool inFrame = false;
    std::vector<DesktopAdSimulation::Report> reportsThisFrame;
    auto reached = [&](const DesktopAdSimulation::Report& r) {
        logReportToGame(r.native, r.args, r.event, r.name, r.state);
        if (!recorder) return;
        if (r.native.empty()) {
            recorder->plugin(gameTime(), r.event, r.name, r.state);
        } else {
            recorder->native(gameTime(), r.native, r.args);
        }
    };
    services.ads->setReportObserver([&](const DesktopAdSimulation::Report& r) {
        if (inFrame) {
            reportsThisFrame.push_back(r);
        } else {
            reached(r);
        }
    });

    GameApplication* app = installApplication();
    if (!app || !app->launch()) {
        std::cerr << "the game's launch routine failed\n";
        destroyApplication();
        return headless::kExitFailed;
    }

    DesktopAdSimulation& ads = *services.ads;
    bool minimised = false;
    desktop::WindowHooks hooks;
    hooks.background = [&] {
        minimised = true;
        if (recorder) recorder->appVisibility(gameTime(), true);
        if (GameApplication* a = currentApplication()) a->enterBackground();
    };
    hooks.foreground = [&] {
        minimised = false;
        if (recorder) recorder->appVisibility(gameTime(), false);
        if (GameApplication* a = currentApplication()) a->enterForeground();
    };
    auto curtain = [&] { return curtainFor(ads.fullScreenAd(), services.host->exitDialogOpen()); };
    // The player's answer to the exit dialog, by key or by click.
    auto answerExit = [&](bool quit) {
        if (recorder) recorder->exitAnswer(gameTime(), quit);
        if (quit) {
            services.host->confirmExit();
        } else {
            services.host->cancelExit();
        }
    };
    // The size of the last picture drawn: the buttons sit where it showed them.
    int frameWidth = 0, frameHeight = 0;
    hooks.press = [&](engine::Vec2 devicePixel) {
        const auto shown = curtain();
        if (!shown) return false;
        const float toFrame = frameHeight > 0 ? frameHeight / config.device.height : 1.0f;
        const int px = static_cast<int>(devicePixel.x * toFrame), py = static_cast<int>(devicePixel.y * toFrame);
        std::string pressed;
        for (const desktop::OverlayButton& b : desktop::curtainButtons(frameWidth, frameHeight, *shown))
            if (b.contains(px, py)) pressed = b.label;
        if (pressed == "YES" || pressed == "NO") answerExit(pressed == "YES");
        if (pressed == "CLOSE" || pressed == "SKIP") ads.closeFullScreenAd(pressed == "SKIP");
        return true;  // the curtain covers the game: a click beside its buttons does nothing
    };
    hooks.key = [&](SDL_Keycode key) {
        if (ads.fullScreenAd()) return ads.closeFullScreenAd(key == SDLK_s);
        if (services.host->exitDialogOpen()) {
            if (isYes(key) || isNo(key)) answerExit(isYes(key));
            return true;
        }
        switch (key) {
            case SDLK_n:
                services.host->switchNetwork(!services.host->networkConnected());
                if (recorder) recorder->network(gameTime(), services.host->networkConnected());
                return true;
            case SDLK_h:
                bannerIndex = (bannerIndex + 1) % std::size(kBannerHeights);
                ads.setBannerHeightPixels(kBannerHeights[bannerIndex]);
                return true;
            case SDLK_f: ads.toggleBannerFailure(); return true;
            case SDLK_m: SDL_MinimizeWindow(window->sdlWindow()); return true;
            default:  // the window sends the back key, and says when it is released
                return false;
        }
    };
    if (recorder) {
        hooks.touched = [&](engine::TouchPhase phase, engine::Vec2 p) { recorder->touch(gameTime(), phase, p); };
        hooks.backKey = [&] { recorder->backKey(gameTime()); };
    }

    uint64_t previous = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double owed = 0;  // seconds of wall time the game's clock has not caught up with
    while (running && window->pumpEvents(hooks)) {
        const uint64_t now = SDL_GetPerformanceCounter();
        owed = std::min(owed + (now - previous) / frequency, kMostStepsAtOnce * kStep);
        previous = now;
        // The events pumped above reach the game in the first step.
        for (; owed >= kStep && running; owed -= kStep) {
            inFrame = true;
            director->mainLoop(static_cast<float>(kStep));
            inFrame = false;
            if (trace) {
                trace->setTime(gameTime());
                trace->noteVolumes();
            }
            for (const auto& r : reportsThisFrame) reached(r);
            reportsThisFrame.clear();
        }
        if (minimised) {
            SDL_Delay(50);  // nothing to show; the game's loop is stopped
            continue;
        }

        engine::Framebuffer& frame = engine::Renderer::getInstance()->renderScene(director->getRunningScene());
        desktop::FrameRef ref{frame.view().pixels, frame.getWidth(), frame.getHeight()};
        frameWidth = ref.width;
        frameHeight = ref.height;
        const float toFrame = frame.getHeight() / config.device.height;
        if (ads.bannerVisible())
            desktop::drawBanner(ref, static_cast<int>(ads.bannerHeightPixels() * toFrame + 0.5f), "BANNER ADVERT");
        if (auto shown = curtain()) desktop::drawCurtain(ref, *shown);
        window->present(ref.rgba, ref.width, ref.height);
    }

    // Picture files the game is still writing are finished before the window
    // closes; a save still waiting for its frame would otherwise be lost.
    engine::PictureSaver::getInstance()->waitForAll();
    if (recorder) recorder->finish(gameTime());
    if (trace) trace->removeEngineHooks();
    return recorder && recorder->writeFailed() ? headless::kExitFailed : headless::kExitOk;
}
