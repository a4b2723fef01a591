// Kills a process that keeps rewriting a large preference store at random
// moments and checks that the file on disk is always one whole store: the
// last one the writer finished, or the one it was in the middle of writing.

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

using engine::FileUtils;
using engine::UserDefault;
using namespace storage_test;

namespace {

constexpr int kKills = 200;
constexpr int kCalibrationRounds = 5;
// Generations alternate between a long store of strings and a short one of
// numbers, so that a new file written over an old one in place would show.
constexpr int kLongKeys = 1000;
constexpr int kShortKeys = 300;

std::string key(int i) { return "key_" + std::to_string(i); }
std::string longValue(int gen, int i) {
    return "gen " + std::to_string(gen) + " item " + std::to_string(i) + " ........................................";
}

void report(int fd, int32_t value) {
    if (::write(fd, &value, sizeof value) != sizeof value) ::_exit(4);
}

// The child reports the start of each flush as -generation and its end as
// +generation, 4 bytes each.
[[noreturn]] void runWriter(int reportFd) {
    // The store was loaded by the parent just before the fork.
    UserDefault* ud = UserDefault::getInstance();
    int gen = ud->getIntegerForKey("gen");
    for (;;) {
        ++gen;
        const bool isLong = gen % 2 == 0;
        for (int i = 0; i < kLongKeys; ++i) {
            if (isLong)
                ud->setStringForKey(key(i).c_str(), longValue(gen, i));
            else if (i < kShortKeys)
                ud->setIntegerForKey(key(i).c_str(), gen * 10000 + i);
            else
                ud->setBoolForKey(key(i).c_str(), false);  // shape differs too
        }
        ud->setIntegerForKey("gen", gen);
        report(reportFd, -gen);
        if (!ud->flushNow()) ::_exit(3);
        report(reportFd, gen);
    }
}

// Reads reports until the writer is gone; returns the last finished
// generation (or `last`).
int drainReports(int fd, int last) {
    int32_t r = 0;
    while (::read(fd, &r, sizeof r) == sizeof r)
        if (r > 0) last = r;
    return last;
}

bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 30000) == 1;
}

// Waits for a report of the given kind; keeps the last finished generation.
bool waitFor(int fd, bool start, int& lastFinished) {
    int32_t r = 0;
    while (readable(fd) && ::read(fd, &r, sizeof r) == sizeof r) {
        if (r > 0) lastFinished = r;
        if ((r < 0) == start) return true;
    }
    return false;
}

