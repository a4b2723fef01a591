// Two lists in one scroll view (the hair spa's styles and colours at the
// same places, shown one at a time by their opacity): the second list takes
// its window and content from the first, a tap finds only the list that
// shows, and the pilot kit reaches a far thumb of either list by dragging.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/frame/PilotKit.h"
#include "game/frame/ThumbRow.h"
#include "tests/game/frame/FrameTest.h"

namespace {

class RowPilot final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;
    int stepCount() const override { return 1; }
    Result play(int) override { return result(0); }
    using ActivityPilot::begin;
    using ActivityPilot::chooseRowItem;
    using ActivityPilot::failure;
};

class SharedRowTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        activity = startReady("DressUp", frame::RowDirection::Vertical);
        frame::ThumbRowSetup second = activity->itemRow.setup();
        second.thumbName = "colourThumb";
        second.scrollName = "ignored";
        second.viewSize = second.contentSize = {1, 1};  // taken from the shared scroll view instead
        ASSERT_TRUE(colours.buildInside(activity->itemRow.scroll, second));
        colours.fill(2);
    }

    // Shows one list and hides the other.
    void show(frame::ThumbRow& shown, frame::ThumbRow& hidden) {
        for (engine::Sprite* s : hidden.items) s->setOpacity(0);
        for (engine::Sprite* s : shown.items) s->setOpacity(kReadyOpacity);
    }

    PanelActivity* activity = nullptr;
    frame::ThumbRow colours;
};

TEST_F(SharedRowTest, TheSecondListLivesInTheFirstListsScrollView) {
    frame::ThumbRow& styles = activity->itemRow;
    EXPECT_EQ(colours.scroll, styles.scroll);
    EXPECT_EQ(colours.setup().viewSize, styles.scroll->getViewSize());
    EXPECT_EQ(colours.setup().contentSize, styles.scroll->getContentSize());
    EXPECT_EQ(colours.setup().scrollName, styles.scroll->getName());
    ASSERT_EQ(colours.items.count(), styles.items.count());
    for (int k = 1; k <= colours.items.count(); ++k) {
        EXPECT_EQ(colours.items[k]->getParent(), styles.scroll->getContainer()) << k;
        EXPECT_EQ(colours.items[k]->getPosition(), styles.items[k]->getPosition()) << k;
        EXPECT_EQ(colours.items[k]->getName(), "colourThumb" + std::to_string(k));
        EXPECT_EQ(colours.items[k]->getTextureName(), "Test_SubThumb_2_" + std::to_string(k) + ".png");
    }
}

TEST_F(SharedRowTest, ATapFindsOnlyTheListThatShows) {
    frame::ThumbRow& styles = activity->itemRow;
    const engine::Vec2 at = centreOf(styles.items[8]);  // inside the window
    const engine::Touch touch(0, at, {});
    show(colours, styles);
    EXPECT_EQ(colours.itemAt(&touch), 8);
    EXPECT_EQ(styles.itemAt(&touch), 0);
    show(styles, colours);
    EXPECT_EQ(colours.itemAt(&touch), 0);
    EXPECT_EQ(styles.itemAt(&touch), 8);
}

TEST_F(SharedRowTest, ThePilotScrollsTheSharedRowToAFarThumbOfTheSecondList) {
    show(colours, activity->itemRow);
    DirectorDriver driver;
    RowPilot pilot(driver);
    ASSERT_EQ(pilot.begin<PanelActivity>(), activity);
    const engine::Vec2 offsetBefore = colours.scroll->getContentOffset();
    EXPECT_TRUE(pilot.chooseRowItem(colours, 1)) << pilot.failure();  // the top end, outside the window
    EXPECT_NE(colours.scroll->getContentOffset(), offsetBefore);
    EXPECT_FALSE(pilot.chooseRowItem(colours, 11));
    EXPECT_EQ(pilot.failure(), "there is no item 11");
}

}  // namespace
