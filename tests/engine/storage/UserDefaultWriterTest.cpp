// The preference writer thread: flush() never waits for the disk, the
// flushes of a burst become one write, a flushed change is on disk within
// the budget, and the writes land in the order the stores were taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/HeldPreferenceWrites.h"

using engine::FileUtils;
using engine::UserDefault;
using namespace storage_test;
using namespace std::chrono_literals;

namespace {

class UserDefaultWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setWritablePath(dir.path());
        ud->reloadFromDisk();
    }
    void TearDown() override {
        ud->flushNow();
        FileUtils::getInstance()->setWritablePath("");
    }
    std::string file() const { return dir.path() + UserDefault::kFileName; }
    int onDisk(const char* key) {
        const auto store = nlohmann::json::parse(readText(file()), nullptr, false);
        return store.is_object() && store.contains(key) && store[key].is_number_integer() ? store[key].get<int>() : -1;
    }

    TempDir dir;
    UserDefault* ud = UserDefault::getInstance();
};

// While the writer is stuck in a write (a phone's flash stalling), the
// frame thread goes on setting, flushing and reading; the changes made
// meanwhile are gathered into one more write.
TEST_F(UserDefaultWriterTest, FlushesDoNotWaitForAWriteUnderWayAndAreGathered) {
    HeldPreferenceWrites held;
    ud->setIntegerForKey("AdCounter", 1);
    ud->flush();
    ASSERT_TRUE(held.waitUntilHeld());

    auto frames = std::async(std::launch::async, [this] {
        for (int i = 2; i <= 50; ++i) {
            ud->setIntegerForKey("AdCounter", i);
            ud->flush();
            if (ud->getIntegerForKey("AdCounter") != i) return false;
        }
        return true;
    });
    const bool returned = frames.wait_for(5s) == std::future_status::ready;
    held.release();
    ASSERT_TRUE(returned) << "a flush waited for the disk";
    EXPECT_TRUE(frames.get());

    ASSERT_TRUE(held.waitUntilWritten(2));
    EXPECT_EQ(onDisk("AdCounter"), 50);
    std::this_thread::sleep_for(UserDefault::kDurableWithin);  // room for a stray third write
    const auto written = held.written();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0].find("\"AdCounter\": 1"), std::string::npos);
    EXPECT_NE(written[1].find("\"AdCounter\": 50"), std::string::npos);
}

TEST_F(UserDefaultWriterTest, AFlushedChangeIsOnDiskWithinTheBudget) {
    std::vector<std::chrono::steady_clock::duration> delays;
    for (int trial = 1; trial <= 7; ++trial) {
        ud->setIntegerForKey("AdCounter", trial);
        const auto start = std::chrono::steady_clock::now();
        ud->flush();
        while (onDisk("AdCounter") != trial && std::chrono::steady_clock::now() - start < 2s)
            std::this_thread::sleep_for(200us);
        delays.push_back(std::chrono::steady_clock::now() - start);
        ASSERT_EQ(onDisk("AdCounter"), trial) << "not written within 2 s";
    }
    // The median: one stall of a loaded machine does not decide it.
    std::sort(delays.begin(), delays.end());
    EXPECT_LE(delays[delays.size() / 2], UserDefault::kDurableWithin);
}

// A direct write (a level's completion) while the writer is in a write and
// holds a newer store for later: the direct write waits for the one under
// way, and the store it replaces never lands after it.
TEST_F(UserDefaultWriterTest, WritesLandInTheOrderTheStoresWereTaken) {
    HeldPreferenceWrites held;
    ud->setIntegerForKey("AdCounter", 1);
    ud->flush();
    ASSERT_TRUE(held.waitUntilHeld());
    auto direct = std::async(std::launch::async, [this] { return ud->flushNow(); });
    EXPECT_EQ(direct.wait_for(50ms), std::future_status::timeout) << "wrote beside a write under way";
    ud->setIntegerForKey("AdCounter", 2);
    ud->flush();  // still gathering when the held write ends
    ud->setIntegerForKey("AdCounter", 3);
    held.release();
    EXPECT_TRUE(direct.get());
    EXPECT_EQ(onDisk("AdCounter"), 3);
    std::this_thread::sleep_for(UserDefault::kDurableWithin);
    EXPECT_EQ(onDisk("AdCounter"), 3);
    std::vector<int> order;
    for (const auto& text : held.written()) order.push_back(nlohmann::json::parse(text)["AdCounter"].get<int>());
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.back(), 3);
}

// A restart (a reload) sees what was handed over, not what was only set.
TEST_F(UserDefaultWriterTest, AReloadFinishesTheHandedOverStoreFirst) {
    ud->setIntegerForKey("AdCounter", 7);
    ud->flush();
    ud->setIntegerForKey("AdCounter", 8);  // never flushed
    ud->reloadFromDisk();
    EXPECT_EQ(ud->getIntegerForKey("AdCounter"), 7);
}

TEST_F(UserDefaultWriterTest, FlushNowWithNothingChangedWritesNothing) {
    ud->setIntegerForKey("AdCounter", 1);
    ASSERT_TRUE(ud->flushNow());
    const uint64_t before = ud->writesDone();
    EXPECT_TRUE(ud->flushNow());
    ud->flush();
    std::this_thread::sleep_for(UserDefault::kDurableWithin);
    EXPECT_EQ(ud->writesDone(), before);
}

// A second thread tidying the directory (a load, a switch of directories)
// never deletes the temporary file a write of this process is about to
// rename: every write succeeds.
TEST_F(UserDefaultWriterTest, TidyingUpNeverRemovesAWriteOfThisProcessUnderWay) {
    std::atomic<bool> done{false};
    std::thread tidy([&] {
        while (!done) engine::removeAtomicLeftovers(file());
    });
    int failed = 0;
    std::string error;
    for (int i = 0; i < 200; ++i) failed += !engine::writeFileAtomically(file(), std::to_string(i), &error);
    done = true;
    tidy.join();
    EXPECT_EQ(failed, 0) << error;
}

}  // namespace
