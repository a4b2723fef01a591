/*
 * Exercises the process-wide FileUtils object against real files in a temporary directory: how a
 * bare asset name becomes a full path, what is reported when it cannot, and how bytes are then
 * read. The fixture gives each test two search directories and a writable one, and undoes those
 * settings afterwards, since the object outlives the test. The last test puts an in-memory package
 * in place of the search directories, then removes it to show that its answers go with it.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "engine/storage/AssetReader.h"

#include "StorageTestSupport.h"

using engine::FileUtils;
using namespace storage_test;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    // The paths are given without a trailing slash, yet the tests expect results such as
    // "first/both.png", so FileUtils has to supply the separator.
    void SetUp() override {
        fu->setSearchPaths({dir.path() + "first", dir.path() + "second"});
        fu->setWritablePath(dir.path() + "writable");
        fu->clearMissingAssets();
        fu->setAssetProblemHook(nullptr);
    }
    // Runs while the temporary directory still exists. Without these resets the shared object
    // would carry a test's package, hook or soon-deleted paths into the next test.
    void TearDown() override {
        fu->setAssetReader(nullptr);
        fu->setSearchPaths({});
        fu->setWritablePath("");
        fu->clearMissingAssets();
        fu->setAssetProblemHook(nullptr);
    }
    FileUtils* fu = FileUtils::getInstance();
    TempDir dir;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    writeText(dir.path() + "first/both.png", "1");
    writeText(dir.path() + "second/both.png", "2");
    // Exists only in the second directory, so finding it shows that a miss in the first one does
    // not end the search, and that a name may contain a subdirectory.
    writeText(dir.path() + "second/sub/only.png", "2");

    EXPECT_EQ(fu->fullPathForFilename("both.png"), dir.path() + "first/both.png");
    EXPECT_EQ(fu->fullPathForFilename("sub/only.png"), dir.path() + "second/sub/only.png");

    // Reordering must not serve the earlier answer from the cache.
    fu->setSearchPaths({dir.path() + "second", dir.path() + "first"});
    EXPECT_EQ(fu->fullPathForFilename("both.png"), dir.path() + "second/both.png");
    // The directory is added before its file is written, so the lookup below has to consult the
    // disk at that moment.
    fu->addSearchPath(dir.path() + "third/");
    writeText(dir.path() + "third/late.png", "3");
    EXPECT_EQ(fu->fullPathForFilename("late.png"), dir.path() + "third/late.png");
    EXPECT_TRUE(fu->missingAssets().empty());
}

TEST_F(FileUtilsTest, MissingAssetIsLoggedAndRecordedOncePerName) {
    LogCapture logs;
    std::vector<std::string> hooked;
    // The hook captures a local by reference, so it must be gone before any lookup made after this
    // test; TearDown drops it.
    fu->setAssetProblemHook([&](const std::string& name, engine::AssetProblem problem) {
        if (problem == engine::AssetProblem::Missing) hooked.push_back(name);
    });

    EXPECT_FALSE(fu->isFileExist("ghost.mp3"));  // silent
    EXPECT_TRUE(fu->missingAssets().empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fu->fullPathForFilename("ghost.mp3"), "");
    EXPECT_EQ(fu->fullPathForFilename("other.png"), "");

    EXPECT_EQ(logs.count("missing asset: ghost.mp3"), 1);
    // Four failed lookups leave two entries, in the order the names were first asked for. The hook
    // must have fired for the same names in the same order.
    EXPECT_EQ(fu->missingAssets(), (std::vector<std::string>{"ghost.mp3", "other.png"}));
    EXPECT_EQ(hooked, fu->missingAssets());

    // A file that appears later is found: misses are not cached.
    writeText(dir.path() + "second/ghost.mp3", "x");
    EXPECT_TRUE(fu->isFileExist("ghost.mp3"));

    fu->clearMissingAssets();
    EXPECT_EQ(fu->fullPathForFilename("other.png"), "");
    // The capture still holds the line from before the clear, so 2 means one line on each side:
    // clearing lets a name be reported again.
    EXPECT_EQ(logs.count("missing asset: other.png"), 2);
}

TEST_F(FileUtilsTest, NamesThatLeaveTheAssetTreeAreRefused) {
    writeText(dir.path() + "first/ok.png", "1");
    // This file really exists one level above the search directory, so the names that lead to it
    // are refused for their form and not because nothing is there.
    writeText(dir.path() + "outside.png", "1");
    LogCapture logs;
    // The last entry is 11 bytes long: "ok.png", a NUL and ".txt". Cut at the NUL it would name
    // the existing ok.png, so the check has to look at the whole string.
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
    // Each name goes through two calls but gives one line, because only the path lookup reports
    // and the existence check stays silent.
    EXPECT_EQ(logs.count("refused asset name"), static_cast<int>(std::size(refused)));
    EXPECT_EQ(fu->missingAssets().size(), std::size(refused));

    // Dots inside a name are fine; so is a full path the game got from us.
    writeText(dir.path() + "first/a..b.png", "1");
    EXPECT_NE(fu->fullPathForFilename("a..b.png"), "");
    EXPECT_EQ(fu->fullPathForFilename(dir.path() + "first/ok.png"), dir.path() + "first/ok.png");
    const std::string saved = fu->getWritablePath() + "BGS.png";
    writeText(saved, "png");
    EXPECT_EQ(fu->fullPathForFilename(saved), saved);
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemandAndDefaultsToXdg) {
    const std::string custom = dir.path() + "deep/er/dir";
    fu->setWritablePath(custom);
    EXPECT_FALSE(std::filesystem::exists(custom));
    // The setter only stores the path; the getter creates the missing levels and adds the closing
    // slash.
    EXPECT_EQ(fu->getWritablePath(), custom + "/");
    EXPECT_TRUE(std::filesystem::is_directory(custom));

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because a later setenv may invalidate the pointer getenv returned.
    // Afterwards the old pointers serve only as null tests.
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

    // No else is needed here: the variable was unset above, which is already right if it was
    // absent at the start. The checks before this use EXPECT, so a failed one still reaches the
    // restore.
    if (oldXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (oldHome)
        ::setenv("HOME", keepHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(FileUtilsTest, ReadFileReturnsBytesOrNothing) {
    // The explicit length keeps the bytes after the embedded NUL.
    const std::string bytes("\x89PNG\0\x01\xff", 7);
    writeText(dir.path() + "first/pic.png", bytes);
    auto data = fu->readFile(fu->fullPathForFilename("pic.png"));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);

    writeText(dir.path() + "first/empty.png", "");
    // An empty file gives a result holding zero bytes, which callers must be able to tell from no
    // result at all.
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
                // Either file is a right answer while the order flips. An empty result would mean
                // a lookup saw the search list half replaced.
                if (p != dir.path() + "first/a.png" && p != dir.path() + "second/a.png") ++wrong;
            }
        });
    for (int i = 0; i < 300; ++i) {
        if (i % 2)
            fu->setSearchPaths({dir.path() + "first", dir.path() + "second"});
        else
            fu->setSearchPaths({dir.path() + "second", dir.path() + "first"});
    }
    stop = true;
    // Joining comes before the count is read and before the locals captured by reference go out of
    // scope.
    for (auto& r : readers) r.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace

// A package the host reads from: what it holds, what it cannot give, and
// every name it was asked about.
struct Package final : engine::AssetReader {
    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> unreadable;
    std::vector<std::string> asked;
    // Names listed as unreadable count as present, so a lookup succeeds and the later read fails.
    // Only this method records names; read leaves no trace in the list.
    bool contains(const std::string& name) override {
        asked.push_back(name);
        return files.count(name) || unreadable.count(name);
    }
    std::optional<std::vector<uint8_t>> read(const std::string& name) override {
        if (!files.count(name)) return std::nullopt;
        return files.at(name);
    }
};

// With a reader the search directories are not consulted, a name the
// package lacks is missing exactly as a missing file is, and what lies
// outside the asset tree (saved pictures, refused names) never reaches it.
TEST_F(FileUtilsTest, AnAssetReaderServesNamesAndReportsWhatItLacksAsMissing) {
    writeText(dir.path() + "first/OnDisk.png", "disk");
    writeText(dir.path() + "writable/Saved.png", "saved");
    auto package = std::make_shared<Package>();
    package->files["Packaged.png"] = {1, 2, 3};
    package->unreadable.insert("Locked.png");
    fu->setAssetReader(package);
    EXPECT_TRUE(fu->hasAssetReader());

    EXPECT_EQ(fu->fullPathForFilename("Packaged.png"), "Packaged.png");
    EXPECT_EQ(fu->readFile("Packaged.png"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(fu->fullPathForFilename("Packaged.png"), "Packaged.png");
    // Two lookups with a read between them ask the package once, so the second came from the
    // cache.
    EXPECT_EQ(std::count(package->asked.begin(), package->asked.end(), "Packaged.png"), 1) << "found once, cached";

    EXPECT_EQ(fu->fullPathForFilename("OnDisk.png"), "") << "the directories are not the package";
    EXPECT_EQ(fu->missingAssets(), std::vector<std::string>{"OnDisk.png"});
    EXPECT_EQ(fu->fullPathForFilename("Locked.png"), "Locked.png");
    EXPECT_FALSE(fu->readFile("Locked.png")) << "the loader then reports it unreadable";

    const std::string saved = dir.path() + "writable/Saved.png";
    EXPECT_EQ(fu->fullPathForFilename(saved), saved);
    EXPECT_EQ(fu->readFile(saved), (std::vector<uint8_t>{'s', 'a', 'v', 'e', 'd'}));
    EXPECT_EQ(fu->fullPathForFilename("../Packaged.png"), "");
    for (const std::string& name : package->asked) {
        EXPECT_NE(name, saved);
        EXPECT_NE(name, "../Packaged.png");
    }
    // A baseline taken before the switch; the single read made afterwards must raise the file
    // count by one and leave the reader count alone.
    const FileUtils::ReadCounts reads = fu->readCounts();

    // Back to the directories.
    fu->setAssetReader(nullptr);
    // This name was recorded as missing under the package, and that must not stop it from being
    // found now.
    EXPECT_EQ(fu->fullPathForFilename("OnDisk.png"), dir.path() + "first/OnDisk.png");
    EXPECT_EQ(fu->fullPathForFilename("Packaged.png"), "") << "no answer of the package kept";
    ASSERT_TRUE(fu->readFile(dir.path() + "first/OnDisk.png"));
    const FileUtils::ReadCounts after = fu->readCounts();
    EXPECT_EQ(after.fromReader, reads.fromReader);
    EXPECT_EQ(after.fromFiles, reads.fromFiles + 1);
}
