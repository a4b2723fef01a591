// Playing one level headless: the level's pilot row's player plays the
// running activity from its first frame to its completion through touch
// events only, the way a child would, and its key moments become
// screenshots. The result is the pilot kit's own (ActivityPilot::Result).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/frame/PilotKit.h"

namespace headless {

class HeadlessSession;

struct PilotContext {
    HeadlessSession& session;
    // A screenshot at a key moment; does nothing when no shots are taken.
    std::function<void(const std::string& name)> shot;
};

// The levels this build can play, in order: each built level with a pilot row.
std::vector<int> pilotedLevels();

// Plays the running activity of `level` to its end with its pilot, through
// the session; a failure names why when the level has no pilot.
ActivityPilot::Result playLevel(int level, PilotContext& context);

}  // namespace headless
