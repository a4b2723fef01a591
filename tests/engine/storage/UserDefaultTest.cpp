#include "engine/storage/UserDefault.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/storage/FileUtils.h"

using engine::FileUtils;
using engine::UserDefault;
using namespace storage_test;

namespace {

// Gives each test an empty store in its own directory. The store outlives the test, so TearDown
// takes off any write hook, which may refer to a finished test's local variables.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { pointAt(dir.path()); }
    void TearDown() override {
        ud->setWriteHook(nullptr);
        FileUtils::getInstance()->setWritablePath("");
    }
    // The path has to be set before the reload, or the store would read the previous directory's
    // file.
    void pointAt(const std::string& writable) {
        FileUtils::getInstance()->setWritablePath(writable);
        ud->reloadFromDisk();
    }
    std::string file() const { return dir.path() + "UserDefault.json"; }
    // Lists the files the store has set aside; rfind with position 0 matches only at the start of
    // the name.
    std::vector<std::string> damagedFiles() const {
        std::vector<std::string> out;
        for (const auto& n : filesIn(dir.path()))
            if (n.rfind("UserDefault.json.damaged-", 0) == 0) out.push_back(n);
        return out;
    }

    UserDefault* ud = UserDefault::getInstance();
    TempDir dir;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(ud->getBoolForKey("isGameLaunchFirstTime1"));
    EXPECT_EQ(ud->getIntegerForKey("AdCounter"), 0);
    EXPECT_EQ(ud->getFloatForKey("AdScale"), 0.0f);
    EXPECT_EQ(ud->getStringForKey("USERNAME"), "");
    EXPECT_TRUE(ud->getBoolForKey("x", true));
    EXPECT_EQ(ud->getIntegerForKey("x", 7), 7);
    EXPECT_EQ(ud->getFloatForKey("x", 2.5f), 2.5f);
    EXPECT_EQ(ud->getStringForKey("x", "d"), "d");
    // A null key reads as a missing one.
    EXPECT_EQ(ud->getIntegerForKey(nullptr, 3), 3);
}

