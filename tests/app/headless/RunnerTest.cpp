// The runner as the game executable starts it: what ends a run and with
// which exit status, and the autopilot's end-to-end run of every built level.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/headless/BitmapFont.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/Shots.h"
#include "app/headless/autopilot/Autopilot.h"
#include "engine/audio/SoundCheck.h"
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
    o.scriptPath = dir.write("ok.jsonl",
                             "{\"wait\": 0.5}\n{\"shot\": \"first\"}\n{\"tap\": [320, 600]}\n"
                             "{\"shot\": \"second\"}\n");
    o.shotsDir = dir.file("shots");
    o.device = {640, 1136};
    ASSERT_EQ(run(o), kExitOk) << err.str();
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
    o.scriptPath = dir.write("quit.jsonl",
                             "{\"wait\": 8}\n{\"key\": \"back\"}\n{\"exit\": \"no\"}\n"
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
    for (size_t at = text.find(request); at != std::string::npos; at = text.find(request, at + 1)) ++asked;
    EXPECT_EQ(asked, 2u) << "the dialog closed after the first answer, so the second back key asked again";
    EXPECT_NE(text.find("exit cancelled"), std::string::npos);
    EXPECT_NE(text.find("exit confirmed"), std::string::npos);
}

// A yes with no dialog open quit nothing, yet the run passed as if the
// player had left: the line is refused like a malformed one.
TEST_F(RunnerTest, AYesWithNoExitDialogOpenIsRefusedNamingTheLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"{\"exit\": \"yes\"}\n", "script line 1: \"exit\": \"yes\" but no exit dialog is open"},
        // The "no" closed the dialog the back key opened.
        {"{\"wait\": 8}\n{\"key\": \"back\"}\n{\"exit\": \"no\"}\n{\"exit\": \"yes\"}\n{\"wait\": 1}\n",
         "script line 4: \"exit\": \"yes\" but no exit dialog is open"},
    };
    for (const auto& c : cases) {
        HeadlessOptions o = options();
        o.scriptPath = dir.write("exit.jsonl", c.script);
        EXPECT_EQ(run(o), kExitBadScript) << c.script << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("the player quit"), std::string::npos) << out.str();
    }
}

// Every sound empty or random bytes once passed unnoticed. A damaged sound
// now fails the autopilot as a damaged picture does, is named in a script
// run's warning, and fails a strict one; the game plays on without it.
TEST_F(RunnerTest, AnEmptySoundFailsTheAutopilotAndAStrictScriptAndIsWarnedOtherwise) {
#ifndef PM_TEST_ASSET_DIR
    GTEST_SKIP() << "no generated assets in this build";
#endif
    const struct {
        const char* sound;  // empty, ahead of the placeholders
        bool autopilot, strict;
        int status;
        const char* said;
    } cases[] = {
        {"NewTapSFX.mp3", true, false, kExitFailed, "FAILED: 1 asset problem(s), first damaged \"NewTapSFX.mp3\""},
        {"NewExtrySFX.mp3", false, false, kExitOk, "warning: 1 asset problem(s), first damaged \"NewExtrySFX.mp3\""},
        {"NewExtrySFX.mp3", false, true, kExitFailed, "FAILED: 1 asset problem(s), first damaged \"NewExtrySFX.mp3\""},
    };
    for (const auto& c : cases) {
        const std::string art = dir.file(std::string("art-") + c.sound);
        std::filesystem::create_directories(art);
        dir.write(std::string("art-") + c.sound + "/" + c.sound, "");
        HeadlessOptions o = options();
        o.assetDirs.insert(o.assetDirs.begin(), art);
        o.autopilot = c.autopilot;
        if (c.autopilot) o.levels = {1};
        if (!c.autopilot) o.scriptPath = dir.write("title.jsonl", "{\"wait\": 8}\n");  // the title plays its entrance
        o.strictAssets = c.strict;
        EXPECT_EQ(run(o), c.status) << c.sound << ": " << err.str();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        if (c.autopilot) {
            EXPECT_NE(out.str().find("level 1 SpaView: completed"), std::string::npos) << out.str();
        }
        engine::FileUtils::getInstance()->clearMissingAssets();
    }
}

