/*
 * Writes pictures to PNG files on one worker thread and posts the results to the main thread
 * through the Director. A job sits in jobs_ from registration until its file is done, and joins
 * work_ once its pixels are taken. The worker takes jobs from the front of work_ and writes them
 * without the lock; the waiting calls watch jobs_. mutex_ guards the lists and flags, and changed_
 * signals new work as well as finished jobs.
 */
#include "engine/render/PictureSaver.h"

#include <algorithm>
#include <filesystem>

#include "engine/scene/Director.h"

namespace engine {

namespace {
// "dir//name.png" and "dir/name.png" are the same file.
std::string normalised(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }
}  // namespace

namespace {
constexpr std::chrono::seconds kResetWait{5};  // a reset waits this long at most for pending pictures
}  // namespace

PictureSaver* PictureSaver::getInstance() {
    static PictureSaver saver;
    return &saver;
}

// A reset forgets the frame that would have started a waiting save and the
// reports of finished ones: the files are completed first, so a picture the
// game saved is never dropped.
PictureSaver::PictureSaver() {
    Director::getInstance()->addResetHook([this] { waitForAll(kResetWait); });
}

// The worker empties work_ before it leaves, so queued files are still written; saves whose pixels
// were not yet taken are not started here.
PictureSaver::~PictureSaver() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quitting_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PictureSaver::save(Image picture, const std::string& path, bool withAlpha, Done done) {
    auto job = std::make_shared<Job>();
    job->path = normalised(path);
    job->withAlpha = withAlpha;
    job->done = std::move(done);
    job->picture = std::move(picture);
    std::unique_lock<std::mutex> lock(mutex_);
    job->id = nextId_++;
    jobs_.push_back(job);
    startLocked(job, lock);
}

// Only the id is posted, because a waiter may start or even finish the job before the frame comes;
// startIfWaiting then finds nothing to do.
void PictureSaver::saveLater(std::function<Image()> snapshot, const std::string& path, bool withAlpha, Done done) {
    auto job = std::make_shared<Job>();
    job->path = normalised(path);
    job->withAlpha = withAlpha;
    job->done = std::move(done);
    job->snapshot = std::move(snapshot);
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = job->id = nextId_++;
        jobs_.push_back(job);
    }
    Director::getInstance()->postToMainThread([this, id] { startIfWaiting(id); });
}

void PictureSaver::startIfWaiting(uint64_t id) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (const auto& job : jobs_) {
        if (job->id == id && !job->queued) {
            startLocked(job, lock);
            return;
        }
    }
}

// Takes the pixels (main thread) and queues the job for the worker.
void PictureSaver::startLocked(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
    // Set before the lock is released below, so nobody else takes the same snapshot meanwhile.
    job->queued = true;
    if (job->snapshot) {
        auto snapshot = std::move(job->snapshot);
        job->snapshot = nullptr;
        // The snapshot runs unlocked, so it may call the saver itself without deadlock.
        lock.unlock();
        Image picture = snapshot();
        lock.lock();
        job->picture = std::move(picture);
    }
    // Queued only now, when the picture is complete.
    work_.push_back(job);
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    // Waiters share this condition with the worker, so waking just one thread could miss the
    // worker.
    changed_.notify_all();
}

void PictureSaver::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quitting_ || !work_.empty(); });
        if (work_.empty()) return;  // quitting with nothing left
        auto job = work_.front();
        work_.pop_front();
        // The job has left work_ but stays in jobs_ while its file is written, so waiters still
        // see it.
        lock.unlock();
        const bool ok = job->picture.saveToFile(job->path, job->withAlpha);
        job->picture = Image();
        lock.lock();
        finish(job, ok);
    }
}

// Called with the lock held. The posted function carries its own observer, so a later setObserver
// does not affect results already posted. Nothing is posted while quitting.
void PictureSaver::finish(const std::shared_ptr<Job>& job, bool ok) {
    jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), job), jobs_.end());
    changed_.notify_all();
    if ((job->done || observer_) && !quitting_) {
        Director::getInstance()->postToMainThread(
            [done = std::move(job->done), observer = observer_, path = job->path, ok] {
                if (done) done(ok);
                if (observer) observer(path, ok);
            });
    }
}

void PictureSaver::setObserver(std::function<void(const std::string& path, bool ok)> observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

void PictureSaver::waitFor(const std::string& file) {
    const std::string path = normalised(file);
    std::unique_lock<std::mutex> lock(mutex_);
    // A save still waiting for its frame is started now, by the waiter.
    for (;;) {
        // Scanned afresh after each start, since startLocked may release the lock and the list may
        // change.
        std::shared_ptr<Job> waiting;
        for (const auto& job : jobs_)
            if (job->path == path && !job->queued) waiting = job;
        if (!waiting) break;
        startLocked(waiting, lock);
    }
    changed_.wait(
        lock, [&] { return std::none_of(jobs_.begin(), jobs_.end(), [&](const auto& j) { return j->path == path; }); });
}

void PictureSaver::waitForAll() { waitForAll(std::chrono::milliseconds::max()); }

bool PictureSaver::waitForAll(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        std::shared_ptr<Job> waiting;
        for (const auto& job : jobs_)
            if (!job->queued) waiting = job;
        if (!waiting) break;
        startLocked(waiting, lock);
    }
    // Handled apart because wait_for adds the limit to the current time, and the largest value
    // would overflow. The limit does not cover the snapshots taken above.
    if (limit == std::chrono::milliseconds::max()) {
        changed_.wait(lock, [&] { return jobs_.empty(); });
        return true;
    }
    return changed_.wait_for(lock, limit, [&] { return jobs_.empty(); });
}

// Counts saves still waiting for their pixels too; a finished save is no longer counted even if
// its callback has yet to run.
size_t PictureSaver::pendingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

}  // namespace engine
