// A player for one level: it plays the level's activity from its first
// frame to its completion through touch events only, the way a child would.
// It may read the scene (node positions, pictures, opacities) to know where
// to put the finger, but never sets game state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace headless {

class HeadlessSession;

struct PilotContext {
    HeadlessSession& session;
    // A screenshot at a key moment; does nothing when no shots are taken.
    std::function<void(const std::string& name)> shot;
};

struct PilotResult {
    bool finished = false;  // the level's last step was done
    int steps = 0;          // steps of the activity done
    std::string failure;    // why not, when not finished
};

class LevelPilot {
public:
    virtual ~LevelPilot() = default;
    virtual int level() const = 0;
    // The class name of the level's scene, e.g. "SpaView".
    virtual std::string sceneName() const = 0;
    // Called once the level's scene runs; returns when it is finished or
    // the pilot gives up.
    virtual PilotResult play(PilotContext& context) = 0;
};

// One pilot per level that has one in this build, by level number: the
// activity registry's rows with a pilot factory, each wrapped in one
// generic adapter (Pilots.cpp).
std::vector<std::unique_ptr<LevelPilot>> builtLevelPilots();

}  // namespace headless
