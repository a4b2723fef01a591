// The invitation card as built, its categories opening in order as the
// child plays them, and what choosing again after the finish does.
#include <gmock/gmock.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "tests/game/activities/InvitationCardFixture.h"

namespace invitetest {
namespace {

using engine::Vec2;
using namespace invitation;

using InvitationCardDeviceTest = pmtest::OnEachDevice<InvitationCardTest>;

// Runs once per device, so expected places that depend on the layer's offset are worked out from
// GameLayerPositionX and GameLayerPositionY rather than written as plain numbers.
TEST_P(InvitationCardDeviceTest, BuiltWithTheCardHiddenAndThePanelBelowTheScreen) {
    start();
    EXPECT_EQ(WhichLevel, 6);
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(analytics().events().size(), 1u);
    EXPECT_EQ(analytics().events()[0].name, "InvitationCard");

    for (int k = 1; k <= kCategories; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cardItem(k)->getPosition(), kCardItemPositions[k - 1]);
        EXPECT_EQ(cardItem(k)->getLocalZOrder(), kCardItemZ[k - 1]);
        EXPECT_EQ(cardItem(k)->getTextureName(), itemPicture(k, 10));
        // Only the first category is marked at the start; 150 is the look of a category that has
        // not opened yet, and opening raises it to 255.
        EXPECT_EQ(mainThumb(k)->getOpacity(), k == 1 ? kMarkedOpacity : 150);
        // The thumbs stand 170 units apart: the fourth is at 64 + 510 = 574.
        EXPECT_EQ(mainThumb(k)->getPosition(), Vec2(64.0f + 170 * (k - 1), 115 - GameLayerPositionY));
        // With no height a thumb cannot be seen, whatever its opacity says.
        EXPECT_EQ(mainThumb(k)->getScaleY(), 0);
    }
    // Items are hidden in two ways: 1 and 4 by zero opacity, ready to fade in, and 2 by its
    // visibility. A check of one property alone does not tell whether an item shows.
    EXPECT_EQ(cardItem(1)->getOpacity(), 0);
    EXPECT_FALSE(cardItem(2)->isVisible());
    EXPECT_EQ(cardItem(4)->getOpacity(), 0);
    EXPECT_EQ(view->getOpenCard()->getOpacity(), 0);
    EXPECT_EQ(view->getOpenCard()->getPosition(), Vec2(450, 678));
    EXPECT_EQ(view->getClosedCard()->getOpacity(), 0);
    EXPECT_EQ(view->getClosedCard()->getPosition(), Vec2(250, 678));
    EXPECT_FALSE(view->getRubPreview()->isVisible());
    EXPECT_FALSE(view->getRubHint()->isVisible());
    EXPECT_EQ(view->getFingerMarker()->getLocalZOrder(), -50);
    EXPECT_EQ(view->bottomPanel->getPosition(), Vec2(320, 72 - 1000));
    EXPECT_EQ(view->bottomStrip->getGlobalZOrder(), 2);
    for (int i = 1; i <= kCheckPoints; ++i) {
        EXPECT_EQ(checkPoint(i)->getPosition(), kCheckPointPositions[static_cast<size_t>(i - 1)]) << i;
        EXPECT_FALSE(checkPoint(i)->isVisible()) << i;
    }
    // The mask has the content layer's size and lies over it, empty.
    engine::RenderTexture* mask = view->getMaskTexture();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getParent(), view->contentLayer);
    EXPECT_EQ(mask->getLocalZOrder(), 2);
    const engine::Size layer = view->contentLayer->getContentSize();
    EXPECT_EQ(mask->getPosition(), Vec2(layer.width / 2, layer.height / 2));

    engine::ScrollView* row = view->subThumbScroll;
    EXPECT_EQ(row->getViewSize().width, 900);
    EXPECT_EQ(row->getContentSize().width, 1650 - GameLayerPositionX);
    // The start of the row is cut to whole units, so a layer offset with a fraction shifts it: an
    // offset of 0.5 would give 149, not 149.5. The expected value has to be cut the same way
    // before the spacing is added.
    const float first = static_cast<float>(static_cast<int>(150 - GameLayerPositionX));
    for (int n = 1; n <= kItemsPerCategory; ++n) EXPECT_EQ(subThumb(n)->getPositionX(), first + 140 * (n - 1)) << n;
}

