/*
 * Checks how asset names turn into paths and file contents, using real files in a temporary
 * directory. A lookup walks the search paths in order, and a name that is not found or is refused
 * gives an empty path and is recorded as missing. FileUtils is one instance shared by the whole
 * process, so every test starts and ends by resetting its paths, its missing list and its hook.
 * The last test runs lookups on several threads while the search order changes.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "StorageTestSupport.h"

using engine::FileUtils;
using namespace storage_test;

namespace {

// Puts the shared FileUtils into a known state around each test. The directories named in SetUp do
// not exist yet; writeText creates them when a test puts a file there.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fu->setSearchPaths({dir.path() + "first", dir.path() + "second"});
        fu->setWritablePath(dir.path() + "writable");
        fu->clearMissingAssets();
        fu->setAssetProblemHook(nullptr);
    }
    void TearDown() override {
        fu->setSearchPaths({});
        fu->setWritablePath("");
        fu->clearMissingAssets();
        fu->setAssetProblemHook(nullptr);
    }
    FileUtils* fu = FileUtils::getInstance();
    // Destroyed after TearDown has run, so FileUtils no longer points into the directory when it
    // is deleted.
    TempDir dir;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    writeText(dir.path() + "first/both.png", "1");
    writeText(dir.path() + "second/both.png", "2");
    writeText(dir.path() + "second/sub/only.png", "2");

    EXPECT_EQ(fu->fullPathForFilename("both.png"), dir.path() + "first/both.png");
    EXPECT_EQ(fu->fullPathForFilename("sub/only.png"), dir.path() + "second/sub/only.png");

    // Reordering must not serve the earlier answer from the cache.
    fu->setSearchPaths({dir.path() + "second", dir.path() + "first"});
    EXPECT_EQ(fu->fullPathForFilename("both.png"), dir.path() + "second/both.png");
    // This path ends in a slash and the ones above do not; both forms must give exactly one slash
    // before the file name. The directory is also registered before it exists.
    fu->addSearchPath(dir.path() + "third/");
    writeText(dir.path() + "third/late.png", "3");
    EXPECT_EQ(fu->fullPathForFilename("late.png"), dir.path() + "third/late.png");
    EXPECT_TRUE(fu->missingAssets().empty());
}

TEST_F(FileUtilsTest, MissingAssetIsLoggedAndRecordedOncePerName) {
    LogCapture logs;
    std::vector<std::string> hooked;
    fu->setAssetProblemHook([&](const std::string& name, engine::AssetProblem problem) {
        if (problem == engine::AssetProblem::Missing) hooked.push_back(name);
    });

    EXPECT_FALSE(fu->isFileExist("ghost.mp3"));  // silent
    EXPECT_TRUE(fu->missingAssets().empty());
    // Three failed lookups of one name must leave one log line, one list entry and one hook call.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fu->fullPathForFilename("ghost.mp3"), "");
    EXPECT_EQ(fu->fullPathForFilename("other.png"), "");

    EXPECT_EQ(logs.count("missing asset: ghost.mp3"), 1);
    EXPECT_EQ(fu->missingAssets(), (std::vector<std::string>{"ghost.mp3", "other.png"}));
    EXPECT_EQ(hooked, fu->missingAssets());

    // A file that appears later is found: misses are not cached.
    writeText(dir.path() + "second/ghost.mp3", "x");
    EXPECT_TRUE(fu->isFileExist("ghost.mp3"));

    // Clearing the list also forgets which names were reported, so the next miss of other.png is
    // logged a second time.
    fu->clearMissingAssets();
    EXPECT_EQ(fu->fullPathForFilename("other.png"), "");
    EXPECT_EQ(logs.count("missing asset: other.png"), 2);
}

TEST_F(FileUtilsTest, NamesThatLeaveTheAssetTreeAreRefused) {
    writeText(dir.path() + "first/ok.png", "1");
    writeText(dir.path() + "outside.png", "1");
    LogCapture logs;
    // The last entry gives its length, 11 = 6 + 1 + 4, because a plain literal would end at the
    // zero byte and become ok.png, which exists and would be found.
    const std::string refused[] = {
        "",
        "../outside.png",
        "sub/../../outside.png",
        "..",
        dir.path() + "outside.png",  // absolute, but not inside a known directory
        dir.path() + "first/../outside.png",
        std::string("ok.png\0.txt", 11),
    };
    for (const auto& name : refused) {
        EXPECT_EQ(fu->fullPathForFilename(name), "") << name;
        EXPECT_FALSE(fu->isFileExist(name)) << name;
    }
    // One line per name although each was asked for twice: isFileExist refuses without logging.
    // Refused names join the missing list as well.
    EXPECT_EQ(logs.count("refused asset name"), static_cast<int>(std::size(refused)));
    EXPECT_EQ(fu->missingAssets().size(), std::size(refused));

    // Dots inside a name are fine; so is a full path the game got from us.
    writeText(dir.path() + "first/a..b.png", "1");
    EXPECT_NE(fu->fullPathForFilename("a..b.png"), "");
    EXPECT_EQ(fu->fullPathForFilename(dir.path() + "first/ok.png"), dir.path() + "first/ok.png");
    // getWritablePath creates the directory and ends in a slash, so the name can be appended
    // directly. The writable directory counts as a known one, which is why this full path is
    // accepted.
    const std::string saved = fu->getWritablePath() + "BGS.png";
    writeText(saved, "png");
    EXPECT_EQ(fu->fullPathForFilename(saved), saved);
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemandAndDefaultsToXdg) {
    const std::string custom = dir.path() + "deep/er/dir";
    fu->setWritablePath(custom);
    // Setting the path only stores it; the directory appears when getWritablePath is first asked
    // for it.
    EXPECT_FALSE(std::filesystem::exists(custom));
    EXPECT_EQ(fu->getWritablePath(), custom + "/");
    EXPECT_TRUE(std::filesystem::is_directory(custom));

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv and unsetenv calls below may invalidate the pointer getenv
    // returned. Afterwards the old pointers serve only to tell whether the variable was set.
    const std::string keepXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string keepHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", (dir.path() + "xdg").c_str(), 1);
    fu->setWritablePath("");
    EXPECT_EQ(fu->getWritablePath(), dir.path() + "xdg/party-makeover/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "xdg/party-makeover"));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (dir.path() + "home").c_str(), 1);
    fu->setWritablePath("");
    EXPECT_EQ(fu->getWritablePath(), dir.path() + "home/.local/share/party-makeover/");

    // XDG_DATA_HOME is already unset here, so it needs restoring only if it had a value; HOME was
    // overwritten and must be unset if it was absent before.
    if (oldXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", keepHome.c_str(), 1); else ::unsetenv("HOME");
}

TEST_F(FileUtilsTest, ReadFileReturnsBytesOrNothing) {
    // The explicit length keeps the zero byte and the two bytes after it, so a reader that stops
    // at a terminator would fail the comparison.
    const std::string bytes("\x89PNG\0\x01\xff", 7);
    writeText(dir.path() + "first/pic.png", bytes);
    auto data = fu->readFile(fu->fullPathForFilename("pic.png"));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);

    writeText(dir.path() + "first/empty.png", "");
    // An empty file is a successful read of no bytes, distinct from the failed reads below, which
    // return nothing at all.
    ASSERT_TRUE(fu->readFile(dir.path() + "first/empty.png"));
    EXPECT_TRUE(fu->readFile(dir.path() + "first/empty.png")->empty());

    EXPECT_FALSE(fu->readFile(""));
    EXPECT_FALSE(fu->readFile(dir.path() + "first/none.png"));
    EXPECT_FALSE(fu->readFile(dir.path() + "first"));  // a directory
}

TEST_F(FileUtilsTest, LookupsFromOtherThreadsWhileSearchPathsChange) {
    writeText(dir.path() + "first/a.png", "1");
    writeText(dir.path() + "second/a.png", "2");
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            while (!stop) {
                const std::string p = fu->fullPathForFilename("a.png");
                // The file exists in both directories and both orders list both, so every lookup
                // must give one of these two paths. An empty or mixed result means a reader saw a
                // half-changed list.
                if (p != dir.path() + "first/a.png" && p != dir.path() + "second/a.png") ++wrong;
            }
        });
    for (int i = 0; i < 300; ++i) {
        if (i % 2)
            fu->setSearchPaths({dir.path() + "first", dir.path() + "second"});
        else
            fu->setSearchPaths({dir.path() + "second", dir.path() + "first"});
    }
    // Must come before the joins, because the readers loop until they see it.
    stop = true;
    for (auto& r : readers) r.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
