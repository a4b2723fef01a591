// The gift box as built and as played through to the end, on phones of
// different shapes (on the tablet, GameLayerPositionX > 0 shortens both
// scroll contents by twice that offset and moves the first thumbs left by
// it once), and its entrance.
#include "game/core/NodeStates.h"
#include "tests/game/activities/GiftBoxFixture.h"

namespace gifttest {
namespace {

using giftbox::kCategories;

using GiftBoxDeviceTest = pmtest::OnEachDevice<GiftBoxTest>;

// The starting state on each phone in the Devices list, which the entrance test further down then
// follows into motion.
TEST_P(GiftBoxDeviceTest, BuiltWithBothRowsAtTheirFarEndsAndTheBoxWaiting) {
    start();
    EXPECT_EQ(WhichLevel, 7);
    ASSERT_EQ(analytics().events().size(), 1u);
    EXPECT_EQ(analytics().events()[0].name, "GiftBoxView");

    for (int k = 1; k <= kCategories; ++k) {
        SCOPED_TRACE(k);
        // The categories whose items fade or pop in start transparent. The five that slide in
        // start opaque, and of those only 6 already waits away from its home.
        const bool hidden = k == 1 || k == 2 || k == 5 || k == 9 || k == 10;
        EXPECT_EQ(gift(k)->getOpacity(), hidden ? 0 : 255);
        EXPECT_EQ(gift(k)->getPosition(), k == 6 ? engine::Vec2(1920, 879) : GiftBoxView::homeOf(k));
        EXPECT_EQ(gift(k)->getTextureName(), itemPicture(k, 1));
        // 200 marks a category that is not open yet; only the first is selected at the start.
        EXPECT_EQ(mainThumb(k)->getOpacity(), k == 1 ? kMarkedOpacity : 200);
    }

    engine::Sprite* panel = view->getMainPanel();
    EXPECT_EQ(panel->getPosition(), engine::Vec2(320, 190 - GameLayerPositionY));
    // Folded flat until the entrance brings the scale to 1.
    EXPECT_EQ(panel->getScaleY(), 0);
    const float panelHeight = panel->getContentSize().height;
    engine::ScrollView* strip = view->mainThumbScroll;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent(), panel);
    EXPECT_EQ(strip->getPosition(), engine::Vec2(30, 15));
    EXPECT_EQ(strip->getViewSize(), engine::Size(900, panelHeight));
    EXPECT_EQ(strip->getContentSize(), engine::Size(2300 - 2 * GameLayerPositionX, panelHeight * 0.5f));
    // The offset that shows the right-hand end is minus the content width beyond the 900 window.
    // With GameLayerPositionX at 0 that is -(2300 - 900) = -1400; at 50 the content is 2200 wide
    // and the offset -1300.
    EXPECT_EQ(strip->getContentOffset(), engine::Vec2(-(2300 - 2 * GameLayerPositionX - 900), 0));
    // Dragging stays off until the strip has glided home, so a finger cannot disturb the glide.
    EXPECT_FALSE(strip->isTouchEnabled());
    // Cut to a whole unit before the spacing of 200 is added: an offset of 50.5 gives 199.5, then
    // 199, and puts category 2 at 399.
    const float firstCategory = static_cast<float>(static_cast<int>(250 - GameLayerPositionX));
    for (int k = 1; k <= kCategories; ++k)
        EXPECT_EQ(mainThumb(k)->getPosition(), engine::Vec2(firstCategory + 200 * (k - 1), panelHeight * 0.25f - 40));

    // 1000 units under the design height of 72; GameLayerPositionY enters only in the resting
    // place that the entrance test checks.
    EXPECT_EQ(view->bottomPanel->getPosition(), engine::Vec2(320, 72 - 1000));
    engine::ScrollView* row = view->subThumbScroll;
    // With an offset of 50 the content is 1550 wide, the first thumb stands at 100 and the tenth
    // at 1360.
    EXPECT_EQ(row->getContentSize().width, 1650 - 2 * GameLayerPositionX);
    const float firstItem = static_cast<float>(static_cast<int>(150 - GameLayerPositionX));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(subThumb(n)->getPositionX(), firstItem + 140 * (n - 1)) << n;
        EXPECT_EQ(subThumb(n)->getScale(), 0.9f);
        EXPECT_EQ(subThumb(n)->getOpacity(), 0);
    }
}

