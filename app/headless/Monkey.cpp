#include "app/headless/Monkey.h"

#include <cmath>
#include <random>
#include <vector>

#include "app/headless/HeadlessSession.h"
#include "app/headless/autopilot/Autopilot.h"
#include "app/headless/autopilot/NodeQuery.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "game/activities/ActivityPilots.h"
#include "game/activities/ActivityRegistry.h"
#include "game/core/SharedState.h"
#include "game/frame/ActivityLayer.h"
#include "game/screens/LevelScreen.h"

namespace headless {
namespace {

constexpr double kStayInActivity = 45;  // game seconds before the monkey goes home on its own
constexpr double kStayOnMap = 15;       // game seconds on the map before it opens a station
constexpr double kMaxWait = 2.0;        // seconds, longest pause between actions
constexpr double kTitleLock = 2.6;      // seconds: the title takes no touch for 2.5 s after it opens
constexpr double kStepWait = 0.1;       // seconds waited while a screen cannot be left yet

bool finite(float v) { return std::isfinite(v); }

// Walks the tree depth first, a parent before its children, and returns at the first bad node.
// Infinities are refused as well as NaN.
std::string checkNode(engine::Node* node) {
    const engine::Vec2 p = node->getPosition();
    if (!finite(p.x) || !finite(p.y) || !finite(node->getScaleX()) || !finite(node->getScaleY()) ||
        !finite(node->getRotation()))
        return "a node has a position, scale or rotation that is not a number";
    // Opacity needs no check here: a node keeps it as a byte, clamped by
    // setOpacity, so it cannot leave 0..255.
    for (engine::Node* child : node->getChildren()) {
        std::string broken = checkNode(child);
        if (!broken.empty()) return broken;
    }
    return "";
}

class Monkey {
public:
    Monkey(HeadlessSession& session, const MonkeyOptions& options)
        : s_(session), rng_(options.seed), level_(options.level) {
        if (const ActivityRow* row = activityRow(level_)) levelScene_ = row->className;
    }

    void act() {
        const std::string scene = s_.runningSceneName();
        if (scene != lastScene_) {
            lastScene_ = scene;
            sceneSince_ = s_.gameTime();
        }
        const double stayed = s_.gameTime() - sceneSince_;
        if (level_ && scene != levelScene_) {
            backToTheLevel(scene, stayed);
            return;
        }
        if (scene == "LevelScreen" && stayed > kStayOnMap) {
            std::string ignored;
            // Tap any station; waiting for the map itself returns at once, and
            // whatever the station opens comes with the next actions.
            startLevel(s_, pick(1, 12), "LevelScreen", ignored);
            sceneSince_ = s_.gameTime();
            return;
        }
        if (!level_ && findOfType<ActivityLayer>(s_.runningScene()) && stayed > kStayInActivity) {
            std::string ignored;
            leaveLevel(s_, ignored);
            sceneSince_ = s_.gameTime();
            return;
        }
        const int roll = pick(1, 100);
        if (roll <= 40) {
            tapSomething();
        } else if (roll <= 55) {
            s_.tap(randomPoint());
        } else if (roll <= 65) {
            dragAnywhere();
        } else if (roll <= 78) {
            dragBetweenThings();
        } else if (roll <= 95) {
            s_.wait(std::uniform_real_distribution<double>(0.05, kMaxWait)(rng_));
        } else if (roll <= 96) {
            s_.backKey();
            // The monkey plays on: it says no to the exit dialog.
            if (s_.exitDialogOpen()) s_.answerExitDialog(false);
        } else {
            hostReport();
        }
    }

private:
    // Both ends are included, and lo must not exceed hi.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Kept to one level, the monkey spends no time elsewhere: from the map
    // it opens the level as soon as the map takes a touch, from the title it
    // presses play, and any other activity (a station a drag on the map
    // opened) it leaves through the overlay panel at once. The loading
    // screen moves on by itself.
    void backToTheLevel(const std::string& scene, double stayed) {
        const double before = s_.gameTime();
        std::string ignored;  // a step that fails is tried again at the next action
        if (auto* map = findOfType<LevelScreen>(s_.runningScene())) {
            if (!map->isLocked()) startLevel(s_, level_, levelScene_, ignored);
        } else if (scene == "MainScreen") {
            engine::Sprite* play = spriteShowing(s_.runningScene(), "MS_Play.png");
            if (stayed < kTitleLock)
                s_.wait(kTitleLock - stayed);
            else if (play)
                s_.tap(worldCentre(play));
        } else if (findOfType<ActivityLayer>(s_.runningScene())) {
            leaveLevel(s_, ignored);
        }
        if (s_.gameTime() == before) s_.wait(kStepWait);
    }

    engine::Vec2 randomPoint() {
        const engine::Size v = engine::Director::getInstance()->getVisibleSize();
        // Braces evaluate left to right, so x is drawn before y whatever the compiler; plain
        // function arguments would not fix that order.
        return {std::uniform_real_distribution<float>(0, v.width)(rng_),
                std::uniform_real_distribution<float>(0, v.height)(rng_)};
    }

    // A visible sprite whose centre is on screen, or a random point.
    engine::Vec2 somethingVisible() {
        std::vector<engine::Node*> nodes;
        collectNodes(s_.runningScene(), nodes);
        std::vector<engine::Vec2> targets;
        for (engine::Node* n : nodes) {
            if (!dynamic_cast<engine::Sprite*>(n) || n->getOpacity() == 0) continue;
            const engine::Vec2 c = worldCentre(n);
            if (onScreen(c)) targets.push_back(c);
        }
        // Must come before the pick: with no targets the range would be 0 to -1, which the
        // distribution does not allow.
        if (targets.empty()) return randomPoint();
        return targets[static_cast<size_t>(pick(0, static_cast<int>(targets.size()) - 1))];
    }

