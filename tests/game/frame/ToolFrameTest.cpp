// The frame's tool pieces on a small tool activity: the paged tray, tool
// geometry, putting a tool back, the progress bar, the done button, the
// cross-fade and the flying copy.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/ProgressTimer.h"
#include "game/core/NodeStates.h"
#include "tests/game/frame/ToolActivity.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vec2;

// The tray plays this sound when a page enters or leaves, and the progress bar plays it on exit,
// so tests clear the records before counting it.
constexpr const char* kPageSound = "Tool Entry & Exit 1.mp3";

// Each test calls start(), which builds a fresh ToolActivity and keeps it in a; the tests then
// drive the tray, drag, bar and button directly instead of through touches. Times in the tests are
// chosen just before and just after a step is due, so changing a duration in the frame shifts the
// checks here.
class ToolFrameTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Gives the pictures known sizes before any sprite is created from them.
        for (int k = 1; k <= 5; ++k) textures().setSize("Tool_" + std::to_string(k) + ".png", 100, 100);
        textures().setSize("Tool_Use.png", 100, 100);
        textures().setSize("Dummy.png", 20, 20);
        textures().setSize("Done.png", 80, 80);
        addAssetFiles({"ToolCompleteParticle.plist", "ViewCompltParticle.plist", "ToolStarParticle.plist"});
    }
    void TearDown() override {
        // nextPaging is static and outlives the activity. Without this reset a test's paging would
        // still be set for whatever creates a ToolActivity next.
        ToolActivity::nextPaging = {};
        GameTest::TearDown();
    }

    ToolActivity* start(const frame::TrayPaging& paging = {}) {
        // Must come before createScene, because the activity's constructor copies nextPaging into
        // its own member; a later change would have no effect on this activity.
        ToolActivity::nextPaging = paging;
        runScene(ToolActivity::createScene());
        a = find<ToolActivity>("HairSpaView");
        // Non-fatal, since GoogleTest's ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_NE(a, nullptr);
        advance(0.1);
        // Sounds from the start are dropped, so played() counts from here or from a later clear.
        audio().clear();
        return a;
    }

    size_t played(const std::string& sound) const {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<size_t>(std::count(all.begin(), all.end(), sound));
    }

    // Entries are numbered from 1, as in the tray, while the vector starts at 0: home(4) is
    // element 3, {200, 150}. Only 1 to 5 are valid.
    Vec2 home(int k) const { return ToolActivity::entries()[size_t(k - 1)].home; }

    // Brings step 3's tool back, which turns to page 2; returns once the tool
    // reached the entry (the moment the page turns), with only the sounds
    // since the return recorded.
    void finishStepThreeAndTurn() {
        a->tray.enterPage();
        a->tray.highlight();
        // Two advances take the tray from step 1 to step 3, the last entry of page 1, so the
        // return that follows has to turn the page.
        a->tray.advance();
        a->tray.advance();
        a->tool->setPosition({300, 600});
        // Removes the sound made by enterPage, leaving only those of the page turn.
        audio().clear();
        a->tray.returnAndTurnPage(a->tool);
        advance(0.52);
    }

    ToolActivity* a = nullptr;
};

