// The kit every activity's player (pilot) is built on. A pilot plays the
// running activity through touch events alone, the way a child would: it may
// read the scene (positions, pictures, opacities, the activity's read-only
// getters) to know where to put the finger, but never sets game state.
// Tests use a pilot to reach step k; the headless autopilot plays whole
// levels with it (one generic adapter over the registry's pilot factories).
//
// Spaces: "content points" are in the activity's content layer
// (ActivityLayer::contentLayer), where the activities place their elements
// and which the layout moves and scales per device; "engine points" are the
// visible area in design units, origin bottom-left, which touches use.
// onScreen() maps one to the other.
//
// Writing a pilot:
//
//   class FlowerDecoPilot final : public ActivityPilot {
//   public:
//       using ActivityPilot::ActivityPilot;
//       int stepCount() const override { return 5; }
//       Result play(int untilStep) override {
//           if (!begin<FlowerDecoView>()) return result(0);
//           return playCategories("flower decoration", untilStep, 8,
//                                 [this](int k) { return chooseCategory(k) && chooseItem(3); });
//       }
//   };
//
// and name it in the activity's registry row (game/activities/ActivityRegistry.cpp).
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"

class ActivityLayer;

namespace engine {
class Node;
class ScrollView;
class Sprite;
}  // namespace engine
namespace frame {
class ThumbRow;
class ToolTray;
}  // namespace frame

// Where a pilot's touches and waits go.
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
// by running 1/60 s frames. What tests use.
class DirectorDriver : public PilotDriver {
public:
    void touch(engine::TouchPhase phase, engine::Vec2 enginePoint) override;
    void wait(double seconds) override;
};

class ActivityPilot {
public:
    struct Result {
        bool ok = false;
        int lastStep = 0;     // the step the activity is on when the pilot stopped (0: no activity)
        int stepsDone = 0;    // steps finished: those before lastStep, or all of them once played to the end
        std::string failure;  // why it stopped early; empty when ok
    };

    explicit ActivityPilot(PilotDriver& driver) : driver_(driver) {}
    virtual ~ActivityPilot() = default;
    ActivityPilot(const ActivityPilot&) = delete;
    ActivityPilot& operator=(const ActivityPilot&) = delete;

    // The activity's steps, as its pilot counts them (the face spa: 10).
    virtual int stepCount() const = 0;
    // Plays the running activity until step `untilStep` (1..stepCount()) is
    // current and ready for its first touch, or, with stepCount() + 1 or
    // more, to the end, checked with expectCompletion().
    virtual Result play(int untilStep) = 0;
    Result playToTheEnd() {
        Result r = play(stepCount() + 1);
        if (r.ok) r.stepsDone = stepCount();
        return r;
    }

    // The first layer of class T in the running scene, or null.
    template <class T>
    static T* runningActivity() {
        return dynamic_cast<T*>(runningActivityLayer());
    }
    static ActivityLayer* runningActivityLayer();

    // Engine point of a node's position (its anchor point), whatever its parent.
    static engine::Vec2 onScreen(const engine::Node* node);
    // Engine point of a content point of `activity`.
    static engine::Vec2 onScreen(const ActivityLayer* activity, engine::Vec2 contentPoint);

protected:
    // Binds the pilot to the running T: clears the failure, notes the
    // completion count (expectCompletion compares with it) and lifts no
    // finger. Null, with a failure, when no T runs.
    template <class T>
    T* begin() {
        T* activity = runningActivity<T>();
        bind(activity);
        return activity;
    }
    void bind(ActivityLayer* activity);
    ActivityLayer* activity() const { return activity_; }
    PilotDriver& driver() { return driver_; }
    // Result of a play that got to `step`: ok when nothing failed.
    Result result(int step) const;

    // --- points -------------------------------------------------------------
    engine::Vec2 onScreen(engine::Vec2 contentPoint) const { return onScreen(activity_, contentPoint); }
    // A node's position (anchor point) as a content point.
    engine::Vec2 contentPointOf(const engine::Node* node) const;
    // Centre of a node's picture as a content point (where a tap lands).
    engine::Vec2 contentCentreOf(const engine::Node* node) const;

    // --- the finger (content points; kept on screen) ------------------------
    // Began at `contentPoint` (a new touch even if a finger is down).
    void fingerDown(engine::Vec2 contentPoint);
    // Moved to `contentPoint`; began if no finger is down.
    void moveFinger(engine::Vec2 contentPoint);
    // Moves in a straight line to `contentPoint`, one event every
    // `stepLength` content units at most, the last on the point.
    void slideFinger(engine::Vec2 contentPoint, float stepLength);
    // Ended where the finger is; nothing when no finger is down.
    void lift();
    bool isFingerDown() const { return down_; }
    engine::Vec2 finger() const { return finger_; }  // content point
    // Began and ended on the node's picture centre / on a content point.
    void tapNode(const engine::Node* node);
    void tapAt(engine::Vec2 contentPoint);

