#include "app/desktop/DesktopFrontEnd.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

#include "app/desktop/DesktopOverlay.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/SystemBrowser.h"
#include "app/desktop/TouchRecorder.h"
#include "app/headless/HeadlessRunner.h"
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
#include "app/standins/RecordingAnalytics.h"
#include "app/standins/DesktopAdSimulation.h"
#include "app/standins/DesktopHost.h"
#include "game/core/GameApplication.h"
#include "game/core/GameRandom.h"
#include "game/core/HostActivity.h"

namespace {

constexpr const char* kTag = "desktop";
constexpr float kBannerHeights[] = {150, 234, 300};  // device pixels
constexpr double kLongestFrame = 0.1;                 // seconds: a stall does not jump the game ahead

bool isYes(SDL_Keycode k) {
    return k == SDLK_y || k == SDLK_RETURN || k == SDLK_KP_ENTER;
}
bool isNo(SDL_Keycode k) {
    return k == SDLK_n || k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
}

// Everything the desktop puts in place of the phone for one run, and takes
// away again when the run ends.
struct DesktopServices {
    std::shared_ptr<DesktopHost> host = std::make_shared<DesktopHost>();
    std::unique_ptr<DesktopAdSimulation> ads;

    explicit DesktopServices(float bannerHeight) {
        ads = std::make_unique<DesktopAdSimulation>(host, bannerHeight);
        ads->install();
        setCurrentAnalytics(JsonLinesAnalytics::inWritableDirectory());
        engine::AudioEngine::setBackend(engine::SdlAudioBackend::create());
        engine::setUrlOpener([](const std::string& address) { desktop::openInSystemBrowser(address); });
    }
    ~DesktopServices() {
        engine::setUrlOpener(nullptr);
        engine::AudioEngine::end();
        setCurrentAnalytics(nullptr);
        setCurrentAdMob(nullptr);
        setCurrentUnityAds(nullptr);
        setCurrentHost(nullptr);
    }
};

}  // namespace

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

    engine::TextureCache::install();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->getView()->setFrameSize(config.device.width, config.device.height);
    seedGameRandom(options.run.seed);

    size_t bannerIndex = 0;
    DesktopServices services(kBannerHeights[bannerIndex]);
    bool running = true;
    services.host->setCloseGame([&running] { running = false; });
    services.host->setExitPrompt([] {});  // drawn below while exitDialogOpen()

    std::optional<desktop::TouchRecorder> recorder;
    if (!options.recordPath.empty()) {
        recorder.emplace(options.recordPath);
        if (!recorder->ok()) {
            std::cerr << "cannot write the recording " << options.recordPath << "\n";
            return headless::kExitFailed;
        }
    }

    GameApplication* app = installApplication();
    if (!app || !app->launch()) {
        std::cerr << "the game's launch routine failed\n";
        destroyApplication();
        return headless::kExitFailed;
    }
    const double launchTime = director->getTotalTime();
    auto gameTime = [&] { return director->getTotalTime() - launchTime; };

    DesktopAdSimulation& ads = *services.ads;
    bool minimised = false;
    desktop::WindowHooks hooks;
    hooks.background = [&] {
        minimised = true;
        if (GameApplication* a = currentApplication()) a->enterBackground();
    };
    hooks.foreground = [&] {
        minimised = false;
        if (GameApplication* a = currentApplication()) a->enterForeground();
    };
    hooks.press = [&] {
        if (ads.fullScreenAd()) return ads.closeFullScreenAd();
        return services.host->exitDialogOpen();  // the prompt takes no clicks
    };
    hooks.key = [&](SDL_Keycode key) {
        if (ads.fullScreenAd()) return ads.closeFullScreenAd(key == SDLK_s);
        if (services.host->exitDialogOpen()) {
            if (isYes(key)) services.host->confirmExit();
            if (isNo(key)) services.host->cancelExit();
            return true;
        }
        switch (key) {
            case SDLK_n:
                services.host->setNetworkConnected(!services.host->networkConnected());
                engine::log(kTag, "network %s", services.host->networkConnected() ? "on" : "off");
                return true;
            case SDLK_h:
                bannerIndex = (bannerIndex + 1) % std::size(kBannerHeights);
                ads.setBannerHeightPixels(kBannerHeights[bannerIndex]);
                return true;
            case SDLK_f:
                ads.toggleBannerFailure();
                return true;
            case SDLK_m:
                SDL_MinimizeWindow(window->sdlWindow());
                return true;
            case SDLK_ESCAPE:
            case SDLK_BACKSPACE:
            case SDLK_AC_BACK:
                if (recorder) recorder->backKey(gameTime());
                return false;  // the window sends the back key
            default:
                return false;
        }
    };
    if (recorder) hooks.touched = [&](engine::TouchPhase phase, engine::Vec2 p) { recorder->touch(gameTime(), phase, p); };

    uint64_t previous = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (running && window->pumpEvents(hooks)) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const double dt = std::clamp((now - previous) / frequency, 0.0, kLongestFrame);
        previous = now;
        director->mainLoop(static_cast<float>(dt));
        if (minimised) {
            SDL_Delay(50);  // nothing to show; the game's loop is stopped
            continue;
        }

        engine::Framebuffer& frame = engine::Renderer::getInstance()->renderScene(director->getRunningScene());
        desktop::FrameRef ref{frame.view().pixels, frame.getWidth(), frame.getHeight()};
        const float toFrame = frame.getHeight() / config.device.height;
        if (ads.bannerVisible())
            desktop::drawBanner(ref, static_cast<int>(ads.bannerHeightPixels() * toFrame + 0.5f), "BANNER ADVERT");
        if (auto ad = ads.fullScreenAd())
            desktop::drawCurtain(ref, std::string(DesktopAdSimulation::networkName(ad->network)) + " ADVERT",
                                 "CLICK OR KEY: CLOSE   S: SKIP");
        else if (services.host->exitDialogOpen())
            desktop::drawCurtain(ref, "EXIT THE GAME?", "Y: YES   N: NO");
        window->present(ref.rgba, ref.width, ref.height);
    }

    // Picture files the game is still writing are finished before the window
    // closes; a save still waiting for its frame would otherwise be lost.
    engine::PictureSaver::getInstance()->waitForAll();
    destroyApplication();
    director->reset();
    return recorder && recorder->writeFailed() ? headless::kExitFailed : headless::kExitOk;
}