    void tapSomething() { s_.tap(somethingVisible()); }

    void dragAnywhere() {
        std::vector<engine::Vec2> path{randomPoint()};
        for (int i = pick(1, 3); i > 0; --i) path.push_back(randomPoint());
        // The step sets the speed, since each moved event takes one frame: a 600-unit path needs
        // 100 moves at step 6 but 20 at step 30.
        s_.drag(path, static_cast<float>(pick(6, 30)));
    }

    // From one thing to another with a wiggle in between: how tools reach
    // their targets.
    void dragBetweenThings() {
        const engine::Vec2 from = somethingVisible(), to = somethingVisible();
        const engine::Vec2 mid =
            (from + to) * 0.5f + engine::Vec2{static_cast<float>(pick(-60, 60)), static_cast<float>(pick(-60, 60))};
        s_.drag({from, mid, to, to + engine::Vec2{15, 0}, to}, static_cast<float>(pick(6, 20)));
    }

    void hostReport() {
        switch (pick(0, 5)) {
            case 0: s_.native("soundOff", {}); break;
            case 1: s_.native("soundOn", {}); break;
            case 2: s_.native("bannerAdScaleGet", {static_cast<double>(pick(0, 300))}); break;
            case 3: s_.native("bannerAdScaleFaild", {}); break;
            case 4: s_.native("fulladCloseAnroid", {}); break;
            default: s_.setNetwork(pick(0, 1) == 1); break;
        }
    }

    HeadlessSession& s_;
    std::mt19937 rng_;
    std::string lastScene_;
    double sceneSince_ = 0;
    int level_;               // 0: roam every scene; else stay in (and go back to) this level
    std::string levelScene_;  // the class of that level's scene
};

// Through the title and the map into `level` by touches, as the autopilot goes.
bool enterLevel(HeadlessSession& session, int level, std::string& failure) {
    // The map's own table, so a level it cannot start is refused here too.
    const ActivityRow* row = activityRow(level);
    // The row is tested first, so levelEntry() is called only for a level that has one.
    if (!row || !levelEntry(level).createScene) {
        failure = "level " + std::to_string(level) + " is not part of this build";
        return false;
    }
    // Stops at the first step that fails, leaving that step's reason in failure.
    return reachLevelMap(session, failure) && startLevel(session, level, row->className, failure);
}

}  // namespace

std::string brokenSessionRule(HeadlessSession& session) {
    const auto& problems = engine::FileUtils::getInstance()->assetProblems();
    if (!problems.empty())
        return std::string(engine::assetProblemName(problems.front().problem)) + " asset \"" + problems.front().name +
               "\"";
    if (WhichLevel < 1 || WhichLevel > 12) return "WhichLevel is " + std::to_string(WhichLevel);
    if (countViewDone < 0) return "countViewDone is " + std::to_string(countViewDone);
    if (CountAdd < 0 || CountAdd > 2) return "CountAdd is " + std::to_string(CountAdd);
    engine::Scene* scene = session.runningScene();
    if (!scene) return "";
    // Each activity names its own rules (its pilot row's checkRules).
    if (auto* activity = findOfType<ActivityLayer>(scene)) {
        std::string broken = brokenActivityRule(*activity);
        if (!broken.empty()) return broken;
    }
    return checkNode(scene);
}

std::string MonkeyReport::summary() const {
    char head[160];
    std::snprintf(head, sizeof head, "seed %u: %.1f game s, %llu touch events, %llu actions, scenes:", seed,
                  gameSeconds, static_cast<unsigned long long>(touches), static_cast<unsigned long long>(actions));
    std::string out = head;
    if (level > 0) out.insert(out.find(':'), ", in level " + std::to_string(level));
    for (const std::string& s : scenes) out += " " + s;
    return out;
}

MonkeyReport runMonkey(HeadlessSession& session, const MonkeyOptions& options) {
    MonkeyReport report;
    report.seed = options.seed;
    std::string broken;
    const int observer = session.addFrameObserver([&] {
        report.scenes.insert(session.runningSceneName());
        if (broken.empty()) broken = brokenSessionRule(session);
    });
    report.level = options.level;
    std::string unreachable;
    if (options.level > 0 && !enterLevel(session, options.level, unreachable)) {
        session.removeFrameObserver(observer);
        report.ok = false;
        report.failure = "monkey seed " + std::to_string(options.seed) + ": could not enter level " +
                         std::to_string(options.level) + ": " + unreachable;
        return report;
    }
    Monkey monkey(session, options);
    const double start = session.gameTime();
    const uint64_t touchesBefore = session.touchesSent();
    while (broken.empty() && session.gameTime() - start < options.gameSeconds) {
        monkey.act();
        ++report.actions;
    }
    session.removeFrameObserver(observer);
    report.scenes.erase("");
    report.gameSeconds = session.gameTime() - start;
    report.touches = session.touchesSent() - touchesBefore;
    if (!broken.empty()) {
        report.ok = false;
        char at[64];
        std::snprintf(at, sizeof at, " at %.2f game s", session.gameTime());
        report.failure = "monkey seed " + std::to_string(options.seed) + ": " + broken + at + " (scene " +
                         session.runningSceneName() + ")";
    }
    return report;
}

}  // namespace headless