TEST_F(UserDefaultTest, ValuesSurviveFlushAndRestartExactly) {
    ud->setBoolForKey("LevelComplate_3", true);
    ud->setBoolForKey("RateDone", false);
    ud->setIntegerForKey("min", INT_MIN);
    ud->setIntegerForKey("max", INT_MAX);
    ud->setFloatForKey("AdScale", 0.04f);
    ud->setFloatForKey("tiny", std::numeric_limits<float>::denorm_min());
    ud->setFloatForKey("big", -std::numeric_limits<float>::max());
    ud->setFloatForKey("whole", 1.0f);
    ud->setStringForKey("USERNAME", "User12345");
    ud->setStringForKey("empty", "");
    ud->setStringForKey("text with \"quotes\"\n", "héllo ✓");
    ud->setIntegerForKey("max", INT_MAX - 1);  // overwrite
    ASSERT_TRUE(ud->flushNow());

    ud->reloadFromDisk();
    EXPECT_TRUE(ud->getBoolForKey("LevelComplate_3"));
    EXPECT_FALSE(ud->getBoolForKey("RateDone", true));
    EXPECT_EQ(ud->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(ud->getIntegerForKey("max"), INT_MAX - 1);
    EXPECT_EQ(ud->getFloatForKey("AdScale"), 0.04f);
    EXPECT_EQ(ud->getFloatForKey("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(ud->getFloatForKey("big"), -std::numeric_limits<float>::max());
    EXPECT_EQ(ud->getFloatForKey("whole"), 1.0f);  // stays a float, not an integer
    EXPECT_EQ(ud->getStringForKey("USERNAME"), "User12345");
    EXPECT_EQ(ud->getStringForKey("empty", "d"), "");
    EXPECT_EQ(ud->getStringForKey("text with \"quotes\"\n"), "héllo ✓");
    EXPECT_NE(readText(file()).find("0.04"), std::string::npos);
}

TEST_F(UserDefaultTest, UnflushedValuesAreLostOnRestart) {
    ud->setIntegerForKey("a", 1);
    ASSERT_TRUE(ud->flushNow());
    ud->setIntegerForKey("a", 2);
    EXPECT_EQ(ud->getIntegerForKey("a"), 2);
    ud->reloadFromDisk();
    EXPECT_EQ(ud->getIntegerForKey("a"), 1);
}

TEST_F(UserDefaultTest, AValueReadAsAnotherTypeGivesTheDefault) {
    writeText(file(), R"({"b": true, "i": 5, "f": 1.5, "s": "5", "neg": -5,
                          "huge": 4294967296, "low": -2147483649, "floatMax": 1e39})");
    ud->reloadFromDisk();
    struct Case {
        const char* key;
        bool b;
        int i;
        float f;
        const char* s;
    };
    const Case cases[] = {
        {"b", true, -1, -1, "-"},    {"i", false, 5, -1, "-"},         {"f", false, -1, 1.5f, "-"},
        {"s", false, -1, -1, "5"},   {"neg", false, -5, -1, "-"},      {"huge", false, -1, -1, "-"},  // outside 32 bits
        {"low", false, -1, -1, "-"}, {"floatMax", false, -1, -1, "-"},                                // outside float
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ud->getBoolForKey(c.key, false), c.b) << c.key;
        EXPECT_EQ(ud->getIntegerForKey(c.key, -1), c.i) << c.key;
        EXPECT_EQ(ud->getFloatForKey(c.key, -1), c.f) << c.key;
        EXPECT_EQ(ud->getStringForKey(c.key, "-"), c.s) << c.key;
    }
    // Changing a key's type replaces it.
    ud->setStringForKey("i", "now text");
    EXPECT_EQ(ud->getIntegerForKey("i", -1), -1);
    EXPECT_EQ(ud->getStringForKey("i"), "now text");
}

TEST_F(UserDefaultTest, BadValuesAreRefusedWithALogLine) {
    ud->setFloatForKey("AdScale", 1.0f);
    ud->setStringForKey("name", "ok");
    LogCapture logs;
    ud->setFloatForKey("AdScale", std::nanf(""));
    ud->setFloatForKey("AdScale", std::numeric_limits<float>::infinity());
    const char* notUtf8[] = {
        "\xff\xfe",
        "k\xc3",             // cut short
        "\xc0\xaf",          // overlong '/'
        "\xed\xa0\x80",      // surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\x80",
    };
    for (const char* text : notUtf8) {
        ud->setStringForKey("name", text);
        ud->setStringForKey(text, "v");
    }
    ud->setBoolForKey(nullptr, true);
    EXPECT_EQ(logs.lines.size(), 3 + 2 * std::size(notUtf8));
    EXPECT_EQ(ud->getFloatForKey("AdScale"), 1.0f);
    EXPECT_EQ(ud->getStringForKey("name"), "ok");
    ud->setStringForKey("emoji \xf0\x9f\x98\x80", "\xe2\x9c\x93 \xc3\xa9");
    EXPECT_EQ(logs.lines.size(), 3 + 2 * std::size(notUtf8));
    EXPECT_TRUE(ud->flushNow());  // nothing unwritable got in
}

TEST_F(UserDefaultTest, DamagedFileIsSetAsideOnceAndDefaultsUsed) {
    const std::string damaged[] = {
        "not json {",
        R"({"LevelComplate_1": true, "AdSc)",  // truncated
        "[true, 1]",
        "",
        std::string("\x00\x01\x02", 3),
    };
    int n = 0;
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        writeText(file(), text);
        LogCapture logs;
        ud->reloadFromDisk();
        EXPECT_FALSE(ud->getBoolForKey("LevelComplate_1"));
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(logs.count("damaged preference file"), 1);
        ++n;
        // Nothing is deleted: every damaged file is kept, under its own name.
        const auto aside = damagedFiles();
        ASSERT_EQ(aside.size(), static_cast<size_t>(n));
        EXPECT_FALSE(std::filesystem::exists(file()));
        bool kept = false;
        for (const auto& a : aside) kept |= readText(dir.path() + a) == text;
        EXPECT_TRUE(kept);

        // The store works afterwards and a reload does not complain again.
        ud->setBoolForKey("LevelComplate_1", true);
        ASSERT_TRUE(ud->flushNow());
        ud->reloadFromDisk();
        EXPECT_TRUE(ud->getBoolForKey("LevelComplate_1"));
        EXPECT_EQ(logs.lines.size(), 1u);
    }
}

