#include "engine/render/DrawWorkers.h"

#include <algorithm>

namespace engine {

DrawWorkers::DrawWorkers(int threads) {
    for (int i = 1; i < std::max(threads, 1); ++i) helpers_.emplace_back([this] { help(); });
}

DrawWorkers::~DrawWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

int DrawWorkers::takeJobs(const std::function<void(int)>& job, int jobs) {
    int ran = 0;
    for (;;) {
        int i;
        {
            std::lock_guard lock(mutex_);
            i = next_ < jobs ? next_++ : jobs;
        }
        if (i >= jobs) return ran;
        job(i);
        ++ran;
    }
}

void DrawWorkers::run(int jobs, const std::function<void(int)>& job) {
    if (jobs <= 0) return;
    if (helpers_.empty() || jobs == 1) {
        for (int i = 0; i < jobs; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        jobs_ = jobs;
        next_ = 0;
        finished_ = 0;
        running_ = true;
        ++generation_;
    }
    wake_.notify_all();
    const int ran = takeJobs(job, jobs);
    std::unique_lock lock(mutex_);
    finished_ += ran;
    // A helper still inside holds the job: wait for it as well as for the
    // jobs, so none can touch this run's job after it has returned.
    done_.wait(lock, [&] { return finished_ == jobs_ && inside_ == 0; });
    running_ = false;
    job_ = nullptr;
}

void DrawWorkers::help() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        // Woken late, after the run ended: nothing to do until the next one.
        if (!running_) continue;
        const std::function<void(int)>& job = *job_;
        const int jobs = jobs_;
        ++inside_;
        lock.unlock();
        const int ran = takeJobs(job, jobs);
        lock.lock();
        finished_ += ran;
        --inside_;
        done_.notify_one();
    }
}

}  // namespace engine