TEST_P(GiftBoxDeviceTest, PlayedThroughTouchesToTheCompletion) {
    start();
    DirectorDriver driver;
    GiftBoxPilot pilot(driver);
    const ActivityPilot::Result r = pilot.playToTheEnd();
    // Stops here if the pilot got stuck, naming the category, as the checks below describe a
    // finished box only.
    ASSERT_TRUE(r.ok) << r.failure << " (category " << r.lastStep << ")";

    EXPECT_TRUE(levelStored());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    for (int k = 1; k <= kCategories; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gift(k)->getTextureName(), itemPicture(k, GiftBoxPilot::itemFor(k)));
        EXPECT_EQ(gift(k)->getOpacity(), 255);
        // Positions are compared within a hundredth of a unit, while opacity and rotation must
        // match exactly. The rotation matters for category 6, whose item travels turned by 90
        // degrees.
        EXPECT_LT(gift(k)->getPosition().distance(GiftBoxView::homeOf(k)), 0.01f);
        EXPECT_EQ(gift(k)->getRotation(), 0);
    }
    EXPECT_EQ(view->checkInvariants(), "");
}

INSTANTIATE_TEST_SUITE_P(Devices, GiftBoxDeviceTest,
                         ::testing::Values(pmtest::kTallPhone, pmtest::kDesignPhone, pmtest::kTablet),
                         [](const auto& info) {
                             // Chosen by index, so the names must stay in step with the order of
                             // the Values list above.
                             return info.index == 0 ? "TallPhone" : info.index == 1 ? "DesignPhone" : "Tablet";
                         });

// Walks one timeline with steps that add up, so changing one advance shifts every check after it
// until the wait before the taps, which is measured from t0 again.
TEST_F(GiftBoxTest, EntranceUnfoldsTheMiddlePanelGlidesTheStripAndThenTheRow) {
    start();
    const double t0 = engine::Director::getInstance()->getTotalTime();
    advance(1.0 + 1.0 + kMargin);  // ViewStart, then the bottom panel's wait and travel
    EXPECT_EQ(view->bottomPanel->getPosition(), engine::Vec2(320, 72 - GameLayerPositionY));
    EXPECT_EQ(countEffect("NewExtrySFX.mp3"), 1u);
    // About 2.55 s after creation, when the middle panel has unfolded.
    advance(0.5);
    EXPECT_EQ(view->getMainPanel()->getScaleY(), 1);
    advance(1.0);  // the strip glides home in 1.0 s, then wakes
    EXPECT_EQ(view->mainThumbScroll->getContentOffset(), engine::Vec2(0, 0));
    EXPECT_TRUE(view->mainThumbScroll->isTouchEnabled());
    // Catches the thumb while it is still shrunk, about 3.55 s after creation; a sample taken
    // before or after the dip would find full scale.
    EXPECT_LT(mainThumb(1)->getScaleX(), 1);  // its dip
    // Reaches about 4.05 s, just past the 1.0 + 3.0 s at which the row gets its pictures.
    advance(0.5);                             // the row fills at 3.0 s after ViewStart
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(subThumb(n)->getTextureName(), "GiftBox_SubThumb_1_" + std::to_string(n) + ".png");

    // Input opens once the row's glide has ended.
    advance(t0 + kRowReady - engine::Director::getInstance()->getTotalTime() - kMargin);
    // At about 5.0 s the lock still holds and the tap must be lost, not kept for later. The same
    // tap 0.1 s on, past 5.05 s, chooses the item, so the two bracket the moment input opens.
    tapNode(subThumb(1));
    EXPECT_FALSE(chosen(1));
    advance(2 * kMargin);
    tapNode(subThumb(1));
    EXPECT_TRUE(chosen(1));
}

}  // namespace
}  // namespace gifttest
