#include "app/headless/HeadlessSession.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "app/headless/Script.h"
#include "app/headless/StopSignals.h"
#include "app/headless/Trace.h"
#include "app/headless/TracingServices.h"
#include "app/standins/AdvertLog.h"
#include "app/standins/DesktopHost.h"
#include "app/standins/RecordingAdPlugins.h"
#include "app/standins/RecordingAnalytics.h"
#include "engine/base/Log.h"
#include "engine/platform/Url.h"
#include "engine/render/PictureSaver.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/core/AdPlugins.h"
#include "game/core/GameApplication.h"
#include "game/core/GameRandom.h"
#include "game/core/HostNatives.h"
#include "game/core/SharedState.h"
#include "game/screens/GameScenes.h"

namespace headless {
namespace {
constexpr int kFingerId = 0;
}

std::string sceneClassName(engine::Scene* scene) {
    if (!scene) return "";
    const auto& children = scene->getChildren();
    if (children.empty()) return "Scene";
    const engine::Node& content = *children.front();
    const char* mangled = typeid(content).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence the free() below; on failure it returns null,
    // which free() accepts, and the mangled name is used instead.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    // Drop any namespace: the trace names the class as the game calls it.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

HeadlessSession::HeadlessSession(SessionConfig config) : config_(std::move(config)) {
    host_ = std::make_shared<DesktopHost>();
    // The exit dialog stays open until the player (a script line, the
    // monkey) answers it, as on the desktop; yes closes the game.
    host_->setExitPrompt([] {});
    host_->setCloseGame([this] { ++exitRequests_; });
    adMob_ = std::make_shared<RecordingAdMob>();
    unityAds_ = std::make_shared<RecordingUnityAds>();
    analytics_ = std::make_shared<RecordingAnalytics>();

    Services services;
    services.scenes = gameSceneRoutes();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    services.assetDirs = config_.assetDirs.empty() ? files->getSearchPaths() : config_.assetDirs;
    services.writableDir = config_.writableDir;
    services.pictures = config_.pictures ? config_.pictures : engine::getTextureProvider();
    services.seed = config_.seed;
    // No browser here: an address the game opens is noted (and traced).
    services.addresses = [this](const std::string& address) {
        addresses_.push_back(address);
        if (config_.trace) config_.trace->event("url", {{"address", address}});
    };
    if (Trace* trace = config_.trace) {
        services.host = std::make_shared<TracingHost>(host_, *trace);
        services.adMob = std::make_shared<TracingAdMob>(adMob_, *trace);
        services.unityAds = std::make_shared<TracingUnityAds>(unityAds_, *trace);
        services.analytics = std::make_shared<TracingAnalytics>(analytics_, *trace);
    } else {
        services.host = host_;
        services.adMob = adMob_;
        services.unityAds = unityAds_;
        services.analytics = analytics_;
    }
    services_ = std::make_unique<ServicesInstall>(std::move(services));
    engine::Director::getInstance()->getView()->setFrameSize(config_.devicePixels.width, config_.devicePixels.height);
    if (config_.trace) config_.trace->setTime(0);
}

HeadlessSession::~HeadlessSession() = default;

bool HeadlessSession::launch() {
    // Taken before the application is installed, so gameTime() counts from 0 however long the
    // Director had already run.
    launchTime_ = engine::Director::getInstance()->getTotalTime();
    GameApplication* app = installApplication();
    return app && app->launch();
}

void HeadlessSession::frame() {
    throwIfStopped();  // Ctrl-C: the run unwinds from here
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(static_cast<float>(kFrameSeconds));
    ++frames_;
    // The game's clock runs far ahead of the wall clock here, so a picture
    // the game asked for (the photo, the painted cake) is taken and written
    // before the next frame: the file is there, and its report arrives, at
    // the game time that asked for it, as on a phone, not game seconds later
    // when the encoder happens to finish.
    engine::PictureSaver* pictures = engine::PictureSaver::getInstance();
    if (pictures->pendingCount() > 0) pictures->waitForAll();
    if (config_.trace) {
        config_.trace->setTime(gameTime());
        config_.trace->noteVolumes();
    }
    // Observers may add or remove observers.
    auto observers = observers_;
    for (auto& [id, fn] : observers) fn();
}

void HeadlessSession::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void HeadlessSession::wait(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) return;
    // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. The small subtraction absorbs
    // rounding error, so 0.5 s gives 30 frames even if the division lands slightly above 30.
    frames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

double HeadlessSession::gameTime() const { return engine::Director::getInstance()->getTotalTime() - launchTime_; }

// Ids count up from 1 and are not reused, so removing an id twice does nothing the second time.
int HeadlessSession::addFrameObserver(std::function<void()> fn) {
    observers_.emplace_back(nextObserver_, std::move(fn));
    return nextObserver_++;
}

void HeadlessSession::removeFrameObserver(int id) {
    std::erase_if(observers_, [id](const auto& p) { return p.first == id; });
}

void HeadlessSession::touch(engine::TouchPhase phase, engine::Vec2 point) {
    queueTouch(phase, point);
    frame();
}

void HeadlessSession::queueTouch(engine::TouchPhase phase, engine::Vec2 point) {
    engine::Director::getInstance()->queueTouch(phase, kFingerId, point);
    ++touches_;
}

void HeadlessSession::queueBackKey() {
    engine::Director* director = engine::Director::getInstance();
    director->queueKey(engine::KeyCode::Back, false);
    director->queueKey(engine::KeyCode::Back, true);
}

// Takes two frames, so the game runs a frame with the finger down before it is lifted.
void HeadlessSession::tap(engine::Vec2 point) {
    touch(engine::TouchPhase::Began, point);
    touch(engine::TouchPhase::Ended, point);
}

// The returned count is also the number of frames run. An empty path sends nothing and returns 0.
size_t HeadlessSession::drag(const std::vector<engine::Vec2>& path, float step) {
    const auto steps = expandDrag(path, step);
    for (const TouchStep& s : steps) touch(s.phase, s.point);
    return steps.size();
}

void HeadlessSession::backKey() {
    queueBackKey();
    frame();
}

void HeadlessSession::answerExitDialog(bool quit) {
    if (quit) {
        // The close callback set in the constructor raises exitRequests_, which is what
        // gameClosed() reads.
        host_->confirmExit();
    } else {
        host_->cancelExit();
    }
}

bool HeadlessSession::exitDialogOpen() const { return host_->exitDialogOpen(); }

void HeadlessSession::enterBackground() {
    if (GameApplication* app = currentApplication()) app->enterBackground();
}

void HeadlessSession::enterForeground() {
    if (GameApplication* app = currentApplication()) app->enterForeground();
}

bool HeadlessSession::native(const std::string& name, const std::vector<double>& args) {
    const auto& known = knownNatives();
    if (std::find(known.begin(), known.end(), name) == known.end()) return false;
    // Said as the desktop's advert simulation says it when it reports the same.
    if (name != "soundOn" && name != "soundOff") logReportToGame(name, args, "", "", "");
    if (name == "soundOn") {
        HostNatives::soundOn();
    } else if (name == "soundOff") {
        HostNatives::soundOff();
    } else if (name == "fulladCloseAnroid") {
        HostNatives::fulladCloseAnroid();
    } else if (name == "bannerAdScaleGet") {
        HostNatives::bannerAdScaleGet(args.empty() ? 0.f : static_cast<float>(args.front()));
    } else if (name == "bannerAdScaleFaild") {
        HostNatives::bannerAdScaleFaild();
    } else if (name == "bannerAdNotShow") {
        HostNatives::bannerAdNotShow();
    } else if (name == "applovinIdSet") {
        // The host only hands the key to its SDK; it is never printed.
        (void)HostNatives::applovinIdSet();
    } else {
        return false;
    }
    return true;
}

void HeadlessSession::setNetwork(bool connected) { host_->switchNetwork(connected); }

bool HeadlessSession::pluginEvent(const std::string& event, const std::string& name, const std::string& state) {
    const auto& known = knownPluginEvents();
    if (std::find(known.begin(), known.end(), event) == known.end()) return false;
    logReportToGame("", {}, event, name, event == "unityAdsDidFinish" ? state : "");
    // What the network holds changes whether or not the game listens yet
    // (Unity fills its placement before the game registers its listener).
    if (event == "onAdMobLoaded") adMob_->setAvailable(name, true);
    if (event == "onAdMobDismissedFullScreen") adMob_->setAvailable(name, false);
    if (event == "unityAdsReady") unityAds_->setReady(name, true);
    if (event == "unityAdsDidFinish") unityAds_->setReady(name, false);
    // Delivered to whoever the game registered, exactly as the SDK would.
    if (event.rfind("onAdMob", 0) == 0) {
        AdMobListener* l = adMob_->listener();
        if (!l) {
            engine::log("headless", "plugin event %s: no AdMob listener registered yet", event.c_str());
            return true;
        }
        return deliverAdMobEvent(*l, event, name, "");
    }
    UnityAdsListener* u = unityAds_->listener();
    if (!u) {
        engine::log("headless", "plugin event %s: no Unity Ads listener registered yet", event.c_str());
        return true;
    }
    // The script names an error by its placement.
    return deliverUnityAdsEvent(*u, event, name, event == "unityAdsDidFinish" ? state : "");
}

engine::Scene* HeadlessSession::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

std::string HeadlessSession::runningSceneName() const { return sceneClassName(runningScene()); }

}  // namespace headless
