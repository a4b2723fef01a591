// Persistent typed preferences: the game's progress and switches.
//
// Values live in memory and are written as one JSON object to
// "UserDefault.json" in FileUtils' writable directory. Every write goes
// through a temporary file in the same directory, synced, renamed over the
// old file, and the directory synced, so a crash at any moment leaves
// either the previous or the new file.
//
// flush() only hands a copy of the store to a writer thread and returns:
// a frame that changes a preference never waits for the disk. The writer
// gathers the flushes of kGatherDelay into one write, so a flushed change
// is on disk within kDurableWithin (a write that takes longer than the rest
// of that budget is late by its excess). flushNow() writes at once and
// returns when the file is on disk: on the way to the background, at a
// level's completion and at exit, where the process may end next.
//
// A file that is not a JSON object (or is over kMaxFileBytes) is set aside
// as "UserDefault.json.damaged-<timestamp>" and defaults are used; in a
// file that is, a value that cannot be stored (null, an array, an object)
// is dropped with a log line naming its key and the others are kept. The
// file is private to the player (mode 0600).
//
// A value of one type read as another gives the default. Safe to call from
// any thread; the host's natives may run off the main thread. A forked
// child whose parent had started the writer writes with flushNow() only.
//
// The store follows FileUtils' writable directory: when that directory
// changes (a test pointing it at a temporary directory), the next call
// loads the store found there.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";
    // A file larger than this is treated as damaged (the game's own store
    // is a few hundred bytes).
    static constexpr long kMaxFileBytes = 1 << 20;  // bytes
    // How long the writer waits after a flush for more changes to join it.
    static constexpr std::chrono::milliseconds kGatherDelay{10};
    // A flushed change is on disk within this (the gather and one write).
    static constexpr std::chrono::milliseconds kDurableWithin{50};

    static UserDefault* getInstance();

    bool getBoolForKey(const char* key, bool def = false);
    int getIntegerForKey(const char* key, int def = 0);
    float getFloatForKey(const char* key, float def = 0);
    std::string getStringForKey(const char* key, const std::string& def = "");

    // Change the value in memory only; flush() or flushNow() makes it durable.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);                // NaN and infinities are refused
    void setStringForKey(const char* key, const std::string& value);  // must be UTF-8

    // Hands a copy of the whole store to the writer thread, which writes it
    // within kDurableWithin; returns at once. A failed write is logged (at
    // the next call into the store) and the values in memory stay.
    void flush();
    // Writes the whole store now, after any write under way, and returns
    // once it is on disk. False (and one log line) when the file could not
    // be written; the previous file and the values in memory are unchanged
    // then. With nothing changed since the last write, writes nothing.
    bool flushNow();
    // Finishes the writes handed over by flush(), drops the values in memory
    // and reads the file again, as a process restart would.
    void reloadFromDisk();
    // Writes made or tried since the process started (tests and benchmarks
    // see the gathering by it).
    uint64_t writesDone();
    // Full path of the preference file in the current writable directory.
    std::string filePath();

    // Called after every set, outside the lock (the headless trace).
    void setWriteHook(std::function<void(const std::string& key, const nlohmann::json& value)> hook);

    // What puts a store's text on disk: writeFileAtomically (private mode)
    // unless replaced. Tests replace it to hold the writer thread's writes.
    // Called with no lock of the store held, from the writer thread or the
    // caller of flushNow() / reloadFromDisk(); null restores the default.
    using FileWriter = std::function<bool(const std::string& path, const std::string& text, std::string* error)>;
    void setFileWriter(FileWriter writer);

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    // Writes what is still handed over, then stops the writer.
    ~UserDefault();

private:
    // The store as it was at one flush, for one directory.
    struct Snapshot {
        std::string dir;
        nlohmann::json values;
        uint64_t generation = 0;
    };
    UserDefault() = default;
    void runWriter();
    // With writeMutex_ held and mutex_ not: writes `snapshot` and records
    // the outcome; the log lines go to `logs`.
    bool writeSnapshot(const Snapshot& snapshot, std::vector<std::string>& logs);
    // With writeMutex_ held and mutex_ not: writes the pending snapshots,
    // oldest first and `most` at most, except those of `skipDir`
    // (superseded by the caller).
    void writePending(std::vector<std::string>& logs, const std::string* skipDir, size_t most = SIZE_MAX);
    Snapshot snapshotLocked() const { return {dir_, values_, changes_}; }
    bool cleanLocked() const { return changes_ == written_; }
    void ensureLoadedLocked();
    void loadLocked(const std::string& dir);
    void setValue(const char* key, nlohmann::json value);
    template <typename T, typename Extract>
    T read(const char* key, T def, Extract extract);
    // Log lines are written after the lock is released: a log sink may
    // itself read preferences.
    static void emitLogs(std::vector<std::string> lines);

    // Lock order: writeMutex_ before mutex_. mutex_ guards the values and
    // is never held while the disk is written; writeMutex_ keeps writes in
    // the order they were taken, one at a time.
    std::mutex writeMutex_;
    std::mutex mutex_;
    std::condition_variable handedOver_;
    std::string dir_;  // writable directory the values were loaded from
    bool loaded_ = false;
    nlohmann::json values_ = nlohmann::json::object();
    // Changes count up for the life of the process; `written_` is the count
    // the file in dir_ holds, `handed_` the count of the newest snapshot
    // handed to the writer (pending or being written).
    uint64_t changes_ = 0;
    uint64_t written_ = 0;
    uint64_t handed_ = 0;
    // Oldest first; one per directory in a row (a later flush for the same
    // directory replaces the last one: the gathering).
    std::deque<Snapshot> pending_;
    std::chrono::steady_clock::time_point pendingSince_;  // when pending_ last stopped being empty
    std::thread writer_;
    bool quitting_ = false;
    uint64_t writesDone_ = 0;
    std::vector<std::string> pendingLogs_;
    std::string lastFlushFailure_;  // "" after a write that worked
    int repeatedFlushFailures_ = 0;
    std::function<void(const std::string&, const nlohmann::json&)> writeHook_;
    FileWriter fileWriter_;
};

}  // namespace engine
