/*
 * Checks that a ServicesInstall puts a whole set of services in place for as long as it lives, and
 * that its end restores what was there before. The test fills a Services, moves it into the
 * install and reads every slot back through the functions the game uses. It then changes global
 * state, leaves the inner scope and checks each default again. All of this state belongs to the
 * process, so the order of steps matters, and a second round shows that an ended install leaves
 * nothing that disturbs the next.
 */
#include "game/core/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/standins/RecordingAdPlugins.h"
#include "app/standins/RecordingAnalytics.h"
#include "app/standins/RecordingHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/platform/Url.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"
#include "engine/storage/AssetReader.h"
#include "engine/storage/FileUtils.h"
#include "game/core/AdNetwork.h"
#include "game/core/AdPlugins.h"
#include "game/core/Analytics.h"
#include "game/core/GameApplication.h"
#include "game/core/GameRandom.h"
#include "game/core/HostActivity.h"
#include "game/core/HostNatives.h"
#include "game/core/SceneRoutes.h"
#include "game/core/SharedState.h"
#include "game/screens/GameScenes.h"
#include "game/screens/LevelScreen.h"
#include "tests/support/CountingAudio.h"

namespace {

// Knows a single name. read() returns one byte for whatever it is asked, since the test only looks
// at whether the file is found.
struct OneAsset final : engine::AssetReader {
    bool contains(const std::string& name) override { return name == "Packaged.png"; }
    std::optional<std::vector<uint8_t>> read(const std::string&) override { return std::vector<uint8_t>{1}; }
};

// A plain function, not a lambda, so its address can be compared with a level entry's createScene
// later.
engine::Scene* standIn() { return engine::Scene::create(); }

// The next draws of both random sources.
std::pair<int, int> draws() { return {std::rand(), engine::randomInt(0, 1 << 30)}; }
// Equal pairs mean both generators started from the same seed. The call leaves each of them one
// draw further on, so whoever needs the start of the sequence must seed again.
std::pair<int, int> drawsAfterSeed(uint32_t seed) {
    seedGameRandom(seed);
    return draws();
}

}  // namespace

