// The panel pieces on their own: a row whose chosen item can be taken off
// and is marked again on refill, category buttons with a picture swap,
// categories opening in order, and finishing a level once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "tests/game/frame/FrameTest.h"
#include "tests/game/frame/PiecesActivity.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

// Each test drives a running PiecesActivity by touches and stepped time, except the strip tests,
// which build their own CategoryBar on its content layer, and the progress test, which needs no
// scene.
class PanelPiecesTest : public FrameTest {
protected:
    static constexpr double kReady = 2.3;  // seconds: start lock, then the first glide of the row

    PiecesActivity* startPieces() {
        // The scene must run before find can reach the activity, which it looks up by the
        // "DressUp" name given in its constructor. Sounds of the start are cleared last, so a test
        // hears only what its own touches play.
        runScene(PiecesActivity::createScene());
        PiecesActivity* activity = find<PiecesActivity>("DressUp");
        advance(kReady);
        audio().clear();
        return activity;
    }

    // Either of the two tap sounds will do, but exactly one effect may have played. The size is
    // compared first, so an empty list is never indexed.
    static bool isTapSound(const std::vector<std::string>& played) {
        return played.size() == 1 && (played[0] == "TapSFX_1.mp3" || played[0] == "TapSFX_2.mp3");
    }
};

