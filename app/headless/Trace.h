// The trace: JSON lines, appended to a file, of everything a player or the
// host could observe, each stamped with "t", the game seconds since launch.
//
//   {"t": 6.05, "ev": "scene", "name": "MainScreen"}
//   {"ev": "effect", "file": F, "loop": B, "id": N}   {"ev": "stop_effect", "id": N}
//   {"ev": "stop_effects"}   {"ev": "music", "file": F, "loop": B}
//   {"ev": "volume", "music": V, "effects": V}        whenever either changes
//   {"ev": "host", "method": M, "args": [...]}        a host method the game called
//   {"ev": "plugin", "call": C, "name": N}            a call into an advert plugin
//   {"ev": "analytics", "name": N, "params": {...}}
//   {"ev": "url", "address": A}
//   {"ev": "pref", "key": K, "value": V}              every preference write
//   {"ev": "file", "name": F, "ok": B}                every picture file written
//   {"ev": "log", "tag": T, "text": S}                the game's log lines
//   {"ev": "missing", "name": F}                      an asset that is not there
//
// Lines may arrive from any thread (log lines, preference writes); each is
// written whole. The trace never logs through the engine's log while it
// writes, so a failing file cannot feed itself.
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace headless {

class Trace {
public:
    // Opens `path` for appending; ok() tells whether that worked.
    explicit Trace(const std::string& path);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool ok() const { return file_ != nullptr; }
    // An event could not be written (a full disk): the run fails.
    bool writeFailed() const {
        std::lock_guard lock(mutex_);
        return writeFailed_;
    }
    const std::string& path() const { return path_; }

    // The game time stamped on the following lines.
    void setTime(double gameSeconds) { time_.store(gameSeconds); }
    double time() const { return time_.load(); }

    // Writes {"t": now, "ev": KIND, ...fields}.
    void event(const char* kind, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    size_t eventsWritten() const;

    // Writes a volume line when the master volumes differ from the last seen:
    // the volumes given (the audio engine reports them with every call), or
    // the game's master volumes as they are now.
    void noteVolumes(float music, float effects);
    void noteVolumes();

    // Feeds the engine's hooks into this trace for as long as it lives: log
    // lines, scene starts, preference writes, missing assets, and the audio
    // and address hooks where the build has them.
    void installEngineHooks();
    void removeEngineHooks();

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    std::atomic<double> time_{0};
    mutable std::mutex mutex_;
    size_t written_ = 0;
    bool writeFailed_ = false;
    bool haveVolumes_ = false;
    float music_ = 0, effects_ = 0;
    std::vector<int> logSinks_;
    int sceneListener_ = 0;
    bool hooksInstalled_ = false;
};

}  // namespace headless
