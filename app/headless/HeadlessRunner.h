// The headless runner as the game executable starts it: plays a script, or
// the autopilot over the built levels, or the monkey, with an optional
// trace and screenshots, and turns the outcome into an exit status.
//
// Exit status: 0 when the script, autopilot or monkey finished, every
// requested level stored its completion (read back from the preference
// file) and, for the autopilot, the monkey and a script run with strict
// assets, no asset was missing, unreadable or damaged; 2 for a malformed
// or unknown script line, or one the game's state refuses (a yes with no
// exit dialog open; the message names it); 1 for every other failure
// (a data, shots or trace destination that cannot be written, a script that
// cannot be read), with the reason on the error stream; 128 + the signal
// (130 for Ctrl-C, 143 for SIGTERM) for a run stopped by one, which still
// removes its temporary directory.
//
// Without a data directory the run writes into a fresh temporary directory,
// never into the player's saved game, and removes it at the end unless told
// to keep it (or it holds a script's screenshots); the last line of the
// output names it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace headless {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadScript = 2;

struct HeadlessOptions {
    engine::Size device{1080, 2340};     // window pixels
    std::string dataDir;                 // writable directory; empty: a fresh temporary one
    bool keepData = false;               // the temporary directory stays after the run
    std::vector<std::string> assetDirs;  // picture, particle and sound search paths
    std::string scriptPath;              // play this script
    std::string tracePath;               // append the trace here
    bool autopilot = false;
    std::vector<int> levels;    // autopilot levels; empty: every built level
    std::string shotsDir;       // numbered screenshots and the contact sheet
    uint32_t seed = 1;          // random sources (and the monkey)
    double monkeySeconds = 0;   // > 0: a monkey run of this much game time
    bool strictAssets = false;  // a script run fails on any asset problem too
    int monkeyLevel = 0;        // 1..12: the monkey starts inside this level
};

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace headless