    // --- waiting --------------------------------------------------------------
    // Lets time pass in small steps until `condition` holds (true) or
    // `timeoutSeconds` pass or the activity stops running (false).
    bool waitUntil(const std::function<bool()>& condition, double timeoutSeconds);
    // Until the activity takes touches (isInputLocked() false).
    bool waitUnlocked(double timeoutSeconds = kReadyTimeout);

    // --- the item panel ---------------------------------------------------------
    // Until category k is ready to play: its thumb takes a tap, or it is
    // already selected with its items in the row, and nothing locks input.
    bool waitForCategory(int k, double timeoutSeconds = kReadyTimeout);
    // Waits until main thumb k reacts (opacity 255, unlocked) and taps it;
    // a category bar in its own scroll view is dragged first until the
    // thumb lies inside its window, as the item row is.
    bool chooseCategory(int k, double timeoutSeconds = kReadyTimeout);
    // Waits until sub-thumb k reacts, drags the row until the thumb lies
    // inside the row's window if needed, and taps it.
    bool chooseItem(int k, double timeoutSeconds = kReadyTimeout);
    // The same on any row of thumbs (a side panel, a second list sharing a
    // row's scroll view): waits until thumb k of `row` reacts, scrolls it
    // into the window if needed and taps it.
    bool chooseRowItem(const frame::ThumbRow& row, int k, double timeoutSeconds = kReadyTimeout);

    // --- tools and targets ------------------------------------------------------
    // Finger down on the tool's position; true once `pickedUp` holds (no
    // predicate: true).
    bool pickUp(const engine::Node* tool, const std::function<bool()>& pickedUp = {});
    // Moves the finger to and fro around `contentPoint` (kWiggle up and
    // down) until `done` holds, at most `maxMoves` moves; returns done().
    // The finger goes down first if it is up.
    bool rubUntil(engine::Vec2 contentPoint, const std::function<bool()>& done, int maxMoves);

    // --- the tool tray -------------------------------------------------------------
    // Until tray step `step` is current and its entry shown (255, visible)
    // at its home; with `inputFree`, also until the activity takes touches.
    bool waitForTrayTool(const frame::ToolTray& tray, int step, bool inputFree = true);
    // waitForTrayTool, then the finger down on the entry until its tool is
    // in the hand.
    bool pickUpTrayTool(const frame::ToolTray& tray, int step, bool inputFree = true);

    // --- a level of categories in order ---------------------------------------------
    // Plays categories 1 to untilStep - 1 in order with playCategory(k) (a
    // false ends the play at k), each headed by the note "<activity>:
    // category k". Short of the end it waits until category untilStep is
    // ready; past the last, until the overlay panel opens, and checks the
    // level's completion with expectCompletion(level).
    Result playCategories(const std::string& activity, int untilStep, int level,
                          const std::function<bool(int)>& playCategory);

    // --- the end ------------------------------------------------------------------
    // "LevelComplate_<level>" stored true, countViewDone raised since begin()
    // and the overlay panel open; else a failure naming what is missing.
    bool expectCompletion(int level);

    // Records the first failure; returns false so `return fail("...")` reads well.
    bool fail(const std::string& why);
    const std::string& failure() const { return failure_; }
    void moment(const std::string& label) { driver_.moment(label); }
    void note(const std::string& text) { driver_.note(text); }

    static constexpr double kPoll = 0.05;        // seconds between looks while waiting
    static constexpr double kReadyTimeout = 12;  // seconds a thumb or tool may take to react
    static constexpr float kWiggle = 3;          // content units a rubbing finger moves to and fro

private:
    // Drags `row` until `thumb` lies inside the part of its window that is
    // on screen; false (with a failure naming `which`) when it cannot.
    bool scrollIntoWindow(const engine::ScrollView* row, const engine::Sprite* thumb, const std::string& which);

    PilotDriver& driver_;
    ActivityLayer* activity_ = nullptr;
    // Holds activity_ from begin() on: every frame the pilot runs may replace
    // the scene, and the pilot (and its activity's code) still reads
    // activity_ and the nodes under it afterwards.
    engine::RefPtr<engine::Ref> held_;
    int completionsAtStart_ = 0;
    engine::Vec2 finger_;  // content point
    bool down_ = false;
    std::string failure_;
};
