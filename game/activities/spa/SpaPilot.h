// A player for level 1, the face spa, that plays through touches alone.
//
// It looks at the running SpaView the way a child looks at the screen
// (which entry pulses, where the bubbles, drops and pimples are, what is
// still there) and answers with touch events: began on the current entry,
// moves that put the tool's footprint over what is left, ended. It never
// changes game state itself. Tests use it to reach a step, the headless
// autopilot to play the whole level.
//
// Time and touches go through a PilotDriver: the plain DirectorDriver
// queues each touch on the Director and runs one frame, and waits by
// running frames; the headless runner can supply one that also records
// screenshots at the key moments.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"

class SpaView;

namespace engine {
class Node;
}

class PilotDriver {
public:
    virtual ~PilotDriver() = default;
    // Delivers one touch event at an engine point; the handlers have run
    // when this returns.
    virtual void touch(engine::TouchPhase phase, engine::Vec2 enginePoint) = 0;
    // Lets `seconds` of game time pass.
    virtual void wait(double seconds) = 0;
    // A moment worth a picture ("lather done", "level complete").
    virtual void moment(const std::string& label) {}
    // One line of progress.
    virtual void note(const std::string& text) {}
};

// Touches through Director::queueTouch (finger id 0), one frame each; waits
// by running 1/60 s frames.
class DirectorDriver : public PilotDriver {
public:
    void touch(engine::TouchPhase phase, engine::Vec2 enginePoint) override;
    void wait(double seconds) override;
};

class SpaPilot {
public:
    struct Result {
        bool ok = false;
        int lastStep = 0;     // the step the scene is on when the pilot stopped
        std::string failure;  // why it stopped early; empty when ok
    };

    explicit SpaPilot(PilotDriver& driver) : driver_(driver) {}

    // Plays the running face spa until step `untilStep` is current and its
    // tool is ready to be picked up (1..10), or, with 11, to the end: the
    // strip peeled, "LevelComplate_1" stored and the settings panel open.
    Result play(int untilStep = 11);

    // The running face spa, or null.
    static SpaView* runningSpa();

    // Where a node of the content layer appears, in engine coordinates.
    static engine::Vec2 onScreen(const engine::Node* node);
    static engine::Vec2 onScreen(const SpaView* spa, engine::Vec2 contentPoint);

private:
    bool waitForTool(int step);
    bool playStep(int step);
    bool rubTargets(int step, const char* stem, int count, bool (*done)(const engine::Node*), int maxMoves);
    bool paintMask();
    bool rinseMask();
    bool placeCucumbers();
    bool popPimples();
    bool applyAndPeelStrip();
    bool pickUp(int step);
    void moveFinger(engine::Vec2 contentPoint);
    void slideFinger(engine::Vec2 contentPoint, float stepLength);
    void lift();
    engine::Vec2 fingerFor(int step, engine::Vec2 target) const;
    bool waitUntil(const std::function<bool()>& condition, double timeoutSeconds);
    bool fail(const std::string& why);

    PilotDriver& driver_;
    SpaView* spa_ = nullptr;
    // Held for the whole play: every frame the pilot runs may replace the
    // scene, and the pilot still reads spa_ (and nodes under it) afterwards.
    engine::RefPtr<engine::Ref> spaHeld_;
    engine::Vec2 finger_;  // content-layer space
    bool down_ = false;
    std::string failure_;
};
