// Choosing items: the magic star, direct application and the two wipes,
// take-off, what the dress-up is told, the progress bar and the completion.
#include "engine/ui/ProgressTimer.h"
#include "game/core/NodeStates.h"
#include "tests/game/activities/MakeUpFixture.h"

namespace makeuptest {
namespace {

using engine::Vec2;

// The picture a face shows for an item: usePicture(3, 7) gives "MK_UseItems_3_7.png".
std::string usePicture(int k, int item) {
    return "MK_UseItems_" + std::to_string(k) + "_" + std::to_string(item) + ".png";
}

TEST_F(MakeUpTest, AChoiceFliesAStarAndShowsOnTheFaceAtOnceOrByAWipe) {
    struct Case {
        int k;
        bool wipes;
        Vec2 midpoint, rate;
    };
    // Categories 3 and 4 wipe, each with its own midpoint and change rate; the empty vectors of
    // the others are not read, as those checks sit behind c.wipes.
    const Case cases[] = {
        {1, false, {}, {}},        {2, false, {}, {}},        {5, false, {}, {}},
        {3, true, {1, 0}, {1, 1}}, {4, true, {0, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        selectCategory(c.k);
        // Cleared after the category change, so the counts below hold only the sounds of this one
        // choice.
        audio().clear();
        tapItem(7);
        EXPECT_EQ(MaintainMKToDP[size_t(c.k)], 7);  // written at the tap
        EXPECT_EQ(countEffect("MagicSFX_1.mp3") + countEffect("MagicSFX_2.mp3") + countEffect("MagicSFX_3.mp3"), 1u);
        EXPECT_TRUE(view->findDescendantByName("magicStarParticle")->getNumberOfRunningActions() > 0);
        EXPECT_EQ(face(c.k)->getOpacity(), kMarkedOpacity);  // the star is on its way
        advance(0.5);
        EXPECT_EQ(face(c.k)->getOpacity(), 255);
        EXPECT_EQ(face(c.k)->getTextureName(), usePicture(c.k, 7));
        // While a wipe runs, the face already carries the new picture but stays hidden; the bar
        // draws the same picture at the same position, and the face takes over once the bar is
        // gone.
        EXPECT_EQ(face(c.k)->isVisible(), !c.wipes);
        if (c.wipes) {
            auto* bar = dynamic_cast<engine::ProgressTimer*>(wipe());
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->getPosition(), face(c.k)->getPosition());
            EXPECT_EQ(bar->getMidpoint(), c.midpoint);
            EXPECT_EQ(bar->getBarChangeRate(), c.rate);
            EXPECT_EQ(bar->getSprite()->getTextureName(), usePicture(c.k, 7));
            EXPECT_FALSE(view->isProgressCounted(c.k));  // counted when the wipe ends
            advance(0.55);
            EXPECT_EQ(wipe(), nullptr);
            EXPECT_TRUE(face(c.k)->isVisible());
        }
        EXPECT_TRUE(view->isProgressCounted(c.k));
        EXPECT_EQ(countEffect("progress_bar.mp3"), 1u);
        EXPECT_EQ(countEffect("particle 1.mp3"), c.k == 1 ? 1u : 0u);
    }
}

// Tapping the chosen item again takes it off. Opacity 255 still marks the category as applied, so
// its share of the progress stays, and MaintainMKToDP keeps 3 although chosenItem is back at 0.
TEST_F(MakeUpTest, TakingAnItemOffChangesTheFaceOnly) {
    struct Case {
        int k;
        const char* picture;  // null: the item's own picture stays
        bool visible;
    };
    // Three outcomes: 1, 2 and 5 return to their item 0 picture, 3 looks unchanged, and 4 is
    // hidden with its picture still set.
    const Case cases[] = {
        {1, "MK_UseItems_1_0.png", true}, {2, "MK_UseItems_2_0.png", true}, {3, nullptr, true}, {4, nullptr, false},
        {5, "MK_UseItems_5_0.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        apply(c.k, 3);
        const float percent = view->getProgressPercentage();
        tapItem(3);
        EXPECT_FALSE(view->isInputLocked());  // a take-off does not lock
        advance(1.0);
        EXPECT_EQ(view->chosenItem(c.k), 0);
        EXPECT_EQ(face(c.k)->getTextureName(), c.picture ? std::string(c.picture) : usePicture(c.k, 3));
        EXPECT_EQ(face(c.k)->isVisible(), c.visible);
        EXPECT_EQ(face(c.k)->getOpacity(), 255);  // still counts as applied
        EXPECT_TRUE(view->isProgressCounted(c.k));
        EXPECT_FLOAT_EQ(view->getProgressPercentage(), percent);
        EXPECT_EQ(MaintainMKToDP[size_t(c.k)], 3);
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(view->subThumbs[i]->getNumberOfRunningActions(), 0u) << i;
    }
}

TEST_F(MakeUpTest, TheDressUpIsToldTheLastChoiceOfEachCategory) {
    // Slots 0 and 6 border the five categories; 6 is zeroed here so that a write past category 5
    // would show at the end.
    MaintainMKToDP[6] = 0;
    playTo(6);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(MaintainMKToDP[size_t(k)], MakeUpPilot::itemFor(k)) << k;
    apply(5, 1);
    tapItem(1);  // off again: the last choice stands
    advance(0.2);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(MaintainMKToDP[size_t(k)], k == 5 ? 1 : MakeUpPilot::itemFor(k)) << k;
    EXPECT_EQ(MaintainMKToDP[0], 0);
    EXPECT_EQ(MaintainMKToDP[6], 0);
}

TEST_F(MakeUpTest, EachCategoryAddsItsFifthOnceAndTheBarLeavesAtTheFifth) {
    const int order[] = {1, 2, 3, 4, 5};
    for (int n = 1; n <= 5; ++n) {
        const int k = order[n - 1];
        SCOPED_TRACE(k);
        // Two different items, since a repeat of the same one would be a take-off. After the third
        // category, for example, the bar stands at 60 and its sound has played three times, not
        // six.
        apply(k, 2);
        apply(k, 5);  // a second choice in the category adds nothing
        EXPECT_FLOAT_EQ(view->getProgressPercentage(), 20.0f * float(n));
        EXPECT_EQ(countEffect("progress_bar.mp3"), size_t(n));
        if (n < 5) {
            EXPECT_FLOAT_EQ(barY(), shownBarY());
            EXPECT_TRUE(view->findDescendantByName("progressFrame")->isVisible());
        }
    }
    EXPECT_FLOAT_EQ(barY(), shownBarY() + 500);
    EXPECT_FALSE(view->findDescendantByName("progressFrame")->isVisible());
    // start() clears the audio before the bar comes in, so the entrance is counted too.
    EXPECT_EQ(countEffect("NewExtrySFX.mp3"), 2u);  // its entrance and its exit
}

// Category 4 is left for last because it wipes: the level completes when the star lands and the
// face counts as applied, while the last fifth of the progress waits for the wipe to end.
TEST_F(MakeUpTest, TheLastWipedCategoryCompletesBeforeItsWipeEnds) {
    for (int k : {1, 2, 3, 5}) apply(k, 1);
    EXPECT_FALSE(levelStored());  // four of five
    EXPECT_FALSE(view->finished);
    selectCategory(4);
    // Not apply(), whose 1.6 s wait would run past the end of the wipe.
    tapItem(6);
    advance(0.5);  // the star arrives: the wipe starts
    ASSERT_NE(wipe(), nullptr);
    EXPECT_TRUE(levelStored());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(view->finished);
    EXPECT_FALSE(view->isProgressCounted(4));  // the wipe is still growing
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    EXPECT_TRUE(view->settingPanel->isOpen());

    // Further choices complete nothing again.
    advance(kItemSettles);
    // Neither item is the one chosen in its category (6 and 1), so both taps are new choices.
    apply(4, 2);
    apply(1, 4);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
}

}  // namespace
}  // namespace makeuptest
