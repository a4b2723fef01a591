// The runner as the game executable starts it: what ends a run and with
// which exit status, and the autopilot's end-to-end run of every built level.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/autopilot/Autopilot.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"
#include "tests/app/headless/SessionFixture.h"

namespace headless {
namespace {

// Each test fills in HeadlessOptions, passes them to run() and then reads the exit status, the two
// captured streams and the files left in dir. The runner works through process-wide engine
// singletons, so what a run sets there is still set when it returns, and TearDown() has to put it
// back.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogToStderr(false); }
    // Runs before dir is destroyed, so the singletons drop their paths before the directory goes.
    // Without it, search paths, missing-asset entries or cached textures of one test would still
    // be there for the next.
    void TearDown() override {
        engine::FileUtils::getInstance()->setWritablePath("");
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->clearMissingAssets();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::setTextureProvider(nullptr);
        engine::setLogToStderr(true);
    }
    // Only the data directory is set, inside the temporary directory. A test adds the script,
    // trace, shots or autopilot it needs, and the rest keeps the defaults of HeadlessOptions.
    HeadlessOptions options() const {
        HeadlessOptions o;
        o.dataDir = dir.file("data");
#ifdef PM_TEST_ASSET_DIR
        // Set by the build. When it is not defined, assetDirs stays at its default.
        o.assetDirs = {PM_TEST_ASSET_DIR};
#endif
        return o;
    }
    // Empties both streams first, so that a test which runs the game several times judges each run
    // by its own output alone.
    int run(const HeadlessOptions& o) {
        out.str("");
        err.str("");
        return runHeadless(o, out, err);
    }

    // The test framework builds a new fixture for each test, so each gets its own empty directory.
    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(RunnerTest, ABadScriptLineEndsTheRunWithStatusTwoNamingTheLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"{\"wait\": 0.1}\n{\"wait\": 0.1\n", "script line 2: not a JSON object: {\"wait\": 0.1"},
        {"{\"wait\": 0.1}\n\n{\"swipe\": [1, 2]}\n", "script line 3: unknown command \"swipe\""},
    };
    for (const auto& c : cases) {
        HeadlessOptions o = options();
        o.scriptPath = dir.write("bad.jsonl", c.script);
        // Asked for only so that its absence can be checked. Both cases use the same path, so a
        // trace left by the first would fail the second as well.
        o.tracePath = dir.file("trace.jsonl");
        EXPECT_EQ(run(o), kExitBadScript) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // Refused before the game started: nothing was traced.
        EXPECT_FALSE(std::filesystem::exists(o.tracePath));
    }
}

TEST_F(RunnerTest, AScriptThatFinishesWithShotsEndsWithStatusZero) {
    HeadlessOptions o = options();
    // Two shots with a tap between them. The names given here come back below with a running
    // number in front.
    o.scriptPath = dir.write("ok.jsonl", "{\"wait\": 0.5}\n{\"shot\": \"first\"}\n{\"tap\": [320, 600]}\n"
                                         "{\"shot\": \"second\"}\n");
    o.shotsDir = dir.file("shots");
    o.device = {640, 1136};
    ASSERT_EQ(run(o), kExitOk) << err.str();
    // The number follows the order in which the shots were taken: "first" becomes 01_first.png. No
    // script line asks for the contact sheet; it comes with the shots directory.
    for (const char* name : {"01_first.png", "02_second.png", "contact_sheet.png"})
        EXPECT_TRUE(std::filesystem::exists(dir.file("shots/") + name)) << name;
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir.file("shots/01_first.png")));
    EXPECT_EQ(shot.getWidth(), 640);  // the visible area in design units
    EXPECT_EQ(shot.getHeight(), 1136);
}

