// The autopilot: from launch through the splash and title screens onto the
// level map, into each requested level, through it to its completion (the
// level's pilot), home through the loading screen and on to the next level.
// Everything goes through touch events; the autopilot only reads the scene
// to find where to touch.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace headless {

class HeadlessSession;
class Shots;

struct LevelOutcome {
    int level = 0;
    std::string scene;
    bool finished = false;  // the pilot did the last step
    bool stored = false;    // "LevelComplate_N" holds true afterwards, in memory and on disk
    int steps = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::string failure;
};

struct AutopilotReport {
    bool ok = false;  // every requested level finished and stored
    std::string failure;
    std::vector<LevelOutcome> levels;
};

// The levels that have a pilot in this build, in order.
std::vector<int> builtLevels();

// "LevelComplate_N" holds true in the preference file on disk, not only in
// memory: a completion whose write failed (a full disk) is lost at the next
// start.
bool completionOnDisk(int level);

// `session` has been launched. `levels` empty = every built level. One
// progress line per level goes to `progress`.
AutopilotReport runAutopilot(HeadlessSession& session, const std::vector<int>& levels, Shots* shots,
                             std::ostream& progress);

// Navigation steps, also used by the monkey and the benchmarks. Each returns
// false (with a reason) when the screen it expects does not come.
bool waitForScene(HeadlessSession& session, const std::string& name, double timeoutSeconds);
// From launch to the level map; `shot` (may be empty) is asked for the
// splash, title and map screenshots.
bool reachLevelMap(HeadlessSession& session, std::string& failure,
                   const std::function<void(const std::string&)>& shot = {});
bool startLevel(HeadlessSession& session, int level, const std::string& sceneName, std::string& failure);
bool leaveLevel(HeadlessSession& session, std::string& failure);

}  // namespace headless