TEST_F(ToolFrameTest, TheTrayBringsInPageOneAndAdvancesWithinIt) {
    start();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(a->tray.entry(k)->getName(), "toolThumb" + std::to_string(k));
        // Waiting entries sit 1500 to the right of home, so entry 1 waits at {1600, 150}. Opacity
        // 150 is the dim state and 255 the highlighted one.
        EXPECT_EQ(a->tray.entry(k)->getPosition(), home(k) + Vec2(1500, 0)) << "entry " << k << " waits off screen";
        EXPECT_EQ(a->tray.entry(k)->getOpacity(), 150);
    }
    a->tray.enterPage();
    advance(0.6);
    EXPECT_EQ(played(kPageSound), 1u);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(a->tray.entry(k)->getPosition(), home(k));
    EXPECT_EQ(a->tray.entry(4)->getPosition(), home(4) + Vec2(1500, 0)) << "page 2 stays away";

    a->tray.highlight();
    EXPECT_EQ(a->tray.entry(1)->getOpacity(), 255);
    EXPECT_EQ(a->star->getPosition(), home(1));
    EXPECT_GT(a->tray.entry(1)->getNumberOfRunningActions(), 0u) << "the current entry pulses";

    int atEntry = 0, afterPark = 0;
    frame::FinishReturn how;
    how.atEntry = [&] { ++atEntry; };
    how.afterPark = [&] { ++afterPark; };
    // The second callback is due 0.3 s after parking. It is still missing at 0.55 s and has run by
    // 0.9 s, while atEntry has run by the first of these checks.
    how.afterParkDelay = 0.3f;
    a->tool->setPosition({300, 600});
    a->tray.returnAndAdvance(a->tool, how);
    EXPECT_EQ(a->tray.entry(1)->getOpacity(), 150) << "the finished entry dims at once";
    // The step changes when the tool arrives, not when the return starts, although the old entry
    // dims immediately.
    EXPECT_EQ(a->tray.step(), 1);
    advance(0.55);
    EXPECT_EQ(a->tray.step(), 2);
    EXPECT_EQ(atEntry, 1);
    EXPECT_EQ(a->tool->getPosition(), frame::kParkingPosition);
    EXPECT_EQ(a->tray.entry(2)->getOpacity(), 255);
    EXPECT_EQ(a->star->getPosition(), home(2));
    EXPECT_EQ(afterPark, 0);
    advance(0.35);
    EXPECT_EQ(afterPark, 1);
}

// Counted from the end of the helper, the checks fall at 0.6, 0.9, 1.1 and 1.3 s: page 1 gone,
// page 2 still dim, entry 4 lit, page 2 in place.
TEST_F(ToolFrameTest, TurningThePageSwapsPagesUnderTheLockAndHighlightsLater) {
    start();
    finishStepThreeAndTurn();
    EXPECT_EQ(a->tray.page(), 2);
    EXPECT_EQ(a->tray.step(), 4);
    EXPECT_TRUE(a->isInputLocked()) << "the swap delay runs on the lock";
    advance(0.6);
    EXPECT_EQ(a->tray.entry(4)->getPosition(), home(4) + Vec2(1500, 0)) << "page 2 waits for the swap delay";
    // Page 1 leaves to the left, opposite to the side page 2 waits on: entry 1 goes from x 100 to
    // -1400. With the default paging it stays visible out there.
    EXPECT_EQ(a->tray.entry(1)->getPosition(), home(1) - Vec2(1500, 0)) << "page 1 has left";
    EXPECT_TRUE(a->tray.entry(1)->isVisible());
    advance(0.3);
    EXPECT_EQ(a->tray.entry(4)->getOpacity(), 150) << "no highlight before 1.0 s";
    advance(0.2);
    EXPECT_EQ(a->tray.entry(4)->getOpacity(), 255);
    advance(0.2);
    EXPECT_EQ(a->tray.entry(4)->getPosition(), home(4));
    EXPECT_EQ(a->tray.entry(5)->getPosition(), home(5));
    EXPECT_EQ(played(kPageSound), 1u);
}

