// The game executable's command line, shared by its desktop and headless
// modes. Parsing is separate from main() so that tests can check it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "engine/base/Types.h"

struct GameOptions {
    bool headless = false;          // --headless, or no display
    headless::HeadlessOptions run;  // device, data, script, trace, autopilot, shots, seed, monkey (and its level)
    std::string recordPath;         // --record: the desktop writes the session's touches as a script
    bool verbose = false;           // --verbose: the game's log lines on the terminal too
    int drawThreads = 0;            // --draw-threads; 0: the mode's default (see drawThreadsFor)
};

// Threads that draw each frame: --draw-threads when given, else 1 headless
// (runs stay light beside other work) and the machine's cores up to 4 on
// the desktop, as on a phone.
int drawThreadsFor(const GameOptions& options);

// "1080x2340" -> 1080 x 2340 pixels; sides 16..16384. Nothing otherwise.
std::optional<engine::Size> parseDevice(const std::string& text);
// "all" or "" -> {} (every built level); "1,3-5" -> {1, 3, 4, 5}; levels
// 1..12, each once, in the order given. Nothing when malformed.
std::optional<std::vector<int>> parseLevels(const std::string& text);

// Why the monkey cannot start inside `level` (outside 1..12, or its
// activity not built), or nothing when it can.
std::optional<std::string> checkMonkeyLevel(int level);

// Parses argv. Returns the exit status to end with at once (0 after --help,
// 2 for a bad command line, with the message on `err`), or nothing to go on.
std::optional<int> parseGameOptions(int argc, const char* const* argv, GameOptions& options, std::ostream& out,
                                    std::ostream& err);

// "Party Makeover VERSION (BUILD-TYPE build)" and the renderer path in use.
std::string versionText();
// The desktop front end's keys, one per line, for --help and the README.
std::string desktopKeysText();
// The levels whose activity is part of this build, and a line naming them.
std::vector<int> playableLevels();
std::string playableLevelsText();

// A display to open a window on: $DISPLAY or $WAYLAND_DISPLAY is set.
bool displayAvailable();