TEST(ServicesTest, EndingAnInstallPutsEveryDefaultBackTwice) {
    engine::setLogToStderr(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Settings that differ from both the empty default and the install's own, so that a true
    // restore can be told from a mere clearing. They read back later with a slash added.
    files->setSearchPaths({"/before"});
    files->setWritablePath("/tmp/pm-services-before");
    // Taken before any install, as the pair to expect once the default seed is back.
    const auto defaultDraws = drawsAfterSeed(Services::kDefaultSeed);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        // These pointers keep the objects alive past the install. If they were freed, a default
        // created later could land on the same address and confuse the address comparisons below.
        auto host = std::make_shared<RecordingHost>();
        auto adMob = std::make_shared<RecordingAdMob>();
        auto unity = std::make_shared<RecordingUnityAds>();
        auto analytics = std::make_shared<RecordingAnalytics>();
        // Declared outside the inner scope because the lambdas and the audio object write to them
        // by reference, the shutdown count even while the install is ending.
        int effects = 0, shutdowns = 0, homeScenes = 0;
        std::vector<std::string> opened, logged;
        size_t linesLogged = 0;
        engine::SizeTableTextureProvider pictures;
        {
            Services s;
            s.scenes = gameSceneRoutes();
            s.host = host;
            s.adMob = adMob;
            s.unityAds = unity;
            s.analytics = analytics;
            s.audio = std::make_unique<CountingAudio>(&effects, &shutdowns);
            s.assets = std::make_shared<OneAsset>();
            s.addresses = [&](const std::string& a) { opened.push_back(a); };
            s.log = [&](engine::LogLevel, const char*, const std::string& text) { logged.push_back(text); };
            // A raw pointer: the provider stays owned by the test and has to outlive the install.
            s.pictures = &pictures;
            s.writableDir = ::testing::TempDir() + "pm-services";
            s.assetDirs = {"/nowhere"};
            s.seed = 77;
            // This uses up the first draws of seed 77, so the check after the install passes only
            // if the install seeds both generators again.
            const auto seededDraws = drawsAfterSeed(77);
            ServicesInstall install(std::move(s));
            EXPECT_EQ(draws(), seededDraws);

            // Every slot is what the game reads.
            EXPECT_EQ(&currentHost(), host.get());
            EXPECT_EQ(&currentAdMob(), adMob.get());
            EXPECT_EQ(&currentUnityAds(), unity.get());
            EXPECT_EQ(&currentAnalytics(), analytics.get());
            EXPECT_EQ(engine::getTextureProvider(), &pictures);
            EXPECT_EQ(files->fullPathForFilename("Packaged.png"), "Packaged.png");
            EXPECT_TRUE(engine::openURL("https://example.com/"));
            engine::log("test", "to the installed log");
            // Exactly one line: installing wrote nothing to this log itself.
            EXPECT_EQ(logged.size(), 1u);
            EXPECT_EQ(shutdowns, 0);

            // The run leaves state and test seams behind.
            WhichLevel = 7;
            HostNatives::handlers().fullAdClosed = [] {};
            // A clock stuck at 5 would be far behind the real time checked after the install has
            // ended.
            AdNetwork::setClock([] { return int64_t{5}; });
            setHomeSceneFactory([&] { return ++homeScenes, standIn(); });
            overrideLevelScene(3, &standIn);
            engine::Director::getInstance()->runWithScene(engine::Scene::create());
            // The running scene is checked only after a frame has been stepped.
            engine::Director::getInstance()->stepFrame();
            ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
            installApplication();
            // The run may have logged more lines by now, so the later check compares with this
            // count, not with 1.
            linesLogged = logged.size();
        }

        EXPECT_NE(&currentHost(), host.get());
        // A different address alone proves little, so each default is also asked a question, and
        // must answer that nothing is connected, available or ready.
        EXPECT_FALSE(currentHost().networkIsConnected());
        EXPECT_NE(&currentAdMob(), adMob.get());
        EXPECT_FALSE(currentAdMob().isAvailable(kAdMobInterstitial));
        EXPECT_NE(&currentUnityAds(), unity.get());
        EXPECT_FALSE(currentUnityAds().isReady(kUnityInterstitial));
        EXPECT_NE(&currentAnalytics(), analytics.get());
        EXPECT_EQ(shutdowns, 1);
        engine::AudioEngine::playEffect("Packaged.png");
        // The sound played just above did not reach the audio object of the ended install.
        EXPECT_EQ(effects, 0);
        EXPECT_FALSE(engine::FileUtils::getInstance()->hasAssetReader());
        EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{"/before/"});
        EXPECT_EQ(files->writablePathSetting(), "/tmp/pm-services-before/");
        EXPECT_FALSE(engine::openURL("https://example.com/"));
        // Still the one address from inside the install; the second openURL returned false and
        // added none.
        EXPECT_EQ(opened.size(), 1u);
        engine::log("test", "to stderr again");
        EXPECT_EQ(logged.size(), linesLogged);
        EXPECT_EQ(engine::getTextureProvider(), nullptr);
        // The draws made during the install moved both generators on, so this matches only if its
        // end seeded them with kDefaultSeed.
        EXPECT_EQ(draws(), defaultDraws);

        EXPECT_EQ(WhichLevel, 1);
        EXPECT_FALSE(HostNatives::handlers().fullAdClosed);
        // One second of slack covers rounding between the two clock readings.
        EXPECT_GE(AdNetwork::nowSeconds(), int64_t(std::time(nullptr)) - 1);
        EXPECT_NE(levelEntry(3).createScene, &standIn);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
        EXPECT_EQ(currentApplication(), nullptr);
        EXPECT_EQ(createHomeScene(), nullptr);  // neither the stand-in nor the route outlives the install
        EXPECT_EQ(createFirstScene(), nullptr);
        // The factory was set but must not have run, not even for the createHomeScene call above.
        EXPECT_EQ(homeScenes, 0);
        engine::Director::getInstance()->reset();
        files->clearMissingAssets();
    }
    // Clears the "/before" settings, which would otherwise stay in place for later tests in the
    // same process.
    files->setSearchPaths({});
    files->setWritablePath("");
}