TEST_P(InvitationCardDeviceTest, PlayedThroughTouchesToTheCompletion) {
    start();
    DirectorDriver driver;
    InvitationCardPilot pilot(driver);
    const ActivityPilot::Result r = pilot.playToTheEnd();
    // If the pilot got stuck, the checks below would only add noise, so the test stops here with
    // the category it reached.
    ASSERT_TRUE(r.ok) << r.failure << " (category " << r.lastStep << ")";

    EXPECT_TRUE(levelStored());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(view->finished);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    // The expected items are asked of the pilot, but the closed card's picture 2 below is written
    // out. It follows the choice in category 3, so a new pick there needs that line changed too.
    for (int k = 1; k <= kCategories; ++k)
        EXPECT_EQ(cardItem(k)->getTextureName(), itemPicture(k, InvitationCardPilot::itemFor(k))) << k;
    EXPECT_EQ(mainThumb(1)->getOpacity(), 100);
    EXPECT_EQ(mainThumb(2)->getOpacity(), 100);
    EXPECT_EQ(view->getClosedCard()->getTextureName(), "Invite_CardClose_2.png");
    EXPECT_EQ(view->getClosedCard()->getOpacity(), 255);
    EXPECT_EQ(view->getOpenCard()->getOpacity(), 0);
    EXPECT_EQ(view->checkInvariants(), "");
}

INSTANTIATE_TEST_SUITE_P(Devices, InvitationCardDeviceTest,
                         ::testing::Values(pmtest::kTallPhone, pmtest::kDesignPhone, pmtest::kTablet),
                         [](const auto& info) {
                             // The names go by position, so they must keep the order of the values
                             // above. A fourth device would also be named Tablet, and GoogleTest
                             // does not accept the same name twice.
                             return info.index == 0 ? "TallPhone" : info.index == 1 ? "DesignPhone" : "Tablet";
                         });

TEST_F(InvitationCardTest, TheCardFadesInAndOpensThePatterns) {
    start();
    playTo(1);
    // Drops the sounds made on the way here, so the feedback counts below belong to this tap.
    audio().clear();
    tapNode(subThumb(3));
    EXPECT_EQ(mainThumb(2)->getOpacity(), 255);  // at once
    EXPECT_EQ(cardItem(1)->getTextureName(), itemPicture(1, 3));
    // The picture changes at once but the fade has only begun; the feedback sound waits for its
    // end.
    EXPECT_LT(cardItem(1)->getOpacity(), 255);
    EXPECT_EQ(feedbackSounds(), 0u);
    advance(0.5);
    EXPECT_EQ(cardItem(1)->getOpacity(), 255);
    // Sound only: the burst lands off the screen.
    EXPECT_EQ(feedbackSounds(), 1u);
    EXPECT_EQ(view->toolCompleteParticle->getPosition(), Vec2(404 + 10000, 681));
    EXPECT_TRUE(view->getHairCompleteParticle()->isActive());
}

TEST_F(InvitationCardTest, TheOpenCardArrivesAfterHalfASecondAndOpensTheLastCategory) {
    start();
    playTo(3);
    tapNode(mainThumb(3));
    // Changing category takes 1.05 s before the row can be used; the margin keeps the tap clear of
    // that edge.
    advance(1.05 + kMargin);
    audio().clear();
    tapNode(subThumb(4));
    EXPECT_EQ(countEffect("NewExtrySFX.mp3"), 1u);
    EXPECT_EQ(view->getClosedCard()->getTextureName(), "Invite_CardClose_4.png");
    EXPECT_EQ(view->getOpenCard()->getTextureName(), "Invite_CardOpen_4.png");
    // 28 frames here and one from the tap make 29, a frame short of the half second; the two
    // frames waited further down make 31. The arrival is thus pinned to within a frame or so of
    // 0.5 s.
    advance(0.5 - 2.0 / 60);  // the tap took a frame already
    EXPECT_EQ(mainThumb(4)->getOpacity(), 150);
    EXPECT_EQ(feedbackSounds(), 0u);
    advance(2.0 / 60);
    EXPECT_EQ(mainThumb(4)->getOpacity(), 255);
    EXPECT_EQ(cardItem(3)->getPosition(), Vec2(259, 681));
    EXPECT_EQ(view->getOpenCard()->getPosition(), Vec2(250, 678));
    EXPECT_EQ(view->getOpenCard()->getOpacity(), 255);
    EXPECT_EQ(feedbackSounds(), 1u);
    // This is a point of its own, not the item's place plus 10000, which would give x 10259.
    // Choosing again after the finish does use the item's place.
    EXPECT_EQ(view->toolCompleteParticle->getPosition(), Vec2(44510, 685));
}