// The back key on the title (there from 6 s) asks for the exit dialog; it waits for the
// player's answer. "no" plays on; "yes" quits the game and so ends the run,
// as closing the desktop game does, and the lines after it are not played.
TEST_F(RunnerTest, AYesToTheExitDialogEndsTheRun) {
    HeadlessOptions o = options();
    o.scriptPath = dir.write("quit.jsonl", "{\"wait\": 8}\n{\"key\": \"back\"}\n{\"exit\": \"no\"}\n"
                                           "{\"key\": \"back\"}\n{\"exit\": \"yes\"}\n{\"wait\": 60}\n"
                                           "{\"tap\": [320, 600]}\n");
    o.tracePath = dir.file("trace.jsonl");
    ASSERT_EQ(run(o), kExitOk) << err.str();
    EXPECT_NE(out.str().find("script: 5 of 7 commands"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("the player quit the game at line 5"), std::string::npos) << out.str();
    std::ifstream trace(o.tracePath);
    const std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    size_t asked = 0;
    const std::string request = "exit dialog requested";
    // Searching on from one character past the last hit counts each occurrence once.
    for (size_t at = text.find(request); at != std::string::npos; at = text.find(request, at + 1)) ++asked;
    EXPECT_EQ(asked, 2u) << "the dialog closed after the first answer, so the second back key asked again";
    EXPECT_NE(text.find("exit cancelled"), std::string::npos);
    EXPECT_NE(text.find("exit confirmed"), std::string::npos);
}

TEST_F(RunnerTest, AMissingAssetFailsAStrictRunAndIsOnlyWarnedOtherwise) {
    HeadlessOptions o = options();
    // Replaces the list instead of adding to it, so that assets from PM_TEST_ASSET_DIR cannot
    // satisfy the run.
    o.assetDirs = {dir.path()};  // nothing in it
    o.scriptPath = dir.write("wait.jsonl", "{\"wait\": 3}\n");
    o.strictAssets = true;
    // The status is kept and judged later, because only after the run is it known whether the
    // first scene asked for a file at all. If it did not, a strict run has nothing to fail on and
    // the test is skipped.
    const int status = run(o);
    if (engine::FileUtils::getInstance()->missingAssets().empty())
        GTEST_SKIP() << "the first scene loads no asset in this build";
    EXPECT_EQ(status, kExitFailed);
    EXPECT_NE(err.str().find("first missing"), std::string::npos) << err.str();

    // The list belongs to the FileUtils singleton and outlives the run. Cleared here, it holds
    // only what the second run misses.
    engine::FileUtils::getInstance()->clearMissingAssets();
    o.strictAssets = false;
    EXPECT_EQ(run(o), kExitOk) << err.str();
    EXPECT_NE(err.str().find("warning: "), std::string::npos) << err.str();
}

// A picture that is there but does not decode was once dropped without a
// word, so the run passed: now it fails like a missing one.
TEST_F(RunnerTest, ADamagedPictureFailsAStrictRunAndIsTraced) {
    const std::string art = dir.file("art");
    std::filesystem::create_directories(art);
    // The file starts with the PNG signature and goes on with plain text, so it is found and looks
    // like a PNG but cannot be decoded.
    dir.write("art/SplashScreen.png", "\x89PNG\r\n\x1a\n not a picture");
    HeadlessOptions o = options();
    // Put in front, so that the damaged picture is found before an intact one of the same name in
    // the regular asset directory.
    o.assetDirs.insert(o.assetDirs.begin(), art);
    o.scriptPath = dir.write("wait.jsonl", "{\"wait\": 1}\n");
    o.tracePath = dir.file("trace.jsonl");
    o.strictAssets = true;
    ASSERT_EQ(run(o), kExitFailed) << out.str();
    EXPECT_NE(err.str().find("first damaged \"SplashScreen.png\""), std::string::npos) << err.str();
    int damaged = 0;
    // Adds one for each matching line. The order of the two conditions matters: l is const, and
    // reading a key that a const JSON object lacks is undefined, so "name" is read only on
    // "damaged" lines.
    for (const auto& l : readJsonLines(o.tracePath)) damaged += l["ev"] == "damaged" && l["name"] == "SplashScreen.png";
    EXPECT_EQ(damaged, 1);
}

// Every write the run would make fails: it says so once and exits 1 instead
// of printing "completed" and 0.
TEST_F(RunnerTest, ADestinationThatCannotBeWrittenFailsTheRunInOneLine) {
    // A regular file standing where a directory is wanted: nothing can be created below it,
    // whatever the user's permissions.
    const std::string aFile = dir.write("a-file", "x");
    // Each case spoils one option of a run that is otherwise good. /dev/full is the Linux device
    // that can be opened but fails each write with "no space left". The script case names the
    // directory that holds the file, which opens as no readable script.
    const struct {
        const char* what;
        void (*spoil)(HeadlessOptions&, const std::string& aFile);
        const char* message;
    } cases[] = {
        {"data", [](HeadlessOptions& o, const std::string& f) { o.dataDir = f; }, "cannot write to the data directory"},
        {"shots", [](HeadlessOptions& o, const std::string& f) { o.shotsDir = f + "/shots"; },
         "cannot write screenshots to"},
        {"trace", [](HeadlessOptions& o, const std::string&) { o.tracePath = "/dev/full"; }, "/dev/full could not be written"},
        {"script", [](HeadlessOptions& o, const std::string& f) { o.scriptPath = std::filesystem::path(f).parent_path(); },
         "cannot read the script"},
    };
    for (const auto& c : cases) {
        HeadlessOptions o = options();
        o.scriptPath = dir.write("wait.jsonl", "{\"wait\": 0.2}\n");
        // Has to come after the good script is set, because the script case overwrites scriptPath.
        c.spoil(o, aFile);
        EXPECT_EQ(run(o), kExitFailed) << c.what << ": " << err.str();
        const std::string said = err.str();
        EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
        // Counts line ends. Up to two are allowed, which still catches a message repeated for
        // every failed write.
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 2) << c.what << ": " << said;
    }
}

TEST_F(RunnerTest, TheAutopilotCompletesEveryBuiltLevelAndMakesAContactSheet) {
    if (builtLevels().empty()) GTEST_SKIP() << "no level has an autopilot in this build";
    HeadlessOptions o = options();
    o.autopilot = true;
    o.shotsDir = dir.file("shots");
    o.tracePath = dir.file("trace.jsonl");
    ASSERT_EQ(run(o), kExitOk) << out.str() << err.str();
    for (int level : builtLevels()) {
        // The flag the game itself saves for a finished level. The spelling is part of the key and
        // has to match what the game writes.
        const std::string key = "LevelComplate_" + std::to_string(level);
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(key.c_str())) << key;
        // The space after the number keeps "level 1 " from being found in "level 10 ".
        EXPECT_NE(out.str().find("level " + std::to_string(level) + " "), std::string::npos) << out.str();
    }
    EXPECT_EQ(out.str().find("NOT completed"), std::string::npos) << out.str();
    engine::Image sheet;
    ASSERT_TRUE(sheet.initWithImageFile(dir.file("shots/contact_sheet.png")));
    EXPECT_GT(sheet.getWidth(), 0);
    // The trace saw the way through: title, map, each level, loading, map.
    std::vector<std::string> scenes;
    for (const auto& l : readJsonLines(o.tracePath))
        if (l["ev"] == "scene") scenes.push_back(l["name"]);
    // Guards the indexing below. With only three scenes, back() would be scenes[2] itself and
    // would not show that the game returned to the map.
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(scenes[0], "SplashScreen");
    EXPECT_EQ(scenes[1], "MainScreen");
    EXPECT_EQ(scenes[2], "LevelScreen");
    EXPECT_EQ(scenes.back(), "LevelScreen");
}

}  // namespace
}  // namespace headless
