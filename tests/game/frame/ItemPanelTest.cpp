// The item panel through a test-only activity: the entrance, filling the
// row, choosing a category and choosing an item with the tap test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "tests/game/frame/FrameTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

using ItemPanelTest = FrameTest;

// Before the entrance the panel waits 1000 units below its place, the main thumbs are folded flat
// and the row is invisible. Category 1 is already marked as selected, while the others are dimmed.
TEST_F(ItemPanelTest, EntranceBringsThePanelThenTheThumbsThenTheRow) {
    PanelActivity* activity = start();
    EXPECT_EQ(activity->bottomPanel->getPosition(), engine::Vec2(320, 72 - GameLayerPositionY - 1000));
    EXPECT_EQ(activity->mainThumbs[1]->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(activity->mainThumbs[2]->getOpacity(), 150);
    EXPECT_EQ(activity->mainThumbs[3]->getScaleY(), 0);
    EXPECT_EQ(activity->subThumbs[1]->getOpacity(), 0);

    advance(2.05);  // ViewStart at 1.0, panel waits 0.5 and travels 0.5
    EXPECT_EQ(activity->bottomPanel->getPosition(), engine::Vec2(320, 72 - GameLayerPositionY));
    EXPECT_THAT(effectsPlayed(), ElementsAre("NewExtrySFX.mp3"));

    advance(kPanelReady - 2.05);
    // The sounds have not been cleared since the start, so the panel's own sound still comes first
    // in the list, followed by the five entry sounds.
    std::vector<std::string> expected{"NewExtrySFX.mp3"};
    expected.insert(expected.end(), 5, "Tool Entry & Exit 1.mp3");
    EXPECT_EQ(effectsPlayed(), expected);
    for (engine::Sprite* thumb : activity->mainThumbs) {
        EXPECT_EQ(thumb->getScaleX(), 1);
        EXPECT_EQ(thumb->getScaleY(), 1);
    }
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(activity->subThumbs[k]->getOpacity(), 255);
        EXPECT_EQ(activity->subThumbs[k]->getTextureName(), "Test_SubThumb_1_" + std::to_string(k) + ".png");
    }
    // The row has to finish its run at offset 0 before it is opened to the finger.
    EXPECT_EQ(activity->subThumbScroll->getContentOffset(), engine::Vec2(0, 0));
    EXPECT_TRUE(activity->subThumbScroll->isTouchEnabled());
    // The selected category keeps pulsing through the entrance.
    EXPECT_EQ(activity->mainThumbs[1]->getNumberOfRunningActions(), 1u);
}

TEST_F(ItemPanelTest, ChoosingACategoryMovesTheSelectionAndRefillsTheRow) {
    PanelActivity* activity = startReady();
    // Main thumb 2 starts dimmed and would ignore a touch. In this test activity, choosing an item
    // makes it ready, and the 1.1 s that follow outlast the item choice's lock.
    tapNode(activity->subThumbs[1]);  // opens category 2
    advance(1.1);
    audio().clear();

    const engine::Vec2 thumb2 = centreOf(activity->mainThumbs[2]);
    // The category changes when the touch begins, so everything up to touchEnded is checked with
    // the finger still down.
    touchBegan(thumb2);
    EXPECT_EQ(activity->currentCategory, 2);
    EXPECT_THAT(effectsPlayed(), ElementsAre("NewTapSFX.mp3"));
    // The old selection must lose its mark, its tint and its running pulse together; a pulse left
    // running would go on colouring a thumb that is no longer selected.
    engine::Sprite* previous = activity->mainThumbs[1];
    EXPECT_EQ(previous->getOpacity(), 255);
    EXPECT_EQ(previous->getColor(), engine::Color3B::white());
    EXPECT_EQ(previous->getNumberOfRunningActions(), 0u);
    engine::Sprite* selected = activity->mainThumbs[2];
    EXPECT_EQ(selected->getOpacity(), kMarkedOpacity);
    EXPECT_LT(selected->getScaleY(), 0.6f);
    touchEnded(thumb2);
    // The row jumped to its far end and is closed to the finger.
    EXPECT_NEAR(activity->subThumbScroll->getContentOffset().x, -(1650 - 900), 30);
    // If the row took touches now, a drag could fight with its scroll back to the start.
    EXPECT_FALSE(activity->subThumbScroll->isTouchEnabled());
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(activity->subThumbs[k]->getOpacity(), 255);
        EXPECT_EQ(activity->subThumbs[k]->getTextureName(), "Test_SubThumb_2_" + std::to_string(k) + ".png");
    }

    // After 1.0 s the row is back at offset 0 but still closed. It opens at 1.05 s, so the further
    // 0.1 s is enough.
    advance(1.0);
    EXPECT_EQ(selected->getScaleY(), 1);
    EXPECT_NE(selected->getColor(), engine::Color3B::white());  // the selection tint pulse
    EXPECT_EQ(activity->subThumbScroll->getContentOffset(), engine::Vec2(0, 0));
    EXPECT_FALSE(activity->subThumbScroll->isTouchEnabled());
    advance(0.1);
    EXPECT_TRUE(activity->subThumbScroll->isTouchEnabled());
}

