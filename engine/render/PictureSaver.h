// Writes PNG files off the main thread. The main thread only copies the
// pixels; a worker thread encodes and writes the file (through a temporary
// file and a rename) and the result is reported back on the main thread at
// the next frame.
//
// Anything that reads a picture file first calls waitFor(path), so a file
// that is being saved is never read half-written or stale.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class PictureSaver {
public:
    using Done = std::function<void(bool ok)>;

    static PictureSaver* getInstance();

    // Hands a picture to the worker. `done` runs on the main thread (posted
    // to the Director) once the file is complete or has failed.
    void save(Image picture, const std::string& path, bool withAlpha, Done done);
    // Registers a save whose pixels are taken later by `snapshot` (run on the
    // main thread, with the next frame or when someone waits for the file).
    void saveLater(std::function<Image()> snapshot, const std::string& path, bool withAlpha, Done done);
    // Blocks until no save of `path` is queued or running.
    void waitFor(const std::string& path);
    // Blocks until every save is finished.
    void waitForAll();
    // The same for at most `limit`; false when saves were still running then.
    bool waitForAll(std::chrono::milliseconds limit);
    size_t pendingCount();
    // Sees the result of every save, on the main thread after its `done`
    // (the headless trace records picture files written). Null removes it.
    void setObserver(std::function<void(const std::string& path, bool ok)> observer);

    ~PictureSaver();
    PictureSaver(const PictureSaver&) = delete;
    PictureSaver& operator=(const PictureSaver&) = delete;

private:
    PictureSaver();
    struct Job {
        uint64_t id;
        std::string path;
        bool withAlpha;
        Done done;
        std::function<Image()> snapshot;  // set until the pixels are taken
        Image picture;
        bool queued = false;  // handed to the worker
    };
    void startLocked(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock);
    void startIfWaiting(uint64_t id);
    void run();
    void finish(const std::shared_ptr<Job>& job, bool ok);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<Job>> jobs_;  // every unfinished job
    std::deque<std::shared_ptr<Job>> work_;   // ready for the worker
    std::thread worker_;
    bool quitting_ = false;
    uint64_t nextId_ = 1;
    std::function<void(const std::string&, bool)> observer_;
};

}  // namespace engine
