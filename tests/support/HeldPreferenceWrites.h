// Holds the preference writer thread's writes until release(), so that a
// test can show that nobody waits for a write under way and which stores
// reached the disk by the direct ways (flushNow: background, completion,
// exit). Writes from the thread that made the object go through at once.
// Every store written, in order, is kept as text.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/UserDefault.h"

class HeldPreferenceWrites {
public:
    HeldPreferenceWrites() : free_(std::this_thread::get_id()) {
        engine::UserDefault::getInstance()->setFileWriter(
            [this](const std::string& path, const std::string& text, std::string* error) {
                {
                    std::unique_lock lock(mutex_);
                    if (std::this_thread::get_id() != free_) {
                        ++held_;
                        changed_.notify_all();
                        changed_.wait(lock, [this] { return released_; });
                    }
                }
                const bool ok = engine::writeFileAtomically(path, text, error, engine::FileMode::Private);
                std::lock_guard lock(mutex_);
                written_.push_back(text);
                changed_.notify_all();
                return ok;
            });
    }
    ~HeldPreferenceWrites() {
        release();
        // Waits out a write under way (it runs this object's function).
        engine::UserDefault::getInstance()->flushNow();
        engine::UserDefault::getInstance()->setFileWriter(nullptr);
    }
    HeldPreferenceWrites(const HeldPreferenceWrites&) = delete;
    HeldPreferenceWrites& operator=(const HeldPreferenceWrites&) = delete;

    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // True once `n` writes of the writer thread have been held (or ran, after release).
    bool waitUntilHeld(int n = 1, std::chrono::seconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return held_ >= n; });
    }
    // True once `n` stores have been written.
    bool waitUntilWritten(size_t n, std::chrono::seconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return written_.size() >= n; });
    }
    std::vector<std::string> written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

private:
    const std::thread::id free_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int held_ = 0;
    bool released_ = false;
    std::vector<std::string> written_;
};