// Tells when the writer creates its temporary file and when it renames it
// into place, so that half of the kills can aim at the write itself.
class DirWatch {
public:
    explicit DirWatch(const std::string& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~DirWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    void drain() {
        alignas(inotify_event) char buf[4096];
        while (::read(fd_, buf, sizeof buf) > 0) {
        }
    }
    // Waits for an event of `mask` on a name starting with `prefix`.
    bool waitFor(uint32_t mask, const std::string& prefix) {
        alignas(inotify_event) char buf[4096];
        for (;;) {
            if (!readable(fd_)) return false;
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            for (ssize_t off = 0; off < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + off);
                if ((e->mask & mask) && e->len && std::string(e->name).rfind(prefix, 0) == 0) return true;
                off += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int fd_;
};

// Empty when the file holds one whole store of generation `gen`.
std::string checkStore(const std::string& path, int& gen) {
    const std::string text = readText(path);
    const auto store = nlohmann::json::parse(text, nullptr, false);
    if (store.is_discarded() || !store.is_object())
        return "file does not parse (" + std::to_string(text.size()) + " bytes)";
    if (!store.contains("gen") || !store["gen"].is_number_integer()) return "no generation";
    gen = store["gen"].get<int>();
    const bool isLong = gen % 2 == 0;
    if (store.size() != static_cast<size_t>(kLongKeys + 1)) return "wrong key count " + std::to_string(store.size());
    for (int i = 0; i < kLongKeys; ++i) {
        const auto& v = store[key(i)];
        const bool ok = isLong ? v == longValue(gen, i) : i < kShortKeys ? v == gen * 10000 + i : v == false;
        if (!ok) return "key " + key(i) + " holds " + v.dump() + " in generation " + std::to_string(gen);
    }
    return "";
}

using Micros = std::chrono::microseconds;
Micros since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now() - t);
}
Micros median(std::vector<Micros> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(UserDefaultCrashTest, KilledWriterLeavesThePreviousOrTheNewStore) {
    TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.path());
    const std::string path = dir.path() + UserDefault::kFileName;
    const std::string tmpPrefix = std::string(UserDefault::kFileName) + ".tmp-";
    DirWatch watch(dir.path());
    ASSERT_TRUE(watch.ok());
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::printf("crash test seed %u\n", seed);

    int lastFinished = 0;
    int midWrite = 0;       // kills that left a temporary file behind
    int newerThanLast = 0;  // kills after the rename but before the report
    int advanced = 0;       // kills after which the file held the new store
    Micros flushTime{0}, writeTime{0};
    std::vector<Micros> flushSamples, writeSamples;
    for (int k = 0; k < kKills; ++k) {
        const int previous = lastFinished;  // on disk before this writer started
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            runWriter(fds[1]);
        }
        ::close(fds[1]);
        watch.drain();
        ASSERT_TRUE(waitFor(fds[0], true, lastFinished)) << "writer made no progress";
        const auto start = std::chrono::steady_clock::now();
        if (k < kCalibrationRounds) {
            // Time the first flush of a few fresh writers (the kind the kills
            // aim at): the whole flush, and the part between creating the
            // temporary file and renaming it. These writers die afterwards.
            ASSERT_TRUE(watch.waitFor(IN_CREATE, tmpPrefix));
            const auto created = std::chrono::steady_clock::now();
            ASSERT_TRUE(watch.waitFor(IN_MOVED_TO, UserDefault::kFileName));
            writeSamples.push_back(since(created));
            ASSERT_TRUE(waitFor(fds[0], false, lastFinished));
            flushSamples.push_back(since(start));
            if (k + 1 == kCalibrationRounds) {
                // Medians: a load spike must neither widen nor narrow the aim.
                flushTime = median(flushSamples);
                writeTime = median(writeSamples);
            }
        } else {
            // Even kills land anywhere from a flush's start to as far past
            // its end; odd ones anywhere from the temporary file's creation to a
            // little past its rename.
            Micros window = flushTime * 2;
            if (k % 2) {
                ASSERT_TRUE(watch.waitFor(IN_CREATE, tmpPrefix));
                window = writeTime * 5 / 4;
            }
            std::this_thread::sleep_for(Micros(std::uniform_int_distribution<long>(0, window.count())(rng)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        lastFinished = drainReports(fds[0], lastFinished);
        ::close(fds[0]);

        for (const auto& name : filesIn(dir.path())) midWrite += name.rfind(tmpPrefix, 0) == 0;
        int onDisk = -1;
        const std::string problem = checkStore(path, onDisk);
        ASSERT_EQ(problem, "") << "after kill " << k;
        ASSERT_TRUE(onDisk == lastFinished || onDisk == lastFinished + 1)
            << "kill " << k << ": file holds generation " << onDisk << ", last finished " << lastFinished;
        newerThanLast += onDisk == lastFinished + 1;
        advanced += onDisk > previous;
        lastFinished = onDisk;  // the next writer starts from what is on disk

        // The store itself reads the same generation back (and tidies up).
        UserDefault::getInstance()->reloadFromDisk();
        ASSERT_EQ(UserDefault::getInstance()->getIntegerForKey("gen"), onDisk);
    }
    std::printf(
        "crash test: %d kills, flush %lld us (write %lld us); %d left a temporary file, %d the new store "
        "(%d of them before the writer could report it)\n",
        kKills, static_cast<long long>(flushTime.count()), static_cast<long long>(writeTime.count()), midWrite,
        advanced, newerThanLast);
    // Otherwise the kills never landed inside a write, or never after one,
    // and proved little.
    EXPECT_GT(midWrite, kKills / 10);
    EXPECT_GT(advanced, kKills / 20);
    FileUtils::getInstance()->setWritablePath("");
}

}  // namespace