// Counted from the end of the helper, the arrival sound is missing at 0.45 s and there at 0.55 s,
// when page 1 is hidden too. At 0.95 s entry 4 is dim and input locked, at 1.05 s it is lit, and
// by 1.1 s the lock is gone.
TEST_F(ToolFrameTest, PagingVariantsHideTheOldPageSoundTheArrivalAndLockUntilTheHighlight) {
    frame::TrayPaging paging;
    paging.leaveOffset = {-1000, 0};
    paging.leaveEase = frame::Ease::BackIn;
    paging.swapDelay = 0.5f;
    paging.hideLeaving = true;
    paging.arrivalSound = kPageSound;
    paging.highlightLocked = true;
    start(paging);
    finishStepThreeAndTurn();
    EXPECT_EQ(played(kPageSound), 1u);
    advance(0.45);
    EXPECT_EQ(played(kPageSound), 1u) << "the arrival sound waits for the swap delay";
    advance(0.1);
    EXPECT_EQ(played(kPageSound), 2u);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(a->tray.entry(k)->isVisible()) << "entry " << k << " hid after leaving";
    advance(0.4);
    EXPECT_TRUE(a->isInputLocked()) << "locked until the highlight";
    EXPECT_EQ(a->tray.entry(4)->getOpacity(), 150);
    advance(0.1);
    EXPECT_EQ(a->tray.entry(4)->getOpacity(), 255);
    advance(0.05);
    EXPECT_FALSE(a->isInputLocked());
}

// Step 3 turns to page 2 at step 4, one advance makes it 5, and returning that tool gives step 6,
// which has no entry. The tray must accept this state: current() is null and page 2 stays where it
// is.
TEST_F(ToolFrameTest, PastTheLastPageOnlyTheSoundPlaysAndNothingIsCurrent) {
    start();
    finishStepThreeAndTurn();
    advance(1.5);
    a->tray.advance();  // step 5, the last
    audio().clear();
    a->tray.returnAndTurnPage(a->tool);
    advance(0.52);
    EXPECT_EQ(played(kPageSound), 1u);
    EXPECT_EQ(a->tray.step(), 6);
    EXPECT_EQ(a->tray.current(), nullptr);
    // Runs past the 1.0 s at which a page turn highlights, so a highlight without a current entry
    // is exercised as well.
    advance(1.5);  // the highlight finds no entry
    for (int k = 4; k <= 5; ++k) EXPECT_EQ(a->tray.entry(k)->getPosition(), home(k));
}

// The clamp raises the finger's y first and the offsets are added after it. For the first towel,
// finger y 100 becomes 150 and the offset of 50 puts the tool at 200. At pick-up the raw finger is
// used, without the clamp.
TEST_F(ToolFrameTest, GeometryClampsTheFingerAndPlacesToolAndFootprint) {
    start();
    // Stands for no turning line: comparisons such as less-than with NaN are false, so these tools
    // keep scale x 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* tool;
        frame::ToolGeometry geometry;
        Vec2 finger, toolAt, footprintAt;
        float scaleX;
    };
    // The last two cases share a line at x 320. At finger x 400 the footprint offset of -200 gives
    // x 200. On the line itself the tool flips to scale x -1 and the offset is mirrored, so 320 +
    // 200 gives 520.
    const Case cases[] = {
        {"towel lifted above the finger",
         {150, {0, 50}, {0, 50}, {0, 50}, 2.5f, nan},
         {300, 100},
         {300, 200},
         {300, 200},
         1},
        {"bottle beside the finger", {150, {20, 20}, {}, {0, 0}, 1, nan}, {100, 400}, {120, 420}, {100, 400}, 1},
        {"torch with the flame ahead", {150, {0, 0}, {}, {-100, 100}, 1, nan}, {300, 400}, {300, 400}, {200, 500}, 1},
        {"towel clamped at 130", {130, {0, 0}, {}, {0, 0}, 2, nan}, {300, 10}, {300, 130}, {300, 130}, 1},
        {"dryer right of the line", {150, {0, 0}, {}, {-200, 50}, 1, 320}, {400, 100}, {400, 150}, {200, 200}, 1},
        {"dryer on the line turns", {150, {0, 0}, {}, {-200, 50}, 1, 320}, {320, 300}, {320, 300}, {520, 350}, -1},
    };
    for (const Case& c : cases) {
        frame::ToolDrag drag(c.geometry);
        // A scale that no case uses, so the check below passes only if pickUp sets it.
        a->footprint->setScale(7);
        a->tray.entry(1)->setOpacity(kReadyOpacity);
        drag.pickUp(a->tray.entry(1), a->tool, a->footprint);
        EXPECT_FLOAT_EQ(a->footprint->getScale(), c.geometry.footprintScale) << c.tool;
        drag.placeAtPickUp(a->tool, c.finger);
        EXPECT_EQ(a->tool->getPosition(), c.finger + c.geometry.pickUpOffset) << c.tool << ": unclamped at pick-up";
        drag.follow(a->tool, c.finger);
        drag.placeFootprint(a->footprint, c.finger);
        EXPECT_EQ(a->tool->getPosition(), c.toolAt) << c.tool;
        EXPECT_EQ(a->footprint->getPosition(), c.footprintAt) << c.tool;
        EXPECT_FLOAT_EQ(a->tool->getScaleX(), c.scaleX) << c.tool;
        // A flipped tool would otherwise carry its -1 into the next case added to the table.
        a->tool->setScaleX(1);
    }
}