// Follows category 1 through choose, take off, choose another, leave and return. The row is
// refilled on each category change, so the mark on item 9 has to come from the remembered choice
// and not from the sprite that was tapped.
TEST_F(PanelPiecesTest, ASecondTapTakesTheChosenItemOffAndARefillMarksItAgain) {
    PiecesActivity* activity = startPieces();
    ASSERT_FALSE(activity->isInputLocked());
    engine::Sprite* item8 = activity->subThumbs[8];

    tapNode(item8);
    EXPECT_THAT(activity->chosen, ElementsAre(Pair(1, 8)));
    EXPECT_EQ(item8->getOpacity(), 255);                // still tappable
    EXPECT_EQ(item8->getNumberOfRunningActions(), 2u);  // tint pulse and squash
    EXPECT_TRUE(activity->isInputLocked());
    EXPECT_TRUE(isTapSound(effectsPlayed()));

    // The choice has just locked input, and the second tap has to come after that lock has run
    // out.
    advance(1.1);
    audio().clear();
    tapNode(item8);
    EXPECT_THAT(activity->takenOff, ElementsAre(Pair(1, 8)));
    EXPECT_EQ(activity->chosen.size(), 1u);
    EXPECT_EQ(item8->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(item8->getColor(), engine::Color3B::white());
    EXPECT_FALSE(activity->isInputLocked());  // a take-off sets no lock
    EXPECT_TRUE(isTapSound(effectsPlayed()));
    // Items count from 1, so 0 means the category has no chosen item now.
    EXPECT_EQ(activity->categoryProgress.chosen(1), 0);
    EXPECT_TRUE(activity->categoryProgress.used(1));  // taking off does not undo the use

    // Gives category 1 a choice again; after the take-off a refill would have nothing to mark.
    tapNode(activity->subThumbs[9]);
    advance(1.1);
    touchBegan(centreOf(activity->mainThumbs[2]));
    touchEnded(centreOf(activity->mainThumbs[2]));
    EXPECT_EQ(activity->currentCategory, 2);
    // Nothing was chosen in category 2, so no item of its row may carry over the pulse from
    // category 1.
    for (engine::Sprite* item : activity->subThumbs) EXPECT_EQ(item->getNumberOfRunningActions(), 0u);

    advance(2.2);
    touchBegan(centreOf(activity->mainThumbs[1]));
    touchEnded(centreOf(activity->mainThumbs[1]));
    EXPECT_EQ(activity->subThumbs[9]->getNumberOfRunningActions(), 1u);  // the pulse only, no squash
    EXPECT_EQ(activity->subThumbs[9]->getTextureName(), "Test_SubThumb_1_9.png");
    // Item 8 was chosen earlier but taken off, so only the latest standing choice is marked.
    EXPECT_EQ(activity->subThumbs[8]->getNumberOfRunningActions(), 0u);

    // The re-marked item is still the chosen one: tapping it takes it off.
    advance(2.2);
    tapNode(activity->subThumbs[9]);
    EXPECT_THAT(activity->takenOff, ElementsAre(Pair(1, 8), Pair(1, 9)));
}

TEST_F(PanelPiecesTest, TheSelectedCategorySwapsToItsSelectedPicture) {
    PiecesActivity* activity = startPieces();
    EXPECT_EQ(activity->mainThumbs[1]->getTextureName(), "Test_MainThumb_Selected_1.png");
    EXPECT_EQ(activity->mainThumbs[1]->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(activity->mainThumbs[3]->getTextureName(), "Test_MainThumb_3.png");

    // The checks run between press and release, which shows that a category reacts to the press.
    // No time passes either, so the squash is still at its start.
    touchBegan(centreOf(activity->mainThumbs[3]));
    EXPECT_EQ(activity->currentCategory, 3);
    EXPECT_THAT(effectsPlayed(), ElementsAre("NewTapSFX.mp3"));
    EXPECT_EQ(activity->mainThumbs[3]->getTextureName(), "Test_MainThumb_Selected_3.png");
    EXPECT_EQ(activity->mainThumbs[3]->getOpacity(), kMarkedOpacity);
    EXPECT_LT(activity->mainThumbs[3]->getScaleX(), 0.6f);  // squashed across, the way it unfolds
    EXPECT_EQ(activity->mainThumbs[1]->getTextureName(), "Test_MainThumb_1.png");
    EXPECT_EQ(activity->mainThumbs[1]->getOpacity(), 255);
    EXPECT_EQ(activity->mainThumbs[3]->getColor(), engine::Color3B::white());  // this look has no tint pulse
    touchEnded(centreOf(activity->mainThumbs[3]));

    // The selected thumb and the seventh, which is no category, never react.
    advance(2.2);
    audio().clear();
    // Thumb 3 is ignored because it is already selected, thumb 7 because the bar has 7 thumbs but
    // a reactingCount of 6.
    for (int k : {3, 7}) {
        SCOPED_TRACE(k);
        touchBegan(centreOf(activity->mainThumbs[k]));
        touchEnded(centreOf(activity->mainThumbs[k]));
        EXPECT_EQ(activity->currentCategory, 3);
        EXPECT_THAT(effectsPlayed(), IsEmpty());
    }
    EXPECT_EQ(activity->mainThumbs[7]->getTextureName(), "Test_MainThumb_7.png");
}

// The activity does not know this second bar, so the test asks thumbAt directly and sends no
// touches.
TEST_F(PanelPiecesTest, CategoriesOpenOneAfterAnotherInAScrollingStrip) {
    PiecesActivity* activity = startPieces();
    // A gift-box style strip: its own scroll view, closed thumbs at 200.
    frame::CategoryBarSetup setup;
    setup.count = 4;
    setup.picturePattern = "Test_MainThumb_%d.png";
    setup.thumbName = "stripThumb";
    setup.position = [](int k) { return engine::Vec2{100.0f + 200 * (k - 1), 40}; };
    setup.closedOpacity = 200;
    setup.startScale = {1, 1};
    setup.scrollPosition = {30, 300};
    setup.scrollViewSize = {500, 120};
    setup.scrollContentSize = {900, 60};
    frame::CategoryBar strip;
    ASSERT_TRUE(strip.build(activity->contentLayer, setup));
    // Moves the strip 100 to the left: thumbs placed at 100, 300, 500 and 700 now lie at 0, 200,
    // 400 and 600 in a window 500 wide. Thumb 3 is therefore inside and refused only for being
    // closed, while thumb 4 is outside.
    strip.scroll->setContentOffset({-100, 0});

    // The result tells whether this call opened the next thumb, so both a missing neighbour and
    // one already open give false.
    EXPECT_FALSE(strip.openAfter(4));  // there is no fifth
    EXPECT_TRUE(strip.openAfter(1));
    EXPECT_FALSE(strip.openAfter(1));  // already open
    EXPECT_EQ(strip.thumbs[2]->getOpacity(), 255);
    EXPECT_EQ(strip.thumbs[3]->getOpacity(), 200);

    struct Hit {
        int thumb;
        int expected;
    };
    // Thumb 1 is selected, 2 open, 3 closed, 4 scrolled out of the window.
    for (const Hit& hit : {Hit{1, 0}, Hit{2, 2}, Hit{3, 0}, Hit{4, 0}}) {
        SCOPED_TRACE(hit.thumb);
        const engine::Touch touch(0, centreOf(strip.thumbs[hit.thumb]), {});
        EXPECT_EQ(strip.thumbAt(&touch), hit.expected);
    }
    // Thumb 4 must be open as well as visible to be hit. Opening goes 2 to 3, then 3 to 4, and the
    // offset of -400 puts thumb 4 at 700 - 400 = 300, inside the window.
    strip.openAfter(2);
    strip.openAfter(3);
    strip.scroll->setContentOffset({-400, 0});
    const engine::Touch onFourth(0, centreOf(strip.thumbs[4]), {});
    EXPECT_EQ(strip.thumbAt(&onFourth), 4);
}

TEST_F(PanelPiecesTest, AFullSizeThumbIsFlattenedAndSpringsBackWhenSelected) {
    PiecesActivity* activity = startPieces();
    frame::CategoryBarSetup setup;
    setup.count = 3;
    setup.picturePattern = "Test_MainThumb_%d.png";
    setup.thumbName = "stripThumb";
    setup.position = [](int k) { return engine::Vec2{100.0f + 200 * (k - 1), 40}; };
    setup.startScale = {1, 1};
    setup.startOpen = true;
    setup.look.squash = frame::SelectedLook::Squash::Flatten;
    frame::CategoryBar strip;
    ASSERT_TRUE(strip.build(activity->contentLayer, setup));
    EXPECT_EQ(strip.thumbs[2]->getScaleY(), 1);  // full size from the start

    // The first argument is the thumb to select, the second the one being left, which goes back to
    // 255.
    strip.select(2, 1);
    EXPECT_EQ(strip.thumbs[2]->getScaleX(), 1);
    EXPECT_EQ(strip.thumbs[2]->getScaleY(), 0.5f);
    EXPECT_EQ(strip.thumbs[2]->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(strip.thumbs[1]->getOpacity(), 255);
    // Half a second for the spring back, plus one frame at 60 per second so that it has surely
    // ended.
    advance(0.5 + 1.0 / 60);
    EXPECT_EQ(strip.thumbs[2]->getScaleY(), 1);
}

TEST_F(PanelPiecesTest, ProgressCountsUsesAndTakeOffs) {
    frame::CategoryProgress progress;
    progress.reset(3);
    EXPECT_FALSE(progress.allUsed());
    // The third argument says whether choosing the same item again takes it off. With true, then
    // false, then true for item 4, the results are chosen, still chosen, taken off.
    EXPECT_EQ(progress.choose(1, 4, true), frame::ItemChoice::Chosen);
    EXPECT_EQ(progress.choose(1, 4, false), frame::ItemChoice::Chosen);  // a row that re-chooses
    EXPECT_EQ(progress.choose(1, 4, true), frame::ItemChoice::TakenOff);
    EXPECT_EQ(progress.chosen(1), 0);
    // Valid categories are 1 to 3 after reset(3) and items start at 1, so category 0, category 4
    // and item 0 are each refused.
    EXPECT_EQ(progress.choose(0, 1, true), frame::ItemChoice::None);
    EXPECT_EQ(progress.choose(4, 1, true), frame::ItemChoice::None);
    EXPECT_EQ(progress.choose(2, 0, true), frame::ItemChoice::None);
    progress.choose(2, 1, true);
    EXPECT_FALSE(progress.allUsed());
    // A category can count as used without any item chosen in it; this fills the last gap after
    // categories 1 and 2.
    progress.markUsed(3);
    EXPECT_TRUE(progress.allUsed());  // category 1 stays used after its take-off
}

TEST_F(PanelPiecesTest, FinishOnceCompletesTheLevelOnlyOnce) {
    PiecesActivity* activity = startPieces();
    // The counter is shared beyond this activity, so the tests compare against its value at the
    // start and not against a fixed number.
    const int doneBefore = countViewDone;
    // The first call claims the completion at once, before its delay is over, so later calls are
    // refused whatever delay they ask for.
    EXPECT_TRUE(activity->finishOnce(1.0f));
    EXPECT_FALSE(activity->finishOnce(1.0f));
    EXPECT_FALSE(activity->finishOnce(0));
    EXPECT_TRUE(activity->finished);
    EXPECT_TRUE(activity->isInputLocked());  // the delay runs on the background
    // Just short of the one-second delay. A refused call with delay 0 that still took effect would
    // already show here.
    advance(0.9);
    EXPECT_EQ(countViewDone, doneBefore);
    EXPECT_FALSE(activity->settingPanel->isOpen());

    advance(0.2);
    EXPECT_EQ(countViewDone, doneBefore + 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_4"));
    advance(1.0);
    EXPECT_TRUE(activity->settingPanel->isOpen());
    EXPECT_EQ(countViewDone, doneBefore + 1);
}

TEST_F(PanelPiecesTest, ChoosingInEveryCategoryFinishesOnceEvenAfterTakeOffs) {
    PiecesActivity* activity = startPieces();
    const int doneBefore = countViewDone;
    // Touches the category button only when another category is current, since a selected thumb
    // does not react, then waits for the new row before tapping the item.
    auto chooseIn = [&](int category, int item) {
        if (activity->currentCategory != category) {
            touchBegan(centreOf(activity->mainThumbs[category]));
            touchEnded(centreOf(activity->mainThumbs[category]));
            advance(2.2);
        }
        tapNode(activity->subThumbs[item]);
        advance(1.1);
    };
    // The sixth choice makes allUsed true, and onItemChosen then calls finishOnce(0); the wait
    // inside chooseIn lets the completion happen before the count is read.
    for (int k = 1; k <= PiecesActivity::kCategories; ++k) chooseIn(k, 7);
    EXPECT_EQ(countViewDone, doneBefore + 1);
    // Taking every item off and choosing again completes nothing more.
    for (int k = 1; k <= PiecesActivity::kCategories; ++k) {
        // Item 7 is still the remembered choice of category k, so this tap takes it off, and the
        // next call chooses item 8. Over six categories that gives 6 take-offs and 6 + 6 = 12
        // choices. Each new choice finds allUsed still true and calls finishOnce again, which
        // refuses.
        chooseIn(k, 7);
        chooseIn(k, 8);
    }
    EXPECT_EQ(activity->takenOff.size(), 6u);
    EXPECT_EQ(activity->chosen.size(), 12u);
    EXPECT_EQ(countViewDone, doneBefore + 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
}

}  // namespace
