// One run of the game without a window: a fixed 1/60 s clock that runs as
// fast as the machine allows, the desktop host and recording advert plugins
// standing in for the phone, and the few things a player or the host can do
// to the game (touches, the back key, host natives, the network switch,
// advert plugin reports).
//
// Main thread only. One session at a time: it owns the Director, the
// installed application and the current host, plugins and analytics for as
// long as it lives, and puts the do-nothing services back when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"
#include "game/core/Services.h"

class DesktopHost;
class RecordingAdMob;
class RecordingUnityAds;
class RecordingAnalytics;
class HostActivity;
class AdMobPlugin;
class UnityAdsPlugin;
class Analytics;

namespace engine {
class TextureProvider;
class Scene;
class Node;
}  // namespace engine

namespace headless {

class Trace;

struct SessionConfig {
    engine::Size devicePixels{1080, 2340};
    std::string writableDir;                      // empty: the engine's default
    std::vector<std::string> assetDirs;           // searched in order; empty: those set now
    uint32_t seed = 1;                            // both random sources
    engine::TextureProvider* pictures = nullptr;  // null: whatever is installed
    Trace* trace = nullptr;                       // not owned; null: no trace
};

class HeadlessSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit HeadlessSession(SessionConfig config);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // The game's launch routine; the first scene runs after the next frame.
    bool launch();

    // --- time ----------------------------------------------------------------
    // Throws RunInterrupted once a stop signal has arrived (see StopSignals).
    void frame();
    void frames(int count);
    // Whole frames covering `seconds` of game time.
    void wait(double seconds);
    // Game seconds since launch.
    double gameTime() const;
    uint64_t framesRun() const { return frames_; }
    // Called after every frame (checks, observers); returns an id.
    int addFrameObserver(std::function<void()> fn);
    void removeFrameObserver(int id);

    // --- what a player does (engine coordinates) -----------------------------
    void touch(engine::TouchPhase phase, engine::Vec2 point);
    // Queued for the next frame without running it: several events that
    // reach the game together (a desktop frame in which the mouse moved
    // more than once). frame() delivers them.
    void queueTouch(engine::TouchPhase phase, engine::Vec2 point);
    void queueBackKey();
    void tap(engine::Vec2 point);
    // Expanded as the script's drag command; returns the events sent.
    size_t drag(const std::vector<engine::Vec2>& path, float step);
    void backKey();
    uint64_t touchesSent() const { return touches_; }
    // The player's answer to the exit dialog the game asked for (nothing
    // while none is open). Yes quits the game: gameClosed() turns true and
    // the session should play nothing more.
    void answerExitDialog(bool quit);
    bool exitDialogOpen() const;
    bool gameClosed() const { return exitRequests_ > 0; }
    // The app leaves the screen (the home button, a call) or comes back.
    void enterBackground();
    void enterForeground();

    // --- what the host and the plugins do ------------------------------------
    // False for an unknown name. Natives take effect at the next frame.
    bool native(const std::string& name, const std::vector<double>& args);
    void setNetwork(bool connected);
    // False for an unknown event.
    bool pluginEvent(const std::string& event, const std::string& name, const std::string& state);

    // --- what can be seen ------------------------------------------------------
    engine::Scene* runningScene() const;
    // The class name of the running scene's layer ("SpaView"), or "" when
    // nothing runs.
    std::string runningSceneName() const;
    DesktopHost& host() { return *host_; }
    RecordingAdMob& adMob() { return *adMob_; }
    RecordingUnityAds& unityAds() { return *unityAds_; }
    // Times the host was asked to close the game (the exit dialog answered yes).
    int exitRequests() const { return exitRequests_; }
    // Addresses the game opened (store pages, privacy policy), in order.
    const std::vector<std::string>& addressesOpened() const { return addresses_; }

private:
    SessionConfig config_;
    std::shared_ptr<DesktopHost> host_;
    std::shared_ptr<RecordingAdMob> adMob_;
    std::shared_ptr<RecordingUnityAds> unityAds_;
    std::shared_ptr<RecordingAnalytics> analytics_;
    std::unique_ptr<ServicesInstall> services_;
    double launchTime_ = 0;
    uint64_t frames_ = 0;
    uint64_t touches_ = 0;
    int exitRequests_ = 0;
    std::vector<std::string> addresses_;
    std::vector<std::pair<int, std::function<void()>>> observers_;
    int nextObserver_ = 1;
};

// The class name of the scene's content: its first child's dynamic type
// ("MainScreen"), "Scene" for a scene without children, "" for null.
std::string sceneClassName(engine::Scene* scene);

}  // namespace headless
