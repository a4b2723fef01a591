#include "engine/storage/UserDefault.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";

using json = nlohmann::json;

bool isStorableValue(const json& v) { return v.is_boolean() || v.is_number() || v.is_string(); }

// nlohmann refuses to write text that is not UTF-8; refuse it at the door
// instead of failing every later flush. Overlong forms, surrogates and
// code points past U+10FFFF are not UTF-8.
bool isUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p++;
        if (c < 0x80) continue;
        int more = 0;
        unsigned cp = 0, min = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else
            return false;
        if (end - p < more) return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        p += more;
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    return true;
}

// Stores the shortest decimal that reads back as the same float, so the
// file says 0.04 rather than 0.039999999105930328.
json floatValue(float value) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    double shortest = 0;
    std::from_chars(buf, res.ptr, shortest);
    // Parsing as double and narrowing rounds twice, so the result is checked before it is used.
    // The value stays a JSON float even when whole: 1 is written as 1.0, which getFloatForKey
    // still accepts after a reload.
    if (static_cast<float>(shortest) == value) return json(shortest);
    return json(static_cast<double>(value));
}

std::string timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// lstat does not follow links, so a dangling link also counts as a name in use.
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A name nobody uses yet, so that no earlier damaged file is overwritten.
std::string damagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + timestampNow();
    std::string candidate = base;
    // The timestamp has a resolution of one second; further files within that second get "-2",
    // "-3" and so on.
    for (int n = 2; pathExists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::filePath() { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void UserDefault::ensureLoadedLocked() {
    const std::string dir = FileUtils::getInstance()->getWritablePath();
    // The flag is needed besides the comparison because an empty store is also a loaded one. A
    // changed directory replaces the values in memory, including those not yet flushed.
    if (!loaded_ || dir != dir_) loadLocked(dir);
}

void UserDefault::loadLocked(const std::string& dir) {
    dir_ = dir;
    loaded_ = true;
    values_ = json::object();
    // What is in memory is what the file holds (or the defaults it stands for).
    written_ = handed_ = changes_;
    const std::string path = dir + kFileName;
    removeAtomicLeftovers(path);
    // Picture saves of a killed run leave their temporary files here too.
    removeAtomicLeftoversIn(dir, ".png");
    if (!pathExists(path)) return;

    const char* problem = nullptr;
    json parsed;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > kMaxFileBytes) {
        // Far larger than any store the game writes: not read at all.
        problem = "larger than 1 MiB";
    } else {
        auto data = FileUtils::getInstance()->readFile(path);
        if (!data) {
            pendingLogs_.push_back("cannot read preference file " + path + "; using defaults");
            return;
        }
        parsed = json::parse(data->begin(), data->end(), nullptr, false);
    }
    if (problem)
        ;
    else if (parsed.is_discarded())
        problem = "not JSON";
    else if (!parsed.is_object())
        problem = "not a JSON object";

    if (!problem) {
        // One odd value costs only itself: the completions beside it stay.
        bool dropped = false;
        for (auto it = parsed.begin(); it != parsed.end();) {
            if (isStorableValue(*it)) {
                ++it;
                continue;
            }
            pendingLogs_.push_back("preference " + json(it.key()).dump() + " dropped from " + path + ": " +
                                   it->type_name() + " is not a bool, number or string");
            it = parsed.erase(it);
            dropped = true;
        }
        values_ = std::move(parsed);
        // The next write leaves the odd values out of the file too.
        if (dropped) ++changes_;
        return;
    }
    // Nothing is deleted: the player's progress may still be recoverable by hand.
    const std::string aside = damagedName(path);
    if (::rename(path.c_str(), aside.c_str()) == 0)
        pendingLogs_.push_back("damaged preference file (" + std::string(problem) + ") set aside as " + aside +
                               "; using defaults");
    else
        pendingLogs_.push_back("damaged preference file " + path + " (" + problem +
                               ") could not be set aside; using defaults");
}

void UserDefault::emitLogs(std::vector<std::string> lines) {
    for (const auto& line : lines) warn(kTag, "%s", line.c_str());
}

void UserDefault::reloadFromDisk() {
    std::vector<std::string> logs;
    {
        // What was handed over reaches the disk first, as it would have
        // before a restart.
        std::lock_guard writeLock(writeMutex_);
        writePending(logs, nullptr);
        std::lock_guard lock(mutex_);
        loadLocked(FileUtils::getInstance()->getWritablePath());
        logs.insert(logs.end(), pendingLogs_.begin(), pendingLogs_.end());
        pendingLogs_.clear();
    }
    emitLogs(std::move(logs));
}

// `result` starts as the default and `extract` overwrites it only when the stored type and range
// fit, so a null key, an absent key and a mismatch all end the same way. `extract` runs under the
// lock and must not call back into this class.
template <typename T, typename Extract>
T UserDefault::read(const char* key, T def, Extract extract) {
    std::vector<std::string> logs;
    T result = def;
    {
        std::lock_guard lock(mutex_);
        ensureLoadedLocked();
        logs.swap(pendingLogs_);
        if (key) {
            auto it = values_.find(key);
            if (it != values_.end()) extract(*it, result);
        }
    }
    emitLogs(std::move(logs));
    return result;
}

bool UserDefault::getBoolForKey(const char* key, bool def) {
    return read(key, def, [](const json& v, bool& out) {
        if (v.is_boolean()) out = v.get<bool>();
    });
}

int UserDefault::getIntegerForKey(const char* key, int def) {
    return read(key, def, [](const json& v, int& out) {
        constexpr int64_t lo = std::numeric_limits<int32_t>::min();
        constexpr int64_t hi = std::numeric_limits<int32_t>::max();
        // Unsigned is tested first because is_number_integer is true for unsigned values as well.
        // A stored 3000000000 exceeds 2147483647 and gives the default instead of wrapping.
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() <= static_cast<uint64_t>(hi)) out = static_cast<int>(v.get<uint64_t>());
        } else if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            if (n >= lo && n <= hi) out = static_cast<int>(n);
        }
    });
}