TEST_F(ToolFrameTest, PutBackHonoursLockSoundAndEase) {
    start();
    struct Case {
        frame::ReleaseOptions options;
        bool locked;
        size_t sounds;
    };
    // The first case has no lock time and no sound, so input stays open and nothing plays; the
    // second locks input for 0.6 s and plays once.
    const Case cases[] = {{{0.5f, frame::Ease::None, 0, ""}, false, 0},
                          {{0.5f, frame::Ease::BackOut, 0.6f, "Panel Exit.mp3"}, true, 1}};
    for (const Case& c : cases) {
        // Longer than the 0.6 s lock, so one case can't make the next look locked.
        advance(1);  // earlier locks run out
        audio().clear();
        engine::Sprite* entry = a->tray.entry(1);
        // Marks the entry busy first, so the idle tag checked below must come from putBack, which
        // sets it at once and not on arrival.
        entry->setTag(kBusyTag);
        a->tool->setPosition({300, 600});
        int back = 0;
        frame::putBack(a->tool, entry, c.options, a->background, [&] { ++back; });
        EXPECT_EQ(entry->getTag(), kIdleTag);
        EXPECT_EQ(a->isInputLocked(), c.locked);
        EXPECT_EQ(played("Panel Exit.mp3"), c.sounds);
        advance(0.55);
        EXPECT_EQ(back, 1);
        EXPECT_EQ(a->tool->getPosition(), frame::kParkingPosition);
    }
}

// The frame slides 500 down from y 1586 to 1086 on enter and back up on exit. The single page
// sound counted after both moves belongs to the exit.
TEST_F(ToolFrameTest, TheProgressBarAddsFillsSlidesAndResetsAfterADelay) {
    start();
    frame::ProgressBar& bar = a->progress;
    EXPECT_EQ(bar.frame()->getName(), "progressFrame");
    EXPECT_EQ(bar.bar()->getName(), "progressBar");
    EXPECT_EQ(bar.frame()->getPosition(), Vec2(320, 1586));

    bar.enter();
    advance(0.35);
    EXPECT_EQ(bar.frame()->getPosition(), Vec2(320, 1086));
    for (int i = 0; i < 38; ++i) bar.add(2.6);
    // 38 * 2.6 is 98.8; the tolerance takes up the rounding of repeated adding. Leaving the screen
    // doesn't clear the value, so a reset has to be asked for.
    EXPECT_NEAR(bar.percent(), 98.8, 1e-4) << "38 drops of 2.6 %";
    bar.exit();
    EXPECT_EQ(played(kPageSound), 1u);
    advance(0.35);
    EXPECT_EQ(bar.frame()->getPosition(), Vec2(320, 1586));
    EXPECT_NEAR(bar.percent(), 98.8, 1e-4) << "the value survives the slide";

    bar.fill();
    bar.resetAfter(0.3f);
    bar.enter();  // a slide meanwhile must not cancel the reset
    // The reset is due at 0.3 s, so the bar is still full at 0.25 s and empty at 0.35 s, although
    // enter() started a slide in between.
    advance(0.25);
    EXPECT_EQ(bar.percent(), 100);
    advance(0.1);
    EXPECT_EQ(bar.percent(), 0);
}