// Every sound the generator writes is one the check takes, played or not
// by the autopilot.
TEST(PlaceholderSounds, EveryOnePassesTheSoundCheck) {
#ifndef PM_TEST_ASSET_DIR
    GTEST_SKIP() << "no generated assets in this build";
#else
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PM_TEST_ASSET_DIR)) {
        const std::string ext = entry.path().extension();
        if (ext != ".mp3" && ext != ".ogg" && ext != ".wav") continue;
        ++sounds;
        const auto bytes = engine::FileUtils::getInstance()->readFile(entry.path());
        ASSERT_TRUE(bytes) << entry.path();
        EXPECT_NE(engine::soundFormatOf(*bytes), engine::SoundFormat::Unknown) << entry.path();
    }
    EXPECT_GT(sounds, 0);
#endif
}

TEST_F(RunnerTest, AMissingAssetFailsAStrictRunAndIsOnlyWarnedOtherwise) {
    HeadlessOptions o = options();
    o.assetDirs = {dir.path()};  // nothing in it
    o.scriptPath = dir.write("wait.jsonl", "{\"wait\": 3}\n");
    o.strictAssets = true;
    EXPECT_EQ(run(o), kExitFailed);
    EXPECT_NE(err.str().find("first missing"), std::string::npos) << err.str();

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
    const std::string aFile = dir.write("a-file", "x");
    const struct {
        const char* what;
        void (*spoil)(HeadlessOptions&, const std::string& aFile);
        const char* message;
    } cases[] = {
        {"data", [](HeadlessOptions& o, const std::string& f) { o.dataDir = f; }, "cannot write to the data directory"},
        {"shots", [](HeadlessOptions& o, const std::string& f) { o.shotsDir = f + "/shots"; },
         "cannot write screenshots to"},
        {"trace", [](HeadlessOptions& o, const std::string&) { o.tracePath = "/dev/full"; },
         "/dev/full could not be written"},
        {"script",
         [](HeadlessOptions& o, const std::string& f) { o.scriptPath = std::filesystem::path(f).parent_path(); },
         "cannot read the script"},
    };
    for (const auto& c : cases) {
        HeadlessOptions o = options();
        o.scriptPath = dir.write("wait.jsonl", "{\"wait\": 0.2}\n");
        c.spoil(o, aFile);
        EXPECT_EQ(run(o), kExitFailed) << c.what << ": " << err.str();
        const std::string said = err.str();
        EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 2) << c.what << ": " << said;
    }
}

// The disk fills after the first level: only the first lost level was
// named, and the later ones still said "completed". Each lost one says so.
TEST_F(RunnerTest, ADiskThatFillsMidRunNamesEveryLostLevel) {
    const std::vector<int> levels{1, 2, 3};
    const std::vector<int> built = builtLevels();
    for (int level : levels)
        if (std::find(built.begin(), built.end(), level) == built.end())
            GTEST_SKIP() << "level " << level << " is not built";
    engine::TextureCache::install();
    SessionConfig config;
    config.writableDir = dir.file("data");
    config.assetDirs = options().assetDirs;
    HeadlessSession session(config);
    ASSERT_TRUE(session.launch());
    session.frame();
    // From level 2 on, as a full disk would, no new file can take the store's place.
    const std::string prefs = dir.file("data/") + engine::UserDefault::kFileName;
    bool full = false;
    session.addFrameObserver([&] {
        if (full || session.runningSceneName() != "HairSpaView") return;
        std::filesystem::remove(prefs);
        std::filesystem::create_directory(prefs);
        full = true;
    });
    std::ostringstream progress;
    const AutopilotReport report = runAutopilot(session, levels, nullptr, progress);
    ASSERT_TRUE(full) << progress.str();
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.failure.find("levels 2, 3 not completed"), std::string::npos) << report.failure;
    const std::string said = progress.str();
    EXPECT_NE(said.find("level 1 SpaView: completed"), std::string::npos) << said;
    for (const char* lost : {"level 2 HairSpaView: NOT completed", "(LevelComplate_2 did not reach the disk in",
                             "level 3 HandSpaView: NOT completed", "(LevelComplate_3 did not reach the disk in"})
        EXPECT_NE(said.find(lost), std::string::npos) << said;
}