float UserDefault::getFloatForKey(const char* key, float def) {
    return read(key, def, [](const json& v, float& out) {
        // An integer is a mismatch here: 1 in the file gives the default, 1.0 is accepted.
        if (!v.is_number_float()) return;
        const double d = v.get<double>();
        // Doubles below FLT_MAX + half a float step still round to FLT_MAX.
        const double limit = std::numeric_limits<float>::max() + std::ldexp(1.0, 103);
        // FLT_MAX is 2^128 - 2^104, so the limit is 2^128 - 2^103. That exact value would round up
        // to infinity, hence the strict comparison.
        if (std::isfinite(d) && std::fabs(d) < limit) out = static_cast<float>(d);
    });
}

std::string UserDefault::getStringForKey(const char* key, const std::string& def) {
    return read(key, def, [](const json& v, std::string& out) {
        if (v.is_string()) out = v.get<std::string>();
    });
}

void UserDefault::setValue(const char* key, json value) {
    if (!key) {
        warn(kTag, "refused a preference without a key");
        return;
    }
    if (!isUtf8(key) || (value.is_string() && !isUtf8(value.get_ref<const std::string&>()))) {
        warn(kTag, "refused preference %s: not UTF-8 text", key);
        return;
    }
    std::vector<std::string> logs;
    std::function<void(const std::string&, const json&)> hook;
    {
        std::lock_guard lock(mutex_);
        ensureLoadedLocked();
        logs.swap(pendingLogs_);
        values_[key] = value;
        ++changes_;
        hook = writeHook_;
    }
    emitLogs(std::move(logs));
    if (hook) hook(key, value);
}

void UserDefault::setBoolForKey(const char* key, bool value) { setValue(key, json(value)); }

void UserDefault::setIntegerForKey(const char* key, int value) { setValue(key, json(static_cast<int64_t>(value))); }

void UserDefault::setFloatForKey(const char* key, float value) {
    if (!std::isfinite(value)) {
        warn(kTag, "refused preference %s: %f is not a finite number", key ? key : "(null)",
             static_cast<double>(value));
        return;
    }
    setValue(key, floatValue(value));
}

void UserDefault::setStringForKey(const char* key, const std::string& value) { setValue(key, json(value)); }

UserDefault::~UserDefault() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    handedOver_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void UserDefault::flush() {
    std::vector<std::string> logs;
    bool wake = false;
    bool noWriter = false;
    {
        std::lock_guard lock(mutex_);
        ensureLoadedLocked();
        logs.swap(pendingLogs_);
        if (changes_ != handed_) {
            handed_ = changes_;
            // The writer needs waking only for a first store: later ones
            // join it while it gathers.
            wake = pending_.empty();
            if (wake) pendingSince_ = std::chrono::steady_clock::now();
            if (!pending_.empty() && pending_.back().dir == dir_)
                pending_.back() = snapshotLocked();
            else
                pending_.push_back(snapshotLocked());
            // Started on first use, so that a process that never flushes
            // (or forks first) has no thread of the store's own.
            try {
                if (!writer_.joinable()) writer_ = std::thread([this] { runWriter(); });
            } catch (const std::system_error&) {
                noWriter = true;  // out of threads: the store is still written, here
            }
        }
    }
    if (wake) handedOver_.notify_one();
    emitLogs(std::move(logs));
    if (noWriter) flushNow();
}

