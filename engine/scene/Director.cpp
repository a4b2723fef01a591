/*
 * Turns requests that arrive at arbitrary moments into work at fixed points of a frame. A scene
 * change waits in pending_, while input and posted functions wait in vectors guarded by
 * queueMutex_. Each vector is swapped with an empty one under the lock and its contents run after
 * the lock is released, so a callback can queue more without deadlocking; what it adds waits for a
 * later drain.
 */
#include "engine/scene/Director.h"
#include "engine/base/Log.h"

#include <utility>

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();  // lives for the process, after every node
    return director;
}

void Director::replaceScene(Scene* scene) {
    if (scene) pending_ = scene;
}

int Director::addSceneStartedListener(std::function<void(Scene*)> fn) {
    sceneListeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

void Director::removeSceneStartedListener(int id) {
    std::erase_if(sceneListeners_, [id](const auto& p) { return p.first == id; });
}

void Director::applyPendingScene() {
    if (!pending_) return;
    RefPtr<Scene> old = running_;
    running_ = pending_;
    // Cleared before the scene callbacks run, so a replacement asked from onExit or onEnter is
    // kept and applied next frame.
    pending_ = RefPtr<Scene>();
    // A finger still down belongs to the old scene. With its id forgotten, its later Moved and
    // Ended events are ignored, and the new scene hears nothing until a fresh Began.
    activeTouchId_ = -1;
    dispatcher_.resetClaims();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    old = RefPtr<Scene>();  // released here: no callback of it can run later
    running_->onEnter();
    // A copy, since a listener may add or remove listeners; one removed during this loop is still
    // called this time.
    auto listeners = sceneListeners_;
    for (auto& [id, fn] : listeners) fn(running_.get());
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    applyPendingScene();
    deliverInput();
    drainMainThreadQueue();
    ActionManager::shared().update(dt);
    scheduler_.update(dt);
    // Advanced after the callbacks, so what runs in the first frame still reads a total time of 0.
    totalTime_ += dt;
    ++frames_;
    AutoreleasePool::current().drain();
}

void Director::advance(double seconds) {
    // Rounds to the nearest whole frame: at 1/60 s, 0.5 s runs 30 frames, 0.01 s gives 0.6 and
    // runs one, 0.005 s gives 0.3 and runs none.
    const long frames = std::lround(seconds / interval_);
    for (long i = 0; i < frames; ++i) stepFrame();
}

void Director::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    posted_.push_back(std::move(fn));
}

bool Director::postReport(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    // The limit counts all waiting work, including that from postToMainThread, which is itself not
    // refused.
    if (posted_.size() >= kMostReportsWaiting) {
        ++reportsDropped_;
        return false;
    }
    posted_.push_back(std::move(fn));
    return true;
}

void Director::drainMainThreadQueue() {
    size_t dropped = 0;
    {
        std::lock_guard lock(queueMutex_);
        runningPosted_.swap(posted_);
        dropped = std::exchange(reportsDropped_, 0);
    }
    if (dropped > 0)
        log("Director", "%zu host reports dropped since the last frame: at most %zu wait for a frame", dropped,
            kMostReportsWaiting);
    for (auto& fn : runningPosted_)
        if (fn) fn();
    runningPosted_.clear();
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 location) {
    std::lock_guard lock(queueMutex_);
    input_.push_back({false, phase, id, location, KeyCode::Unknown, false});
}

void Director::queueKey(KeyCode key, bool released) {
    std::lock_guard lock(queueMutex_);
    input_.push_back({true, TouchPhase::Began, 0, {}, key, released});
}

void Director::deliverInput() {
    {
        std::lock_guard lock(queueMutex_);
        deliveringInput_.swap(input_);
    }
    for (const InputEvent& ev : deliveringInput_) {
        // Once a replacement is asked, nothing more reaches the outgoing scene.
        if (pending_ || !running_) break;
        Node* root = running_.get();
        if (ev.isKey) {
            dispatcher_.dispatchKey(root, ev.key, ev.released);
            continue;
        }
        const Vec2 view = view_.engineToWindow(ev.location);
        switch (ev.phase) {
            case TouchPhase::Began:
                if (activeTouchId_ >= 0) break;  // one finger at a time
                activeTouchId_ = ev.id;
                activeTouch_ = Touch(ev.id, ev.location, view);
                dispatcher_.dispatchTouch(root, TouchPhase::Began, &activeTouch_);
                break;
            case TouchPhase::Moved:
                // With finger 0 down, finger 1's Began is ignored, so its moves fail this test
                // too, even after finger 0 lifts.
                if (ev.id != activeTouchId_) break;
                activeTouch_.moveTo(ev.location, view);
                dispatcher_.dispatchTouch(root, TouchPhase::Moved, &activeTouch_);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                if (ev.id != activeTouchId_) break;
                activeTouch_.moveTo(ev.location, view);
                // Freed before the dispatch, so a handler that asks hasActiveTouch already gets
                // false.
                activeTouchId_ = -1;
                dispatcher_.dispatchTouch(root, ev.phase, &activeTouch_);
                break;
        }
    }
    // Also discards events skipped by the early break; a lost Ended leaves no stuck touch, as
    // applying the pending scene clears activeTouchId_.
    deliveringInput_.clear();
}

void Director::addResetHook(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

void Director::reset() {
    for (auto& hook : resetHooks_) hook();
    pending_ = RefPtr<Scene>();
    if (running_) {
        RefPtr<Scene> old = running_;
        running_ = RefPtr<Scene>();
        old->onExit();
        old->cleanup();
    }
    AutoreleasePool::current().drain();
    scheduler_.unscheduleAll();
    dispatcher_.removeAllEventListeners();
    dispatcher_.setEnabled(true);
    {
        std::lock_guard lock(queueMutex_);
        posted_.clear();
        input_.clear();
    }
    activeTouchId_ = -1;
    // nextListenerId_ is not rewound, so an id from before the reset cannot remove a listener
    // added after it.
    sceneListeners_.clear();
    totalTime_ = 0;
    frames_ = 0;
    animating_ = true;
    interval_ = 1.0 / 60;
    contentScale_ = 1;
    view_ = View();
}

}  // namespace engine
