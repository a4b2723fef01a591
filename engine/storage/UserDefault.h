// Persistent typed preferences: the game's progress and switches.
//
// Values live in memory and are written as one JSON object to
// "UserDefault.json" in FileUtils' writable directory by flush(). A flush
// writes a temporary file in the same directory, syncs it, renames it over
// the old file and syncs the directory, so a crash at any moment leaves
// either the previous or the new file. A damaged file found at start (or
// one over kMaxFileBytes) is set aside as
// "UserDefault.json.damaged-<timestamp>" and defaults are used. The file is
// private to the player (mode 0600).
//
// A value of one type read as another gives the default. Safe to call from
// any thread; the host's natives may run off the main thread.
//
// The store follows FileUtils' writable directory: when that directory
// changes (a test pointing it at a temporary directory), the next call
// loads the store found there.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";
    // A file larger than this is treated as damaged (the game's own store
    // is a few hundred bytes).
    static constexpr long kMaxFileBytes = 1 << 20;  // bytes

    static UserDefault* getInstance();

    bool getBoolForKey(const char* key, bool def = false);
    int getIntegerForKey(const char* key, int def = 0);
    float getFloatForKey(const char* key, float def = 0);
    std::string getStringForKey(const char* key, const std::string& def = "");

    // Change the value in memory only; flush() makes it durable.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);  // NaN and infinities are refused
    void setStringForKey(const char* key, const std::string& value);  // must be UTF-8

    // Writes the whole store atomically. False (and one log line) when the
    // file could not be written; the previous file and the values in memory
    // are unchanged then.
    bool flush();
    // Drops the values in memory and reads the file again, as a process
    // restart would.
    void reloadFromDisk();
    // Full path of the preference file in the current writable directory.
    std::string filePath();

    // Called after every set, outside the lock (the headless trace).
    void setWriteHook(std::function<void(const std::string& key, const nlohmann::json& value)> hook);

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault() = default;
    void ensureLoadedLocked();
    void loadLocked(const std::string& dir);
    void setValue(const char* key, nlohmann::json value);
    template <typename T, typename Extract>
    T read(const char* key, T def, Extract extract);
    // Log lines are written after the lock is released: a log sink may
    // itself read preferences.
    static void emitLogs(std::vector<std::string> lines);

    std::mutex mutex_;
    std::string dir_;  // writable directory the values were loaded from
    bool loaded_ = false;
    nlohmann::json values_ = nlohmann::json::object();
    std::vector<std::string> pendingLogs_;
    std::string lastFlushFailure_;  // "" after a flush that worked
    int repeatedFlushFailures_ = 0;
    std::function<void(const std::string&, const nlohmann::json&)> writeHook_;
};

}  // namespace engine