void UserDefault::runWriter() {
    std::unique_lock lock(mutex_);
    for (;;) {
        handedOver_.wait(lock, [this] { return quitting_ || !pending_.empty(); });
        if (pending_.empty()) return;  // quitting with nothing left
        // Gather: the flushes of the next few milliseconds join this write.
        if (!quitting_)
            handedOver_.wait_until(lock, pendingSince_ + kGatherDelay,
                                   [this] { return quitting_ || pending_.empty(); });
        lock.unlock();
        {
            std::vector<std::string> logs;
            std::lock_guard writeLock(writeMutex_);
            // One store per round: a flush made during this write waits
            // its own gathering time.
            writePending(logs, nullptr, 1);
            // Said by the next caller into the store, on its own thread: a
            // log sink need not be safe to call from this one.
            std::lock_guard relock(mutex_);
            pendingLogs_.insert(pendingLogs_.end(), logs.begin(), logs.end());
        }
        lock.lock();
    }
}

void UserDefault::writePending(std::vector<std::string>& logs, const std::string* skipDir, size_t most) {
    for (size_t taken = 0; taken < most; ++taken) {
        Snapshot next;
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
            next = std::move(pending_.front());
            pending_.pop_front();
            if (!pending_.empty()) pendingSince_ = std::chrono::steady_clock::now() - kGatherDelay;  // already due
        }
        if (skipDir && next.dir == *skipDir) continue;
        writeSnapshot(next, logs);
    }
}

bool UserDefault::writeSnapshot(const Snapshot& snapshot, std::vector<std::string>& logs) {
    const std::string path = snapshot.dir + kFileName;
    FileWriter writer;
    {
        std::lock_guard lock(mutex_);
        writer = fileWriter_;
    }
    const std::string text = snapshot.values.dump(1) + "\n";
    std::string error;
    const bool ok = writer ? writer(path, text, &error) : writeFileAtomically(path, text, &error, FileMode::Private);
    std::lock_guard lock(mutex_);
    ++writesDone_;
    if (ok && snapshot.dir == dir_ && snapshot.generation > written_) written_ = snapshot.generation;
    // A store that cannot be written fails at every write alike: one line,
    // then a count when the outcome changes.
    const std::string failure = ok ? "" : "could not write " + path + " (" + error + "); the previous file is kept";
    if (failure != lastFlushFailure_) {
        if (repeatedFlushFailures_ > 0)
            logs.push_back("the last flush failure repeated " + std::to_string(repeatedFlushFailures_) +
                           " more time(s)");
        if (!failure.empty()) logs.push_back(failure);
        lastFlushFailure_ = failure;
        repeatedFlushFailures_ = 0;
    } else if (!ok) {
        ++repeatedFlushFailures_;
    }
    return ok;
}

bool UserDefault::flushNow() {
    std::vector<std::string> logs;
    bool ok = true;
    {
        std::lock_guard writeLock(writeMutex_);
        std::optional<Snapshot> now;
        std::string dir;
        bool idle = false;
        {
            std::lock_guard lock(mutex_);
            // Nothing changed and nothing handed over: the disk is not
            // touched, not even to make the data directory (a process that
            // never used the store leaves none behind at exit).
            idle = cleanLocked() && pending_.empty();
            if (!idle) ensureLoadedLocked();
            logs.swap(pendingLogs_);
            dir = dir_;
            if (!idle && !cleanLocked()) {
                now = snapshotLocked();
                handed_ = changes_;
            }
        }
        if (!idle) {
            // Older stores of other directories first; this directory's are
            // superseded by the one written now.
            writePending(logs, &dir);
            if (now) ok = writeSnapshot(*now, logs);
        }
    }
    emitLogs(std::move(logs));
    return ok;
}

uint64_t UserDefault::writesDone() {
    std::lock_guard lock(mutex_);
    return writesDone_;
}

void UserDefault::setFileWriter(FileWriter writer) {
    std::lock_guard lock(mutex_);
    fileWriter_ = std::move(writer);
}

void UserDefault::setWriteHook(std::function<void(const std::string& key, const nlohmann::json& value)> hook) {
    std::lock_guard lock(mutex_);
    writeHook_ = std::move(hook);
}

}  // namespace engine
