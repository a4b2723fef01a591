/*
 * Keeps timed callbacks keyed by target and name, and fires the due ones on each update. An update
 * first advances the entries and collects those due, then sorts them and runs their callbacks.
 * Removal only marks entries dead; compact() erases them when no update is in progress, so the
 * pointers in due_ stay valid while callbacks add or remove schedules.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Frame deltas are summed in double; this absorbs the rounding of 1/60 steps
// so that 1.2 s of frames counts as 1.2 s.
constexpr double kEpsilon = 1e-7;
}  // namespace

void Scheduler::schedule(Node* target, const std::string& key, Callback cb, float interval, uint32_t repeat,
                         float delay) {
    unschedule(target, key);
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->key = key;
    e->callback = std::move(cb);
    e->interval = std::max(0.0f, interval);
    e->firstDelay = std::max(0.0f, delay);
    e->remaining = repeat;
    e->order = nextOrder_++;
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (auto& e : entries_) {
        if (!e->dead && e->target == target && e->key == key) {
            e->dead = true;
            dirty_ = true;
        }
    }
    if (updating_ == 0) compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& e : entries_) {
        if (!e->dead && e->target == target) {
            e->dead = true;
            dirty_ = true;
        }
    }
    if (updating_ == 0) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->dead = true;
    dirty_ = true;
    if (updating_ == 0) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const auto& e : entries_)
        if (!e->dead && e->target == target && e->key == key) return true;
    return false;
}

size_t Scheduler::pendingCount() const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

void Scheduler::update(float dt) {
    ++updating_;
    due_.clear();
    const size_t count = entries_.size();  // entries added by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        // A paused target's entry gains no elapsed time, so it resumes where it left off.
        if (e->dead || (e->target && !e->target->isRunning())) continue;
        e->elapsed += dt;
        const double threshold = e->started ? e->interval : e->firstDelay;
        if (e->elapsed + kEpsilon >= threshold) {
            // The larger the overshoot, the earlier the entry was due: in a 0.1 s frame, fresh
            // delays of 0.02 and 0.05 overshoot by 0.08 and 0.05, so the first one fires first.
            e->overshoot = e->elapsed - threshold;
            due_.push_back(e);
        }
    }
    std::sort(due_.begin(), due_.end(), [](const Entry* a, const Entry* b) {
        if (a->overshoot > b->overshoot + kEpsilon) return true;
        if (b->overshoot > a->overshoot + kEpsilon) return false;
        return a->order < b->order;
    });
    for (Entry* e : due_) {
        if (e->dead) continue;  // removed by an earlier callback this frame
        const double threshold = e->started ? e->interval : e->firstDelay;
        e->started = true;
        // The remainder carries over to avoid drift: 0.52 s against a 0.5 s interval leaves 0.02
        // s. An entry still fires at most once per update.
        e->elapsed = std::max(0.0, e->elapsed - threshold);
        if (e->remaining == 0) {
            // Marked dead before the callback runs, so the callback can schedule the same key anew
            // without the old entry counting as pending.
            e->dead = true;
            dirty_ = true;
        } else if (e->remaining != kRepeatForever) {
            --e->remaining;
        }
        Node* target = e->target;
        if (target) target->retain();  // the callback may release the last reference
        // Timed callbacks receive their nominal delay or interval; those with a zero threshold
        // receive the frame's dt.
        e->callback(static_cast<float>(threshold > 0 ? threshold : dt));
        if (target) target->release();
    }
    --updating_;
    if (updating_ == 0) compact();
}

void Scheduler::compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

}  // namespace engine