// One value the store cannot hold costs only itself: the completions beside
// it stay, in memory and in the next file written.
TEST_F(UserDefaultTest, AnOddValueIsDroppedAndTheOthersKept) {
    const char* odd[] = {"null", "[1]", R"({"b": 1})", "[]"};
    for (const char* value : odd) {
        SCOPED_TRACE(value);
        writeText(file(), std::string(R"({"LevelComplate_3": true, "odd key": )") + value + R"(, "AdCounter": 5})");
        LogCapture logs;
        ud->reloadFromDisk();
        EXPECT_TRUE(ud->getBoolForKey("LevelComplate_3"));
        EXPECT_EQ(ud->getIntegerForKey("AdCounter"), 5);
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(logs.count("\"odd key\" dropped"), 1);
        EXPECT_TRUE(damagedFiles().empty());

        // Written out at the next chance even with nothing else changed.
        ASSERT_TRUE(ud->flushNow());
        const auto onDisk = nlohmann::json::parse(readText(file()));
        EXPECT_EQ(onDisk, (nlohmann::json{{"LevelComplate_3", true}, {"AdCounter", 5}}));
        ud->reloadFromDisk();
        EXPECT_EQ(logs.lines.size(), 1u);
    }
}

TEST_F(UserDefaultTest, FullDiskKeepsThePreviousFile) {
    ud->setIntegerForKey("AdCounter", 1);
    ASSERT_TRUE(ud->flushNow());
    const std::string before = readText(file());
    ud->setIntegerForKey("AdCounter", 2);
    ud->setStringForKey("padding", std::string(4096, 'x'));

    // Root ignores permissions, but not a file-size limit: writes past it
    // fail with EFBIG, as they would on a full disk.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = true;
    {
        LogCapture logs;
        ok = ud->flushNow();
        ::setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(logs.count("could not write"), 1);
    }
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(readText(file()), before);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"UserDefault.json"});  // no temporary left
    EXPECT_EQ(ud->getIntegerForKey("AdCounter"), 2);                               // memory still right
    ASSERT_TRUE(ud->flushNow());
    ud->reloadFromDisk();
    EXPECT_EQ(ud->getIntegerForKey("AdCounter"), 2);
}

TEST_F(UserDefaultTest, DirectoryThatCannotExistFailsTheFlush) {
    // A directory below a regular file cannot be created, even by root.
    writeText(dir.path() + "plainfile", "x");
    LogCapture logs;
    pointAt(dir.path() + "plainfile/prefs");
    ud->setBoolForKey("isMusicOn", true);
    EXPECT_FALSE(ud->flushNow());
    EXPECT_EQ(logs.count("could not write"), 1);
    EXPECT_TRUE(ud->getBoolForKey("isMusicOn"));
    EXPECT_EQ(readText(dir.path() + "plainfile"), "x");

    // A failure of the writer thread is said too, by the next call into the
    // store on the caller's own thread.
    pointAt(dir.path() + "plainfile/later");
    ud->setBoolForKey("isMusicOn", true);
    ud->flush();
    for (int i = 0; i < 200 && logs.count("could not write") < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        (void)ud->getBoolForKey("isMusicOn");
    }
    EXPECT_EQ(logs.count("could not write " + dir.path() + "plainfile/later/"), 1);
    EXPECT_TRUE(ud->getBoolForKey("isMusicOn"));
}

TEST_F(UserDefaultTest, FollowsTheWritableDirectory) {
    TempDir other;
    ud->setIntegerForKey("level", 4);
    ASSERT_TRUE(ud->flushNow());
    FileUtils::getInstance()->setWritablePath(other.path());
    EXPECT_EQ(ud->getIntegerForKey("level"), 0);  // a fresh store there
    ud->setIntegerForKey("level", 9);
    ASSERT_TRUE(ud->flushNow());
    FileUtils::getInstance()->setWritablePath(dir.path());
    EXPECT_EQ(ud->getIntegerForKey("level"), 4);
    EXPECT_EQ(ud->filePath(), file());
}

// A store nobody changed writes nothing and makes no directory, also at
// the flush of a process's end after its directory moved; a change there
// still reaches the disk.
TEST_F(UserDefaultTest, AFlushWithNothingToWriteMakesNoDirectory) {
    ud->setIntegerForKey("level", 4);
    ASSERT_TRUE(ud->flushNow());
    const std::string unused = dir.path() + "never/used/";
    FileUtils::getInstance()->setWritablePath(unused);
    const uint64_t writes = ud->writesDone();
    EXPECT_TRUE(ud->flushNow());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "never"));
    EXPECT_EQ(ud->writesDone(), writes);

    ud->setIntegerForKey("level", 5);
    ASSERT_TRUE(ud->flushNow());
    EXPECT_NE(readText(unused + "UserDefault.json").find("5"), std::string::npos);
}