// After the finish: category 3 changes only the closed card and item 3's
// picture; category 4 fades its item in with feedback but does not finish
// again.
TEST_F(InvitationCardTest, ChoosingAgainAfterTheFinishChangesPicturesOnly) {
    start();
    // There are four categories, so playing to 5 means the whole level is done, as the next line
    // confirms.
    playTo(5);
    ASSERT_EQ(countViewDone, 1);
    // Read before the new choice, because the first choice in this category moves the item and a
    // repeated one must leave it where it is.
    const Vec2 item3At = cardItem(3)->getPosition();

    tapNode(mainThumb(3));
    advance(1.05 + kMargin);
    audio().clear();
    tapNode(subThumb(1));
    advance(1.0 + kMargin);
    EXPECT_EQ(view->getClosedCard()->getTextureName(), "Invite_CardClose_1.png");
    EXPECT_EQ(cardItem(3)->getTextureName(), itemPicture(3, 1));
    EXPECT_EQ(cardItem(3)->getPosition(), item3At);
    EXPECT_EQ(view->getOpenCard()->getOpacity(), 0);
    // The open card stays hidden with the pilot's picture 2 while the closed one has gone on to 1,
    // so the two no longer match.
    EXPECT_EQ(view->getOpenCard()->getTextureName(), "Invite_CardOpen_2.png");
    // This sound goes with the open card's arrival; none means the arrival was not played again.
    EXPECT_EQ(countEffect("NewExtrySFX.mp3"), 0u);
    EXPECT_EQ(feedbackSounds(), 1u);
    EXPECT_EQ(view->toolCompleteParticle->getPosition(), item3At + Vec2(10000, 0));

    tapNode(mainThumb(4));
    advance(1.05 + kMargin);
    audio().clear();
    tapNode(subThumb(2));
    EXPECT_EQ(cardItem(4)->getTextureName(), itemPicture(4, 2));
    // The item was fully visible, so a low value proves it was reset first. A half-second fade
    // gains about 8.5 a frame, which keeps even two frames below 30.
    EXPECT_LT(cardItem(4)->getOpacity(), 30);  // faded out, one frame into its fade-in
    // A first finish needs about 1.5 s, fade and pause together. Waiting twice that shows that the
    // completion is absent and not merely late.
    advance(3);
    EXPECT_EQ(cardItem(4)->getOpacity(), 255);
    EXPECT_EQ(feedbackSounds(), 1u);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 0u);
    EXPECT_EQ(mainThumb(1)->getOpacity(), 100);
    EXPECT_EQ(mainThumb(2)->getOpacity(), 100);
    EXPECT_EQ(view->checkInvariants(), "");
}

TEST_F(InvitationCardTest, TheFirstClosingItemFinishesOneSecondAfterItsFadeIn) {
    start();
    playTo(4);
    tapNode(mainThumb(4));
    advance(1.05 + kMargin);
    tapNode(subThumb(1));
    EXPECT_EQ(view->getClosedCard()->getNumberOfRunningActions(), 1);
    advance(0.5 + kMargin);
    EXPECT_EQ(mainThumb(1)->getOpacity(), 100);
    EXPECT_EQ(mainThumb(2)->getOpacity(), 100);
    // The flag is set when the fade ends, a second before the level is stored, so it does not yet
    // mean that the completion has run.
    EXPECT_TRUE(view->finished);
    EXPECT_FALSE(levelStored());
    // The checks fall 0.55, 1.45 and 1.55 s after the tap, the last two on either side of 0.5 s of
    // fade plus 1 s of pause.
    advance(1.0 - 2 * kMargin);
    EXPECT_FALSE(levelStored());
    advance(2 * kMargin);
    EXPECT_TRUE(levelStored());
    EXPECT_TRUE(view->settingPanel->isOpen());
    // In the end the closed card has taken the open one's place.
    EXPECT_EQ(view->getOpenCard()->getOpacity(), 0);
    EXPECT_EQ(view->getClosedCard()->getOpacity(), 255);
}

// A touch that ends 10 or more from where it began is a drag, not a tap.
TEST_F(InvitationCardTest, OnlyATapOnASubThumbChoosesIt) {
    struct Case {
        float moved;
        bool chooses;
    };
    for (const Case c : {Case{0, true}, Case{9.5f, true}, Case{10, false}, Case{30, false}}) {
        SCOPED_TRACE(c.moved);
        // Each case starts afresh, since a choice leaves category 2 open and item 1 with a new
        // picture.
        start();
        playTo(1);
        const Vec2 at = centreOf(subThumb(2));
        touchBegan(at);
        touchEnded(at + Vec2(0, c.moved));  // upwards: the row does not scroll
        EXPECT_EQ(subThumb(2)->getOpacity(), c.chooses ? kMarkedOpacity : 255);
        // Picture 10 is the one the item is built with, so seeing it means nothing was chosen.
        EXPECT_EQ(cardItem(1)->getTextureName(), itemPicture(1, c.chooses ? 2 : 10));
        // A drag must not open the next category either.
        EXPECT_EQ(mainThumb(2)->getOpacity(), c.chooses ? 255 : 150);
    }
}

}  // namespace
}  // namespace invitetest
