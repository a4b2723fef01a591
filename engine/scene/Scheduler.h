// Time-based callbacks bound to a target node. A target's callbacks only
// count down while the target is running (part of the running scene), so a
// scene built ahead of time starts its timers when it is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

inline constexpr uint32_t kRepeatForever = std::numeric_limits<uint32_t>::max();

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Schedules `cb` under (target, key); an entry already pending under the
    // same pair is replaced. `repeat` is the number of extra calls after the
    // first (0 = one-shot, kRepeatForever = until unscheduled). A null target
    // is never paused.
    void schedule(Node* target, const std::string& key, Callback cb, float interval, uint32_t repeat, float delay);
    void scheduleOnce(Node* target, const std::string& key, Callback cb, float delay) {
        schedule(target, key, std::move(cb), 0, 0, delay);
    }
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    bool isScheduled(const Node* target, const std::string& key) const;
    size_t pendingCount() const;

    // Advances every running target's callbacks by dt. Callbacks that fall
    // due in the same frame fire in due-time order, then scheduling order.
    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::string key;
        Callback callback;
        double interval;
        double firstDelay;
        double elapsed = 0;
        uint32_t remaining;  // extra calls left after the next one
        uint64_t order;
        bool started = false;
        bool dead = false;
        double overshoot = 0;  // scratch for ordering within a frame
    };
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> due_;
    uint64_t nextOrder_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