// A process id that is certainly not running: a child that has exited.
pid_t goneProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output the child inherited from the test. The
    // parent's wait then matters as well: until the child is reaped, its id still exists as a
    // zombie.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(UserDefaultTest, LeftoversOfAnInterruptedFlushAreRemoved) {
    // This name carries no process id, so no running owner can be found for it and it is removed.
    // Files set aside as damaged are not leftovers and stay.
    writeText(file() + ".tmp-abc123", "{\"half\": tr");
    writeText(dir.path() + "UserDefault.json.damaged-keep", "old");
    ud->reloadFromDisk();
    EXPECT_FALSE(std::filesystem::exists(file() + ".tmp-abc123"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "UserDefault.json.damaged-keep"));
}

// Two game processes on one data directory: the start of one once deleted
// the temporary file the other was about to rename, and its write was lost.
// Only leftovers of processes that are gone are removed, pictures' too.
TEST_F(UserDefaultTest, OnlyLeftoversOfProcessesThatAreGoneAreRemoved) {
    // The test's parent serves as the other live process: it is running and is not the process
    // doing the cleaning.
    const std::string gone = std::to_string(goneProcess()), live = std::to_string(::getppid());
    const struct {
        std::string name;
        bool kept;
    } files[] = {
        {"UserDefault.json.tmp-" + gone + "-aaaaaa", false},
        {"UserDefault.json.tmp-" + live + "-bbbbbb", true},  // another game writing right now
        {"BGS.png.tmp-" + gone + "-cccccc", false},          // a picture save of a killed run
        {"BGS.png.tmp-" + live + "-dddddd", true},
        {"notes.txt.tmp-" + gone + "-eeeeee", true},  // neither the store's nor a picture's
    };
    for (const auto& f : files) writeText(dir.path() + f.name, "x");
    // The cleaning happens as part of loading, so a reload is enough to trigger it.
    ud->reloadFromDisk();
    for (const auto& f : files) EXPECT_EQ(std::filesystem::exists(dir.path() + f.name), f.kept) << f.name;
}

TEST_F(UserDefaultTest, AFileFarLargerThanAnyStoreIsSetAsideUnread) {
    // Valid JSON, so only its size is wrong with it.
    writeText(file(), "{\"LevelComplate_1\": true, \"pad\": \"" + std::string(UserDefault::kMaxFileBytes, 'x') + "\"}");
    LogCapture logs;
    ud->reloadFromDisk();
    EXPECT_FALSE(ud->getBoolForKey("LevelComplate_1"));
    EXPECT_EQ(logs.count("larger than 1 MiB"), 1);
    EXPECT_EQ(damagedFiles().size(), 1u);
}

// The preferences are the player's own; the flush keeps them private.
TEST_F(UserDefaultTest, ThePreferenceFileIsPrivate) {
    ud->setBoolForKey("isMusicOn", true);
    ASSERT_TRUE(ud->flushNow());
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A store that cannot be written fails at every flush: one line, not one
// per flush, and the count when it works again.
TEST_F(UserDefaultTest, ARepeatedFlushFailureIsSaidOnceWithACount) {
    writeText(dir.path() + "plainfile", "x");
    LogCapture logs;
    pointAt(dir.path() + "plainfile/prefs");
    for (int i = 0; i < 5; ++i) {
        ud->setIntegerForKey("AdCounter", i);
        EXPECT_FALSE(ud->flushNow());
    }
    EXPECT_EQ(logs.count("could not write"), 1);
    pointAt(dir.path());
    ud->setIntegerForKey("AdCounter", 5);
    EXPECT_TRUE(ud->flushNow());
    EXPECT_EQ(logs.count("repeated 4 more time(s)"), 1);
}

TEST_F(UserDefaultTest, WriteHookSeesEverySet) {
    std::vector<std::pair<std::string, nlohmann::json>> seen;
    ud->setWriteHook([&](const std::string& k, const nlohmann::json& v) {
        seen.emplace_back(k, v);
        (void)ud->getBoolForKey("reentrant");  // the hook may read the store
    });
    ud->setBoolForKey("RateDone", true);
    ud->setIntegerForKey("AdCounter", 17);
    ud->setFloatForKey("AdScale", std::nanf(""));  // refused: not seen
    // Three sets but two calls: the hook runs for accepted values only.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "RateDone");
    EXPECT_EQ(seen[0].second, true);
    EXPECT_EQ(seen[1].second, 17);
}

TEST_F(UserDefaultTest, ConcurrentWritersLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                ud->setIntegerForKey(key.c_str(), i);
                if (i % 10 == 0) ud->flush();
            }
        });
    for (auto& th : threads) th.join();
    ASSERT_TRUE(ud->flushNow());
    ud->reloadFromDisk();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(ud->getIntegerForKey(("t" + std::to_string(t) + "_" + std::to_string(i)).c_str(), -1), i);
}

}  // namespace