TEST_F(RunnerTest, TheAutopilotCompletesEveryBuiltLevelAndMakesAContactSheet) {
    if (builtLevels().empty()) GTEST_SKIP() << "no level has an autopilot in this build";
    HeadlessOptions o = options();
    o.autopilot = true;
    o.shotsDir = dir.file("shots");
    o.tracePath = dir.file("trace.jsonl");
    ASSERT_EQ(run(o), kExitOk) << out.str() << err.str();
    for (int level : builtLevels()) {
        const std::string key = "LevelComplate_" + std::to_string(level);
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(key.c_str())) << key;
        EXPECT_NE(out.str().find("level " + std::to_string(level) + " "), std::string::npos) << out.str();
    }
    EXPECT_EQ(out.str().find("NOT completed"), std::string::npos) << out.str();
    // One sheet, or numbered sheets once the tiles of every level do not fit one.
    engine::Image sheet;
    ASSERT_TRUE(sheet.initWithImageFile(dir.file("shots/contact_sheet.png")));
    EXPECT_GT(sheet.getWidth(), 0);
    // The shots sort in the order they were taken: the splash first, the
    // last level's loading screen last, whatever their number of digits.
    std::vector<std::string> shots;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("shots")))
        if (e.path().filename().string().rfind("contact_sheet", 0) != 0) shots.push_back(e.path().filename());
    std::sort(shots.begin(), shots.end());
    ASSERT_GE(shots.size(), 4u);
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(std::stoul(shots[i]), i + 1) << shots[i];
    EXPECT_NE(shots.front().find("_splash.png"), std::string::npos) << shots.front();
    // Every label shows whole under its tile: the key moments of the levels
    // are named short ("L11_boy_side_panel_in"), not cut by the sheet.
    for (const std::string& shot : shots) {
        const std::string label = shot.substr(0, shot.find('_')) + " " +
                                  shot.substr(shot.find('_') + 1, shot.size() - shot.find('_') - 1 - 4);
        EXPECT_LE(textWidth(label, 1), kSheetTileWidth) << label;
    }
    // The trace saw the way through: title, map, each level, loading, map.
    std::vector<std::string> scenes;
    for (const auto& l : readJsonLines(o.tracePath))
        if (l["ev"] == "scene") scenes.push_back(l["name"]);
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(scenes[0], "SplashScreen");
    EXPECT_EQ(scenes[1], "MainScreen");
    EXPECT_EQ(scenes[2], "LevelScreen");
    EXPECT_EQ(scenes.back(), "LevelScreen");
}

// The photo is on disk at the game time of the camera press, as on a
// phone: the autopilot's frames draw nothing, and the encoder's wall time
// must not let the game clock run on meanwhile (it came 16 game s late).
TEST_F(RunnerTest, TheAutopilotsPhotoIsWrittenTheFrameAfterTheCameraClicks) {
    const std::vector<int> built = builtLevels();
    if (std::find(built.begin(), built.end(), 12) == built.end()) GTEST_SKIP() << "level 12 is not built";
    HeadlessOptions o = options();
    o.autopilot = true;
    o.levels = {12};
    o.tracePath = dir.file("trace.jsonl");
    ASSERT_EQ(run(o), kExitOk) << out.str() << err.str();
    double clicked = -1, written = -1;
    for (const auto& l : readJsonLines(o.tracePath)) {
        if (l["ev"] == "effect" && l["file"] == "CameraClick.mp3" && clicked < 0) clicked = l["t"];
        if (l["ev"] == "file" && l["name"] == "Vellmora_PS.png" && written < 0) {
            EXPECT_TRUE(l["ok"].get<bool>());
            written = l["t"];
        }
    }
    ASSERT_GE(clicked, 0) << "no camera click in the trace";
    ASSERT_GE(written, 0) << "no photo file in the trace";
    EXPECT_GE(written, clicked);
    // One frame; the trace writes its times to the millisecond.
    EXPECT_LE(written - clicked, 1.5 / 60) << "the photo's report came " << written - clicked << " game s late";
    EXPECT_TRUE(std::filesystem::exists(dir.file("data/Vellmora_PS.png")));
}

}  // namespace
}  // namespace headless
