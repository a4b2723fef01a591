// The pilot kit on the panel test activity: choosing categories and items
// by touches (scrolling the row when the item lies outside its window),
// waits that give up, rubbing bounded by its move count, and the
// completion check naming what is missing.
#include <gtest/gtest.h>

#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/core/SharedState.h"
#include "game/frame/PilotKit.h"
#include "tests/game/frame/FrameTest.h"
#include "tests/game/frame/StripActivity.h"
#include "tests/support/ProbePilot.h"

namespace {

using pmtest::ProbePilot;

struct FarItem {
    frame::RowDirection direction;
    int item;  // starts outside the part of the row's window a finger reaches
};

class PilotKitTest : public FrameTest, public ::testing::WithParamInterface<FarItem> {};

// The far item needs the row dragged first, in both row directions. (In the
// bottom row, item 10 stays beyond the right edge of a 640-wide screen even
// at the row's far end, so item 9 is the far one there.)
TEST_P(PilotKitTest, ChoosesCategoriesAndItemsScrollingTheRowWhenNeeded) {
    const FarItem far = GetParam();
    PanelActivity* activity = startReady("FlowerDecoView", far.direction);
    DirectorDriver driver;
    ProbePilot pilot(driver);
    ASSERT_EQ(pilot.begin<PanelActivity>(), activity);

    ASSERT_TRUE(pilot.chooseItem(2)) << pilot.failure();
    const engine::Vec2 offsetBefore = activity->subThumbScroll->getContentOffset();
    ASSERT_TRUE(pilot.chooseCategory(2)) << pilot.failure();  // opened by the first choice
    ASSERT_TRUE(pilot.chooseItem(far.item)) << pilot.failure();
    EXPECT_NE(activity->subThumbScroll->getContentOffset(), offsetBefore);
    EXPECT_EQ(activity->chosen, (std::vector<std::pair<int, int>>{{1, 2}, {2, far.item}}));
    EXPECT_EQ(activity->currentCategory, 2);
    EXPECT_TRUE(pilot.result(2).ok);
}

INSTANTIATE_TEST_SUITE_P(Rows, PilotKitTest,
                         ::testing::Values(FarItem{frame::RowDirection::Horizontal, 9},
                                           FarItem{frame::RowDirection::Vertical, 10}),
                         [](const auto& info) { return info.index == 0 ? "BottomRow" : "SideColumn"; });

TEST_F(FrameTest, PilotKitGivesUpOnWhatNeverComesAndNamesIt) {
    PanelActivity* activity = startReady();
    DirectorDriver driver;
    ProbePilot pilot(driver);
    pilot.begin<PanelActivity>();

    EXPECT_FALSE(pilot.chooseCategory(3, 0.5));  // still closed (150)
    EXPECT_EQ(pilot.failure(), "category 3 never opened");
    EXPECT_FALSE(pilot.result(1).ok);
    EXPECT_TRUE(activity->chosen.empty());

    ProbePilot other(driver);
    other.begin<PanelActivity>();
    EXPECT_FALSE(other.chooseItem(11));
    EXPECT_EQ(other.failure(), "there is no item 11");
}

TEST_F(FrameTest, PilotKitRubsAtMostTheMovesItIsGiven) {
    startReady();
    DirectorDriver driver;
    ProbePilot pilot(driver);
    pilot.begin<PanelActivity>();
    int looks = 0;
    EXPECT_FALSE(pilot.rubUntil(
        {320, 600}, [&] { return ++looks > 100; }, 5));
    EXPECT_EQ(looks, 6);  // one look before each of the 5 moves, one after
    looks = 0;
    EXPECT_TRUE(pilot.rubUntil(
        {320, 600}, [&] { return ++looks >= 3; }, 50));
    EXPECT_EQ(looks, 3);
    pilot.lift();
}

TEST_F(FrameTest, PilotKitCompletionNeedsTheKeyTheCountAndTheOpenPanel) {
    PanelActivity* activity = startReady();  // level 8: WhichLevel is 8
    DirectorDriver driver;
    ProbePilot noKey(driver), keyFromBefore(driver), panelShut(driver), complete(driver);
    noKey.begin<PanelActivity>();
    EXPECT_FALSE(noKey.expectCompletion(8));
    EXPECT_EQ(noKey.failure(), "\"LevelComplate_8\" was not stored");

    // A key left from an earlier run does not count: this run raised nothing.
    engine::UserDefault::getInstance()->setBoolForKey("LevelComplate_8", true);
    keyFromBefore.begin<PanelActivity>();
    EXPECT_FALSE(keyFromBefore.expectCompletion(8));
    EXPECT_EQ(keyFromBefore.failure(), "countViewDone was not raised");

    panelShut.begin<PanelActivity>();
    complete.begin<PanelActivity>();
    activity->Tool_Complete_Particle({320, 568}, true);
    EXPECT_FALSE(panelShut.expectCompletion(8));
    EXPECT_EQ(panelShut.failure(), "the settings panel did not open");

    activity->settingPanel->OpenSettingPanel();
    advance(1);
    ASSERT_TRUE(activity->settingPanel->isOpen());
    EXPECT_TRUE(complete.expectCompletion(8)) << complete.failure();
}

TEST_F(FrameTest, PilotKitWaitStopsWhenTheActivityGoesAway) {
    startReady();
    DirectorDriver driver;
    ProbePilot pilot(driver);
    pilot.begin<PanelActivity>();
    int looks = 0;
    EXPECT_FALSE(pilot.waitUntil(
        [&] {
            if (++looks == 3) engine::Director::getInstance()->replaceScene(engine::Scene::create());
            return false;
        },
        10));
    EXPECT_LT(looks, 10);  // it did not wait out the 10 s
    EXPECT_EQ(pilot.result(1).lastStep, 0);
}

}  // namespace

namespace {

// A category strip in its own scroll view: the kit drags it until the far
// category lies inside the strip's window, then taps it.
TEST_F(FrameTest, PilotKitScrollsACategoryStripToAFarCategory) {
    runScene(StripActivity::createScene());
    auto* activity = find<StripActivity>("GiftBoxView");
    ASSERT_NE(activity, nullptr);
    advance(2.2);  // ViewStart at 1.0 and the row's glide
    DirectorDriver driver;
    ProbePilot pilot(driver);
    ASSERT_EQ(pilot.begin<StripActivity>(), activity);

    ASSERT_TRUE(pilot.chooseCategory(StripActivity::kCategories)) << pilot.failure();
    EXPECT_EQ(activity->currentCategory, StripActivity::kCategories);
    EXPECT_LT(activity->mainThumbScroll->getContentOffset().x, 0);
    ASSERT_TRUE(pilot.chooseCategory(1)) << pilot.failure();  // and back
    EXPECT_EQ(activity->currentCategory, 1);
}

}  // namespace
