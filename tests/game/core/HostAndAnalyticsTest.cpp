// The C++ hosts (recording, desktop), the analytics back ends, the shared
// state's restart and the random sources.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/standins/DesktopHost.h"
#include "game/core/GameRandom.h"
#include "game/core/SharedState.h"
#include "tests/game/core/CoreFixture.h"

namespace {

class HostTest : public CoreFixture {};

TEST_F(HostTest, WithoutAnInstalledHostEveryCallIsSkipped) {
    // The fixture still holds the recording host, so its empty call list at the end proves that
    // none of these calls reached it. Queries without a host answer false.
    setCurrentHost(nullptr);
    currentHost().callShare("x");
    EXPECT_FALSE(currentHost().networkIsConnected());
    EXPECT_FALSE(currentHost().displayAppLovinFullAd());
    EXPECT_TRUE(host_->calls().empty());
}

TEST_F(HostTest, RecordingHostAnswersFromItsSettings) {
    EXPECT_TRUE(host_->networkIsConnected());
    host_->setNetworkConnected(false);
    host_->setFullAdsAvailable(false);
    EXPECT_FALSE(host_->networkIsConnected());
    EXPECT_FALSE(host_->displayIronSourceFullAd());
    // Questions are recorded whatever their answer, in call order, while the two setters leave no
    // entry. Two network queries and one ad request make three names.
    EXPECT_EQ(host_->methodNames(),
              (std::vector<std::string>{"NetworkisConnected", "NetworkisConnected", "displayIronSourceFullAd"}));
    EXPECT_EQ(host_->count("NetworkisConnected"), 2u);
}

TEST_F(HostTest, DesktopExitClosesAtOnceWithoutAPrompt) {
    DesktopHost desktop;
    int closes = 0;
    desktop.setCloseGame([&] { ++closes; });
    // No exit prompt is set, so the request goes straight to this callback and no dialog counts as
    // open.
    desktop.alertDialougeBox(0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(desktop.exitDialogOpen());
    EXPECT_EQ(countLog("exit dialog requested"), 1u);
}

TEST_F(HostTest, DesktopExitWaitsForThePromptsAnswer) {
    DesktopHost desktop;
    int prompts = 0, closes = 0;
    desktop.setExitPrompt([&] { ++prompts; });
    desktop.setCloseGame([&] { ++closes; });

    desktop.alertDialougeBox(0);
    // The second request is recorded but must not open a second prompt.
    desktop.alertDialougeBox(0);  // back pressed again while the dialog is up
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(desktop.exitDialogOpen());
    desktop.cancelExit();
    // After the cancel there is nothing to confirm, so a late confirmation must not close the
    // game.
    desktop.confirmExit();  // nothing is open any more
    EXPECT_EQ(closes, 0);

    desktop.alertDialougeBox(0);
    desktop.confirmExit();
    EXPECT_EQ(closes, 1);
    // Every request counts, also the one made while the dialog was up: two before the cancel and
    // one after it.
    EXPECT_EQ(desktop.count("AlertDialougeBox"), 3u);
}

TEST_F(HostTest, DesktopPrintsTheSharedText) {
    DesktopHost desktop;
    EXPECT_TRUE(desktop.networkIsConnected());
    desktop.callShare("Play with me!");
    // The whole list is compared, so the network query above must not log anything under this tag.
    EXPECT_EQ(logLines("host"), std::vector<std::string>{"share: Play with me!"});
}

class AnalyticsTest : public CoreFixture {};

std::vector<nlohmann::json> readLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    // The parser throws on a line that is not complete JSON, so a broken line fails the test. A
    // file that cannot be opened yields an empty list.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(AnalyticsTest, DesktopAnalyticsAppendsOneJsonLinePerCollectedEvent) {
    const std::string path = dir_ + "/analytics.jsonl";
    const auto a = JsonLinesAnalytics::inWritableDirectory();
    ASSERT_EQ(a->path(), path);
    a->logEvent("SpaView", {{"item_id", "id1"}, {"item_name", "SpaView"}});
    // An event logged while collection is off is dropped, not held back until it is on again. Of
    // the four events in this test three are written, which is the count checked below.
    a->setAnalyticsCollectionEnabled(false);
    a->logEvent("Dropped", {});
    a->setAnalyticsCollectionEnabled(true);
    // The line break in the value has to be escaped, or the event would spread over two lines. The
    // byte 0xFF is not valid UTF-8, and the event must still come out as a line that parses.
    a->logEvent("Quote\"And\xFFInvalid", {{"k", "line\nbreak"}});

    JsonLinesAnalytics again(path);  // a later run appends
    again.logEvent("HairSpaView", {{"item_id", "id2"}});

    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(R"({"event":"SpaView","params":{"item_id":"id1","item_name":"SpaView"}})"));
    EXPECT_EQ(lines[1]["params"]["k"], "line\nbreak");
    EXPECT_EQ(lines[2]["event"], "HairSpaView");
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnce) {
    // The parent directory does not exist, so the file cannot be opened. Both events fail to be
    // written, but only one log line may result.
    JsonLinesAnalytics a(dir_ + "/no-such-dir/analytics.jsonl");
    a.logEvent("A", {});
    a.logEvent("B", {});
    EXPECT_EQ(logLines("analytics").size(), 1u);
}