// Opacity doubles as a thumb's state. 254 looks the same as 255 on screen but marks the selected
// thumb, so the test for readiness has to be exact.
TEST_F(ItemPanelTest, MainThumbsReactOnlyAtFullOpacity) {
    PanelActivity* activity = startReady();
    tapNode(activity->mainThumbs[1]);  // selected: 254
    tapNode(activity->mainThumbs[3]);  // not open yet: 150
    EXPECT_EQ(activity->currentCategory, 1);
    EXPECT_THAT(effectsPlayed(), IsEmpty());
}

TEST_F(ItemPanelTest, ChoosingAnItemMarksItAndResetsTheOthers) {
    PanelActivity* activity = startReady();
    tapNode(activity->subThumbs[2]);
    ASSERT_THAT(activity->chosen, ElementsAre(Pair(1, 2)));
    const auto played = effectsPlayed();
    ASSERT_EQ(played.size(), 1u);
    // Either of two tap sounds may be played, so both are accepted.
    EXPECT_TRUE(played[0] == "TapSFX_1.mp3" || played[0] == "TapSFX_2.mp3") << played[0];
    EXPECT_EQ(activity->subThumbs[2]->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(activity->subThumbs[2]->getNumberOfRunningActions(), 2u);  // tint pulse and squash
    EXPECT_EQ(activity->mainThumbs[2]->getOpacity(), 255);               // the activity's rule

    // The squash ends at scale 1, not at the row's 0.8: the chosen item
    // stands out until the row is refilled.
    advance(0.7);
    EXPECT_EQ(activity->subThumbs[2]->getScaleX(), 1);
    EXPECT_EQ(activity->subThumbs[2]->getScaleY(), 1);

    // Together with the 0.7 s above this makes 1.1 s, past the 1.0 s lock of the first choice.
    advance(0.4);
    tapNode(activity->subThumbs[4]);
    EXPECT_THAT(activity->chosen, ElementsAre(Pair(1, 2), Pair(1, 4)));
    // The earlier choice returns fully to the ready state, so it can be chosen again.
    EXPECT_EQ(activity->subThumbs[2]->getOpacity(), 255);
    EXPECT_EQ(activity->subThumbs[2]->getColor(), engine::Color3B::white());
    EXPECT_EQ(activity->subThumbs[2]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(activity->subThumbs[4]->getOpacity(), kMarkedOpacity);
}

TEST_F(ItemPanelTest, ASubThumbReactsOnlyAtFullOpacity) {
    // prepare brings sub thumb 3 into the state named by what; chosen tells whether a tap on it
    // must then count.
    struct Case {
        const char* what;
        std::function<void(PanelActivity*)> prepare;
        bool chosen;
    };
    const Case cases[] = {
        {"available (255)", [](PanelActivity*) {}, true},
        {"already chosen (254)",
         [this](PanelActivity* a) {
             tapNode(a->subThumbs[3]);
             // Waiting out the lock leaves the opacity of 254 as the only reason for refusing the
             // second tap, and clearing the record keeps the first choice out of the count.
             advance(1.1);
             a->chosen.clear();
         },
         false},
        {"not filled yet (0)", [](PanelActivity* a) { a->subThumbs[3]->setOpacity(0); }, false},
        {"done (150)", [](PanelActivity* a) { a->subThumbs[3]->setOpacity(kDimmedOpacity); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts a new activity, so the state that one row prepares cannot reach the
        // next.
        PanelActivity* activity = startReady();
        c.prepare(activity);
        // Cleared after prepare, which may itself have played a tap sound.
        audio().clear();
        tapNode(activity->subThumbs[3]);
        EXPECT_EQ(activity->chosen.size(), c.chosen ? 1u : 0u);
        EXPECT_EQ(effectsPlayed().size(), c.chosen ? 1u : 0u);  // the tap sound comes with a choice only
    }
}

TEST_F(ItemPanelTest, ATouchThatMovesTenUnitsOrMoreChoosesNothing) {
    struct Case {
        engine::Vec2 move;
        bool chosen;
    };
    // The limit is on the straight-line distance and must stay below 10. (6, 8) is exactly 10 long
    // and is refused, though neither part reaches 10; (-7, 7) is about 9.9 long and still counts
    // as a tap.
    const Case cases[] = {
        {{9.9f, 0}, true}, {{10, 0}, false},   {{0, 10}, false}, {{6, 8}, false},
        {{-7, 7}, true},   {{0, -9.5f}, true}, {{40, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "moved by (" << c.move.x << ", " << c.move.y << ")");
        PanelActivity* activity = startReady();
        const engine::Vec2 from = centreOf(activity->subThumbs[2]);
        drag({from, from + c.move * 0.5f, from + c.move});
        EXPECT_EQ(activity->chosen.size(), c.chosen ? 1u : 0u);
    }
}

TEST_F(ItemPanelTest, VerticalRowStartsAtItsTopEndAndChoosesByTap) {
    PanelActivity* activity = start("DressUp", frame::RowDirection::Vertical);
    // With a vertical row the panel and the main thumbs unfold across, in x, where the horizontal
    // layout moves the panel up and unfolds its thumbs in y.
    EXPECT_EQ(activity->bottomPanel->getScaleX(), 0);
    EXPECT_EQ(activity->mainThumbs[2]->getScaleX(), 0);
    advance(2.55);  // just after the first SubPanelcome
    // The far end is the content's height less the window's: 1400 - 738 = 662. The row is already
    // moving back by now, hence the wide tolerance.
    EXPECT_NEAR(activity->subThumbScroll->getContentOffset().y, -(1400 - 738), 40);
    EXPECT_EQ(activity->subThumbScroll->getContentOffset().x, 0);

    advance(kPanelReady - 2.55);
    EXPECT_EQ(activity->bottomPanel->getScaleX(), 1);
    EXPECT_EQ(activity->subThumbScroll->getContentOffset(), engine::Vec2(0, 0));
    // At offset 0 the window shows the low end of the list, items 6 to 10:
    // item 5 is on screen above the window and cannot be tapped there.
    const engine::Rect window = activity->subThumbScroll->getBoundingBox();
    // Turns the item's place in the scrolled content into panel coordinates: the window's lower
    // edge, plus the item's y, plus the scroll offset.
    const float item5InPanel =
        window.getMinY() + activity->subThumbs[5]->getPositionY() + activity->subThumbScroll->getContentOffset().y;
    // These two checks guard the test itself: the item must lie above the window yet still at a
    // point that can be touched, or the refused tap would prove nothing about the window.
    ASSERT_GT(item5InPanel, window.getMaxY());
    ASSERT_LT(centreOf(activity->subThumbs[5]).y, 1387);
    tapNode(activity->subThumbs[5]);
    EXPECT_THAT(activity->chosen, IsEmpty());
    // Item 8 lies inside the window, so the same kind of tap does choose it.
    tapNode(activity->subThumbs[8]);
    EXPECT_THAT(activity->chosen, ElementsAre(Pair(1, 8)));

    // A category change squashes the thumb across, the way it unfolds.
    advance(1.1);
    touchBegan(centreOf(activity->mainThumbs[2]));
    EXPECT_EQ(activity->currentCategory, 2);
    EXPECT_LT(activity->mainThumbs[2]->getScaleX(), 0.6f);
    EXPECT_EQ(activity->mainThumbs[2]->getScaleY(), 1);
}

}  // namespace
