#include "app/headless/autopilot/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/headless/HeadlessSession.h"
#include "app/headless/Shots.h"
#include "app/headless/autopilot/LevelPilot.h"
#include "app/headless/autopilot/NodeQuery.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/activities/ActivityRegistry.h"
#include "game/core/SharedState.h"
#include "game/frame/SettingPanel.h"

namespace headless {
namespace {

constexpr double kSplashTimeout = 10;  // seconds; the splash lasts about 6
constexpr double kTitleSettle = 3.5;   // seconds: input lock 2.5 s, buttons in by then
constexpr double kSceneTimeout = 3;    // seconds for a tap to open the next scene
constexpr double kLoadingTimeout = 6;  // seconds; the loading screen lasts 3 or 4
constexpr double kMapSettle = 2.2;     // seconds: the glide to level 1 and its lock
constexpr float kScreenMargin = 120;   // design units a station keeps from the screen's top and bottom
constexpr float kSideMargin = 10;      // design units a station keeps from the sides (the map does not scroll sideways)
constexpr float kMapDragStep = 12;     // design units between moved events of a map drag
constexpr int kLevelMarkers = 12;

std::string sceneNameForLevel(int level) {
    const ActivityRow* row = activityRow(level);
    return row ? row->className : "";
}

engine::Node* root(HeadlessSession& s) { return s.runningScene(); }

// The level map's tap areas: invisible sprites, one per station, in level order.
engine::Sprite* levelMarker(HeadlessSession& s, int level) {
    auto markers = spritesShowing(root(s), "Dummy.png");
    if (static_cast<int>(markers.size()) < kLevelMarkers || level < 1 || level > kLevelMarkers) return nullptr;
    return markers[level - 1];
}

// The rating prompt may cover the map on every third return; close it. The
// button is looked up again after the wait: every frame may replace the map.
void closeRatingPromptIfOpen(HeadlessSession& s) {
    engine::Sprite* close = spriteShowing(root(s), "PhotoShoot_CloseBtn.png");
    if (!close || !onScreen(worldCentre(close))) return;
    s.wait(0.6);  // the prompt slides in for 0.5 s
    close = spriteShowing(root(s), "PhotoShoot_CloseBtn.png");
    if (!close) return;
    s.tap(worldCentre(close));
    s.wait(1.6);
}

// A station the finger can tap: well inside the screen along the map's
// scroll, merely on screen across it (stations sit near both sides).
bool stationReachable(engine::Vec2 p) {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    return p.x >= kSideMargin && p.x <= v.width - kSideMargin && p.y >= kScreenMargin &&
           p.y <= v.height - kScreenMargin;
}

// Where the finger taps a station: its centre, drawn in from the side when
// the station hangs over the screen's edge (its tap area is far wider than
// the margin).
engine::Vec2 stationTapPoint(engine::Node* marker) {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 p = worldCentre(marker);
    p.x = std::clamp(p.x, kSideMargin, v.width - kSideMargin);
    return p;
}

}  // namespace

std::vector<int> builtLevels() { return pilotedLevels(); }

bool completionOnDisk(int level) {
    const auto bytes = engine::FileUtils::getInstance()->readFile(engine::UserDefault::getInstance()->filePath());
    if (!bytes) return false;
    const auto stored = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    const std::string key = "LevelComplate_" + std::to_string(level);
    return stored.is_object() && stored.contains(key) && stored[key] == true;
}

bool waitForScene(HeadlessSession& session, const std::string& name, double timeoutSeconds) {
    const double until = session.gameTime() + timeoutSeconds;
    while (session.runningSceneName() != name) {
        if (session.gameTime() >= until) return false;
        session.frame();
    }
    return true;
}

bool reachLevelMap(HeadlessSession& session, std::string& failure,
                   const std::function<void(const std::string&)>& shot) {
    auto take = [&shot](const char* name) {
        if (shot) shot(name);
    };
    if (waitForScene(session, "SplashScreen", kSceneTimeout)) {
        session.wait(2.5);  // the title card has landed
        take("splash");
    }
    if (!waitForScene(session, "MainScreen", kSplashTimeout)) {
        failure = "the title screen did not open (running: " + session.runningSceneName() + ")";
        return false;
    }
    session.wait(kTitleSettle);
    take("title");
    engine::Sprite* play = spriteShowing(root(session), "MS_Play.png");
    if (!play) {
        failure = "no play button on the title screen";
        return false;
    }
    session.tap(worldCentre(play));
    if (!waitForScene(session, "LevelScreen", kSceneTimeout)) {
        failure = "the play button did not open the level map";
        return false;
    }
    session.wait(kMapSettle);
    take("map");
    return true;
}

bool startLevel(HeadlessSession& session, int level, const std::string& sceneName, std::string& failure) {
    closeRatingPromptIfOpen(session);
    const std::string noStation = "no station for level " + std::to_string(level) + " on the map";
    // A drag that ends near where it began is a tap, and may open a station
    // or the home button: the map (and every marker on it) can be gone after
    // any frame, so the marker is looked up afresh after each drag.
    engine::Sprite* marker = levelMarker(session, level);
    if (!marker) {
        failure = noStation;
        return false;
    }
    // Scroll the map with the finger until the station is well inside the screen.
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    for (int attempt = 0; attempt < 8 && !stationReachable(stationTapPoint(marker)); ++attempt) {
        const float wanted = visibleHeight * 0.5f;
        const float dy = std::clamp(wanted - worldCentre(marker).y, -500.f, 500.f);
        const engine::Vec2 from{320, visibleHeight * 0.5f - dy * 0.5f};
        session.drag({from, from + engine::Vec2{0, dy}}, kMapDragStep);
        session.wait(0.3);
        marker = session.runningSceneName() == "LevelScreen" ? levelMarker(session, level) : nullptr;
        if (!marker) {
            failure = "the map went away while scrolling to level " + std::to_string(level) +
                      " (running: " + session.runningSceneName() + ")";
            return false;
        }
    }
    if (!stationReachable(stationTapPoint(marker))) {
        failure = "the station of level " + std::to_string(level) + " cannot be scrolled into view";
        return false;
    }
    session.tap(stationTapPoint(marker));
    if (!waitForScene(session, sceneName, kSceneTimeout)) {
        failure = "the station of level " + std::to_string(level) + " did not open " + sceneName;
        return false;
    }
    return true;
}

bool leaveLevel(HeadlessSession& session, std::string& failure) {
    auto* panel = findOfType<SettingPanel>(root(session));
    if (!panel || !panel->homeButton || !panel->settingsButton) {
        failure = "no overlay panel with a home button";
        return false;
    }
    // The panel is looked up again after every wait: the activity may have
    // been replaced meanwhile.
    auto panelAgain = [&]() -> SettingPanel* {
        panel = findOfType<SettingPanel>(root(session));
        if (!panel || !panel->homeButton || !panel->settingsButton) failure = "the overlay panel went away";
        return failure.empty() ? panel : nullptr;
    };
    // The panel's lock runs 0.6 s after its last press and 1.5 s after it
    // was made (an activity that has just opened): no button reacts before.
    auto waitForThePanel = [&]() -> bool {
        session.wait(0.7);
        for (double waited = 0; panelAgain() && panel->panelLock && panel->panelLock->getNumberOfRunningActions() > 0 &&
                                waited < kSceneTimeout;
             waited += 0.1)
            session.wait(0.1);
        return panelAgain() != nullptr;
    };
    if (!waitForThePanel()) return false;
    if (!panel->isOpen()) {
        session.tap(worldCentre(panel->settingsButton));
        if (!waitForThePanel()) return false;
    }
    session.wait(0.6);  // the buttons fold out in 0.5 s
    if (!panelAgain()) return false;
    session.tap(worldCentre(panel->homeButton));
    if (!waitForScene(session, "LoadingScreen", kSceneTimeout)) {
        failure = "the home button did not open the loading screen";
        return false;
    }
    session.wait(1.2);
    return true;
}

AutopilotReport runAutopilot(HeadlessSession& session, const std::vector<int>& requested, Shots* shots,
                             std::ostream& progress) {
    AutopilotReport report;
    std::vector<int> levels = requested.empty() ? builtLevels() : requested;
    if (levels.empty()) {
        report.failure = "no level has an autopilot in this build";
        return report;
    }
    auto shot = [shots](const std::string& name) {
        if (shots) shots->take(name);
    };
    std::string failure;
    if (!reachLevelMap(session, failure, shot)) {
        report.failure = failure;
        return report;
    }
    report.ok = true;
    std::vector<int> failed;
    std::string firstFailure;
    for (int level : levels) {
        LevelOutcome outcome;
        outcome.level = level;
        outcome.scene = sceneNameForLevel(level);
        const auto wallStart = std::chrono::steady_clock::now();
        const double gameStart = session.gameTime();
        const std::vector<int> piloted = pilotedLevels();
        if (std::find(piloted.begin(), piloted.end(), level) == piloted.end()) {
            outcome.failure = "level " + std::to_string(level) + " has no autopilot in this build";
        } else if (startLevel(session, level, outcome.scene, outcome.failure)) {
            session.wait(0.5);
            shot(levelShotName(level, "start"));
            // A completion counts only when this run made it: the stored key may
            // be left from an earlier run in the same data directory.
            const int32_t completionsBefore = countViewDone;
            PilotContext context{session, shot};
            const ActivityPilot::Result result = playLevel(level, context);
            outcome.finished = result.ok;
            outcome.steps = result.stepsDone;
            outcome.failure = result.failure;
            session.wait(1.5);  // the celebration
            shot(levelShotName(level, "done"));
            const std::string key = "LevelComplate_" + std::to_string(level);
            const bool inMemory =
                engine::UserDefault::getInstance()->getBoolForKey(key.c_str()) && countViewDone > completionsBefore;
            outcome.stored = inMemory && completionOnDisk(level);
            if (outcome.finished && !inMemory) outcome.failure = key + " was not stored by this run";
            if (outcome.finished && inMemory && !outcome.stored)
                outcome.failure =
                    key + " did not reach the disk in " + engine::FileUtils::getInstance()->getWritablePath();
            std::string leaveFailure;
            const bool left = leaveLevel(session, leaveFailure);
            if (left) shot(levelShotName(level, "loading"));
            if (left && !waitForScene(session, "LevelScreen", kLoadingTimeout))
                leaveFailure = "no level map after loading";
            if (!leaveFailure.empty() && outcome.failure.empty()) outcome.failure = leaveFailure;
            session.wait(0.5);
            if (!leaveFailure.empty()) outcome.finished = false;
        }
        outcome.gameSeconds = session.gameTime() - gameStart;
        outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        char line[256];
        std::snprintf(line, sizeof line, "level %d %s: %s, %d steps, %.1f game s, %.2f wall s", level,
                      outcome.scene.c_str(), outcome.finished && outcome.stored ? "completed" : "NOT completed",
                      outcome.steps, outcome.gameSeconds, outcome.wallSeconds);
        progress << line << (outcome.failure.empty() ? "" : " (" + outcome.failure + ")") << "\n" << std::flush;
        const bool good = outcome.finished && outcome.stored;
        if (!good) {
            failed.push_back(level);
            if (firstFailure.empty())
                firstFailure = "level " + std::to_string(level) + ": " +
                               (outcome.failure.empty() ? std::string("not completed") : outcome.failure);
        }
        report.ok = report.ok && good;
        report.levels.push_back(std::move(outcome));
        // A level that could not be left leaves the game in an unknown place.
        if (session.runningSceneName() != "LevelScreen") break;
    }
    // Every level that failed is named (a full disk loses each completion
    // after it), with the first one's reason.
    if (failed.size() == 1) report.failure = firstFailure;
    if (failed.size() > 1) {
        report.failure = "levels";
        for (size_t i = 0; i < failed.size(); ++i) report.failure += (i ? ", " : " ") + std::to_string(failed[i]);
        report.failure += " not completed; " + firstFailure;
    }
    if (report.levels.size() < levels.size() && report.ok) {
        report.ok = false;
        report.failure = "stopped before every level was played";
    }
    return report;
}

}  // namespace headless