TEST_F(AnalyticsTest, RecordingAnalyticsKeepsEventsAndSwitches) {
    currentAnalytics().setAnalyticsCollectionEnabled(true);
    currentAnalytics().logEvent("MainScreen", {{"item_id", "id3"}});
    // The events went in through the global accessor and are read from the fixture's pointer,
    // which shows that both lead to the same object.
    EXPECT_EQ(analytics_->events(), (std::vector<AnalyticsEvent>{{"MainScreen", {{"item_id", "id3"}}}}));
    EXPECT_EQ(analytics_->collectionSwitches(), std::vector<bool>{true});
}

// Each value written first differs from the one expected after the reset, so a global that the
// reset left out would show. The closing reset also leaves start values behind for later tests in
// the process.
TEST(SharedStateTest, RestartBringsBackEveryStartValue) {
    WhichLevel = 7;
    isMusicOn = false;
    storeHair = 3;
    storeHairColor = 5;
    MaintainMKToDP[5] = 9;
    MaintainDPToPhoto[6] = 4;
    BoyDressupStore[6] = 10;
    CountAdd = 2;
    AdCounter = 1'700'000'000;
    ViewResolutionSize = {852, 1136};
    GameLayerPositionY = 125;
    resetSharedState();
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_TRUE(isMusicOn);
    // Before the hair spa is done: style 0, colour 1.
    EXPECT_EQ(storeHair, 0);
    EXPECT_EQ(storeHairColor, 1);
    EXPECT_EQ(MaintainMKToDP, (std::array<int32_t, 15>{}));
    EXPECT_EQ(MaintainDPToPhoto, (std::array<int32_t, 15>{}));
    EXPECT_EQ(BoyDressupStore, (std::array<int32_t, 10>{}));
    EXPECT_EQ(CountAdd, 0);
    EXPECT_EQ(AdCounter, 0);
    EXPECT_EQ(ViewResolutionSize, engine::Size(640, 1136));
    EXPECT_EQ(GameLayerPositionY, 0.0f);
    EXPECT_EQ(MusicSound, 0.04f);
    EXPECT_EQ(SFXSound, 1.0f);
    EXPECT_EQ(screenSize, engine::Size(0, 0));
}

TEST(GameRandomTest, SeedingReplaysBothSources) {
    auto draw = [] {
        std::vector<int> v;
        // Both sources go into one number: a toss of 1 with a draw of 15000 gives 115000. The
        // second range is narrower than the factor, so a change in either source changes the
        // result.
        for (int i = 0; i < 32; ++i) v.push_back(coinToss() * 100000 + uniformInt(10000, 20000));
        return v;
    };
    seedGameRandom(42);
    const auto first = draw();
    seedGameRandom(42);
    EXPECT_EQ(draw(), first);

    std::set<int> seen;
    // With three possible values, 2000 draws miss one only with a vanishing chance, and the seed
    // set above makes the outcome repeatable. Comparing whole sets also rules out values outside 1
    // to 3.
    for (int i = 0; i < 2000; ++i) seen.insert(uniformInt(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));  // both ends are reachable
}

}  // namespace