TEST_F(ToolFrameTest, TheDoneButtonReactsOnceWhileShown) {
    start();
    int pressed = 0;
    // tap() returns whether the button took the touch. The callback runs inside a successful tap,
    // so pressed can be checked before time passes.
    auto tapAt = [&](Vec2 p) { return a->done.tap(p, a->background, [&] { ++pressed; }); };
    const Vec2 onButton{590, 300};
    EXPECT_FALSE(tapAt(onButton)) << "hidden";
    a->done.show();
    EXPECT_FALSE(tapAt({100, 100})) << "off the button";
    EXPECT_TRUE(tapAt(onButton));
    EXPECT_FALSE(tapAt(onButton)) << "a second tap during the press";
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(played("NewTapSFX.mp3"), 1u);
    EXPECT_TRUE(a->isInputLocked());
    advance(0.35);
    // After the press the button hides itself and has its full scale again, ready for show() to
    // make it tappable once more.
    EXPECT_FALSE(a->done.sprite()->isVisible());
    EXPECT_FLOAT_EQ(a->done.sprite()->getScale(), 1);
    a->done.show();
    EXPECT_TRUE(tapAt(onButton)) << "shown again for the next step";
    EXPECT_EQ(pressed, 2);
}

TEST_F(ToolFrameTest, ACrossFadeLeavesTheOldSpriteWithTheNewPicture) {
    start();
    const size_t children = a->contentLayer->getChildrenCount();
    int done = 0;
    // The copy starts transparent on the same spot and z order as the garment. The garment keeps
    // its identity and takes over the new picture, so a->garment stays valid; copy must not be
    // used after the fade, when it has left its parent.
    engine::Sprite* copy = frame::crossFade(a->garment, "Garment_2.png", {}, [&] { ++done; });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getOpacity(), 0);
    EXPECT_EQ(copy->getPosition(), a->garment->getPosition());
    EXPECT_EQ(copy->getLocalZOrder(), 3);
    advance(0.15);
    EXPECT_EQ(a->garment->getOpacity(), 255) << "the old garment waits 0.2 s";
    advance(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->garment->getTextureName(), "Garment_2.png");
    EXPECT_EQ(a->garment->getOpacity(), 255);
    EXPECT_EQ(a->contentLayer->getChildrenCount(), children) << "the copy removed itself";
}

TEST_F(ToolFrameTest, AFlyingCopyArrivesAtItsSpotAndGoes) {
    start();
    const size_t children = a->contentLayer->getChildrenCount();
    Vec2 arrivedAt;
    float arrivedScale = 0;
    // Declared before the call because the callback reads it. The lambda captures it by reference
    // and runs on arrival, after the assignment; a capture by value would hold the null pointer.
    engine::Sprite* copy = nullptr;
    copy = frame::flyCopy(a->contentLayer, "Tool_1.png", {50, 400}, {400, 700}, {0.3f, 0.5f, 1, 20}, [&] {
        arrivedAt = copy->getPosition();
        arrivedScale = copy->getScale();
    });
    EXPECT_FLOAT_EQ(copy->getScale(), 0.5f);
    // The flight takes 0.3 s, growing from scale 0.5 to 1. By now the callback has read the copy's
    // final state and the copy has left the layer, so the test compares the saved values.
    advance(0.35);
    EXPECT_EQ(arrivedAt, Vec2(400, 700));
    EXPECT_FLOAT_EQ(arrivedScale, 1);
    EXPECT_EQ(a->contentLayer->getChildrenCount(), children);
}

}  // namespace
