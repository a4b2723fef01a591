// Runs the show: the running scene, scene replacement, the frame loop, input
// delivery, the main-thread queue, the scheduler and the view.
//
// One frame (mainLoop) does, in this order: apply a pending scene
// replacement; deliver queued input; run work posted from other threads;
// advance actions, then schedules, by the frame delta; drain the autorelease
// pool. Rendering is the front end's business, after the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/view/View.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Scene;

class Director {
public:
    static Director* getInstance();

    // --- view ----------------------------------------------------------
    View* getView() { return &view_; }
    Size getVisibleSize() const { return view_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
    Size getWinSize() const { return view_.getVisibleSize(); }
    Vec2 convertToGL(Vec2 viewPoint) const { return view_.windowToEngine(viewPoint); }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    void setAnimationInterval(double seconds) { interval_ = seconds > 0 ? seconds : 1.0 / 60; }
    double getAnimationInterval() const { return interval_; }

    // --- scenes ----------------------------------------------------------
    // Both take effect at the start of the next frame; if several are asked
    // in one frame, the last wins. The old scene's nodes stop their actions
    // and schedules before it is released.
    void runWithScene(Scene* scene) { replaceScene(scene); }
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool isReplacementPending() const { return static_cast<bool>(pending_); }
    // Called whenever a scene starts running (after its onEnter).
    int addSceneStartedListener(std::function<void(Scene*)> fn);
    void removeSceneStartedListener(int id);

    // --- frame loop ------------------------------------------------------
    void mainLoop(float dt);
    void stepFrame() { mainLoop(static_cast<float>(interval_)); }
    // Runs whole frames of the animation interval covering `seconds`.
    void advance(double seconds);
    // The background routine stops the loop: mainLoop then does nothing at
    // all (posted work waits) until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frames_; }

    // --- threads and input -----------------------------------------------
    // Safe from any thread: runs `fn` on the main thread at the next frame.
    void postToMainThread(std::function<void()> fn);
    // The same for work that another party (the host, a plugin) sends and
    // may send without end: refused, and counted, once kMostReportsWaiting
    // are waiting; the next frame logs how many were dropped, in one line.
    static constexpr size_t kMostReportsWaiting = 4096;
    bool postReport(std::function<void()> fn);
    // Main thread: runs what was posted now instead of at the next frame
    // (the foreground routine settles the host's queued natives first).
    void runPostedNow() { drainMainThreadQueue(); }
    // Front ends queue input (main thread); it is delivered at the next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 engineLocation);
    void queueTouchAtWindowPixel(TouchPhase phase, int id, Vec2 pixel) {
        queueTouch(phase, id, view_.windowToEngine(pixel));
    }
    void queueKey(KeyCode key, bool released);
    bool hasActiveTouch() const { return activeTouchId_ >= 0; }

    Scheduler* getScheduler() { return &scheduler_; }
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }

    // Ends the running scene and forgets every queue, schedule and listener:
    // a fresh process state for tests. The reset hooks run first and are
    // kept (the picture saver finishes its files there).
    void reset();
    void addResetHook(std::function<void()> hook);

private:
    Director() = default;
    void applyPendingScene();
    void deliverInput();
    void drainMainThreadQueue();

    std::vector<std::function<void()>> resetHooks_;

    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 location;
        KeyCode key;
        bool released;
    };

    View view_;
    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    double interval_ = 1.0 / 60;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    float contentScale_ = 1;
    bool animating_ = true;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> posted_;
    size_t reportsDropped_ = 0;
    std::vector<std::function<void()>> runningPosted_;
    std::vector<InputEvent> input_;
    std::vector<InputEvent> deliveringInput_;
    Touch activeTouch_;
    int activeTouchId_ = -1;

    std::vector<std::pair<int, std::function<void(Scene*)>>> sceneListeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
