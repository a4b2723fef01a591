// Helper threads that draw the bands of one frame beside the thread that
// asks (see Renderer::setDrawThreads). Started once and kept: a frame only
// wakes them, it does not create them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class DrawWorkers {
public:
    // `threads` in all, the calling thread counted: threads - 1 helpers.
    explicit DrawWorkers(int threads);
    ~DrawWorkers();
    DrawWorkers(const DrawWorkers&) = delete;
    DrawWorkers& operator=(const DrawWorkers&) = delete;

    int threads() const { return int(helpers_.size()) + 1; }

    // Calls job(i) once for every i in [0, jobs), spread over the helpers
    // and the calling thread, and returns when every call has returned (so
    // what the jobs wrote is visible to the caller). One run at a time: the
    // thread that owns the workers calls it, never a job.
    void run(int jobs, const std::function<void(int)>& job);

private:
    void help();
    // Takes jobs of the run in progress until none are left; returns how many it ran.
    int takeJobs(const std::function<void(int)>& job, int jobs);

    std::mutex mutex_;
    std::condition_variable wake_;  // a run started, or the workers stop
    std::condition_variable done_;  // a helper left the run
    const std::function<void(int)>* job_ = nullptr;
    int jobs_ = 0;
    int next_ = 0;      // the next job to hand out
    int finished_ = 0;  // jobs that have returned
    int inside_ = 0;    // helpers working on the run now
    bool running_ = false;
    bool stop_ = false;
    uint64_t generation_ = 0;  // counts runs, so a helper wakes once per run
    std::vector<std::thread> helpers_;
};

}  // namespace engine
