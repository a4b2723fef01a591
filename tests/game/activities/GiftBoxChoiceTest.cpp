// Choosing in the gift box: the next category opening at once, the four
// entrances (and items 9 and 10 making room), a slide restarted before its
// end, the completion once, drags and the locks.
#include <gmock/gmock.h>

#include "game/core/NodeStates.h"
#include "tests/game/activities/GiftBoxFixture.h"

namespace gifttest {
namespace {

using engine::Vec2;
using giftbox::Entrance;
using giftbox::kCategories;

constexpr float kNear = 0.01f;  // design units

void expectAt(const engine::Node* node, Vec2 where, const char* what) {
    EXPECT_LT(node->getPosition().distance(where), kNear)
        << what << " at (" << node->getPosition().x << ", " << node->getPosition().y << ")";
}

// ViewStart (1.0 s) locks the input for 4.0 s. The row's own lock holds it
// a little longer, so the entrance's delay is read from the background's
// running actions: two (the entrance's delay and the row's glide) just
// before 5.0 s, one at 5.0 s.
TEST_F(GiftBoxTest, TheEntranceLocksTheInputForFourSecondsFromViewStart) {
    constexpr double kFrame = 1.0 / 60;
    start();
    advance(5.0 - 2 * kFrame);  // start() ran the creation frame
    EXPECT_EQ(view->background->getNumberOfRunningActions(), 2u);
    frames(1);
    EXPECT_EQ(view->background->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(view->isInputLocked());
    advance(0.05);
    EXPECT_FALSE(view->isInputLocked());
}

TEST_F(GiftBoxTest, AnyItemOpensTheNextCategoryBeforeItsEntranceEnds) {
    startReady();
    for (int k = 1; k <= kCategories; ++k) {
        SCOPED_TRACE(k);
        if (k > 1) selectCategory(k);
        for (int later = k + 1; later <= kCategories; ++later) ASSERT_EQ(mainThumb(later)->getOpacity(), 200);
        tapNode(subThumb(1));
        ASSERT_TRUE(chosen(1));
        EXPECT_GT(gift(k)->getNumberOfRunningActions(), 0u) << "the entrance is still running";
        if (k < kCategories) {
            EXPECT_EQ(mainThumb(k + 1)->getOpacity(), 255);
        }
        for (int later = k + 2; later <= kCategories; ++later) EXPECT_EQ(mainThumb(later)->getOpacity(), 200);
        advance(1.5);  // the longest entrance (1.3 s) and the item lock (1.2 s)
        EXPECT_EQ(view->checkInvariants(), "");
    }
    // Category 10 opened nothing: every other category is open, 10 selected.
    for (int k = 1; k < kCategories; ++k) EXPECT_EQ(mainThumb(k)->getOpacity(), 255);
    EXPECT_EQ(mainThumb(kCategories)->getOpacity(), kMarkedOpacity);
}

// What an entrance looks like just after the tap, when it ends, and where
// its burst goes.
struct EntranceCase {
    int category;
    Entrance entrance;
};

void PrintTo(const EntranceCase& c, std::ostream* os) { *os << "category " << c.category; }

class GiftBoxEntranceTest : public GiftBoxTest, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(GiftBoxEntranceTest, ArrivesAsItsCategorySaysThenSparkles) {
    const EntranceCase c = GetParam();
    const int k = c.category;
    start();
    playTo(k);
    if (k > 1) selectCategory(k);
    shortenBursts();
    advance(0.3);
    const Vec2 home = GiftBoxView::homeOf(k);
    const Vec2 shared = GiftBoxView::homeOf(9);
    engine::Sprite* item = gift(k);
    audio().clear();

    tapNode(subThumb(3));
    EXPECT_EQ(item->getTextureName(), itemPicture(k, 3));
    EXPECT_EQ(countEffect("NewExtrySFX.mp3"), c.entrance == Entrance::Fade ? 0u : 1u);
    double ends = 0.5;
    switch (c.entrance) {
        case Entrance::Fade:
            EXPECT_LT(item->getOpacity(), 255);
            expectAt(item, home, "fading item");
            break;
        case Entrance::Pop:
            EXPECT_GT(item->getScaleX(), 1.8f);
            EXPECT_LT(item->getOpacity(), 255);
            break;
        case Entrance::FromLeft:
        case Entrance::FromRight: {
            const float side = c.entrance == Entrance::FromLeft ? -1.0f : 1.0f;
            EXPECT_NEAR(item->getPositionX(), home.x + side * 1500, 60);
            EXPECT_EQ(item->getRotation(), k == 6 ? 90 : 0);
            advance(0.5 - 2.0 / 60 + kMargin);  // the approach
            expectAt(item, home + Vec2{side * (side < 0 ? 190.0f : 180.0f), 0}, "approaching item");
            EXPECT_EQ(item->getRotation(), k == 6 ? 90 : 0) << "waits 0.3 s before it turns";
            advance(0.3);  // 9 and 10 have made room on the item's side
            expectAt(gift(9), shared + Vec2{-side * 200, 0}, "item 9");
            expectAt(gift(10), shared + Vec2{-side * 200, 0}, "item 10");
            if (k == 6) {
                EXPECT_LT(item->getRotation(), 90) << "turning";
            }
            ends = 1.3 - (0.5 - 2.0 / 60 + kMargin) - 0.3;
            break;
        }
    }
    advance(ends - 2.0 / 60 - kMargin);
    EXPECT_FALSE(view->toolCompleteParticle->isActive()) << "no burst before the arrival";
    advance(2 * kMargin);
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_EQ(item->getScaleX(), 1);
    EXPECT_EQ(item->getRotation(), 0);
    expectAt(item, home, "arrived item");
    EXPECT_TRUE(view->toolCompleteParticle->isActive());
    const Vec2 burst = c.entrance == Entrance::Fade ? home + Vec2{10000, 0} : home;
    expectAt(view->toolCompleteParticle, burst, "burst");
    EXPECT_EQ(view->getHairCompleteParticle()->isActive(), c.entrance == Entrance::Fade);
    advance(0.3 + kMargin);  // 9 and 10 are back
    expectAt(gift(9), shared, "item 9");
    expectAt(gift(10), shared, "item 10");
}

INSTANTIATE_TEST_SUITE_P(Categories, GiftBoxEntranceTest,
                         ::testing::Values(EntranceCase{1, Entrance::Fade}, EntranceCase{2, Entrance::Pop},
                                           EntranceCase{3, Entrance::FromLeft}, EntranceCase{4, Entrance::FromLeft},
                                           EntranceCase{5, Entrance::Pop}, EntranceCase{6, Entrance::FromRight},
                                           EntranceCase{7, Entrance::FromRight}, EntranceCase{8, Entrance::FromRight},
                                           EntranceCase{9, Entrance::Pop}, EntranceCase{10, Entrance::Pop}),
                         [](const auto& info) { return "Category" + std::to_string(info.param.category); });

// A second item of a sliding category chosen as soon as the lock allows,
// 0.1 s before the first slide ends: the new slide starts afresh and the
// shared spot still ends at home.
class GiftBoxRestartTest : public GiftBoxTest, public ::testing::WithParamInterface<int> {};

TEST_P(GiftBoxRestartTest, ARestartedSlideLeavesNineAndTenAtHome) {
    const int k = GetParam();
    start();
    playTo(k);
    selectCategory(k);
    tapNode(subThumb(1));
    advance(1.2 + kMargin - 2.0 / 60);  // the item lock
    ASSERT_GT(gift(k)->getNumberOfRunningActions(), 0u) << "the first slide has not ended";
    tapNode(subThumb(2));
    ASSERT_TRUE(chosen(2));
    advance(1.3 + 0.3 + kMargin);
    const Vec2 shared = GiftBoxView::homeOf(9);
    expectAt(gift(9), shared, "item 9");
    expectAt(gift(10), shared, "item 10");
    expectAt(gift(k), GiftBoxView::homeOf(k), "the sliding item");
    EXPECT_EQ(gift(k)->getTextureName(), itemPicture(k, 2));
    EXPECT_EQ(view->checkInvariants(), "");
}

INSTANTIATE_TEST_SUITE_P(Slides, GiftBoxRestartTest, ::testing::Values(3, 6, 8),
                         [](const auto& info) { return "Category" + std::to_string(info.param); });

TEST_F(GiftBoxTest, CompletesOnceAtTheEndOfTheFirstCategoryTenEntrance) {
    start();
    playTo(kCategories);
    EXPECT_FALSE(levelStored()) << "nine categories done";
    selectCategory(kCategories);
    tapNode(subThumb(4));
    advance(0.5 + 1.0 - kMargin);  // the pop, then the finishing delay
    EXPECT_FALSE(levelStored());
    advance(2 * kMargin);
    EXPECT_TRUE(levelStored());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(view->settingPanel->isOpen());

    // Another category-10 item only pops in with its feedback.
    advance(0.5);
    const size_t pops = countEffect("NewExtrySFX.mp3");
    tapNode(subThumb(5));
    advance(2.0);
    EXPECT_EQ(gift(kCategories)->getTextureName(), itemPicture(kCategories, 5));
    EXPECT_EQ(countEffect("NewExtrySFX.mp3"), pops + 1);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
}

// Only an end point less than 10 units from where the touch began is a
// tap, on the item row and on the category strip alike.
struct DragCase {
    const char* name;
    bool onStrip;            // on category 2 (open) instead of item 2
    std::vector<Vec2> path;  // relative to the thumb's centre
    bool chooses;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class GiftBoxDragTest : public GiftBoxTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(GiftBoxDragTest, OnlyATapChooses) {
    const DragCase& c = GetParam();
    startReady();
    tapNode(subThumb(1));  // opens category 2
    advance(1.2 + kMargin);
    engine::Sprite* target = c.onStrip ? mainThumb(2) : subThumb(2);
    const Vec2 at = centreOf(target);
    std::vector<Vec2> path;
    for (Vec2 p : c.path) path.push_back(at + p);
    drag(path);
    if (c.onStrip) {
        EXPECT_EQ(view->currentCategory, c.chooses ? 2 : 1);
    } else {
        EXPECT_EQ(chosen(2), c.chooses);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, GiftBoxDragTest,
    ::testing::Values(DragCase{"ItemEndsNineAway", false, {{0, 0}, {9, 0}}, true},
                      DragCase{"ItemEndsTenAway", false, {{0, 0}, {10, 0}}, false},
                      DragCase{"ItemEndsTenBelow", false, {{0, 0}, {0, -10}}, false},
                      DragCase{"ItemWandersAndComesBack", false, {{0, 0}, {-40, 0}, {-80, 0}, {-40, 0}, {0, 0}}, true},
                      DragCase{"CategoryEndsNineAway", true, {{0, 0}, {9, 0}}, true},
                      DragCase{"CategoryEndsTenAway", true, {{0, 0}, {10, 0}}, false},
                      DragCase{"CategoryDraggedAlong", true, {{0, 0}, {-100, 0}, {-200, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftBoxTest, TouchesWaitForTheItemAndCategoryLocks) {
    startReady();
    tapNode(subThumb(1));
    ASSERT_TRUE(chosen(1));
    // 1.2 s after an item.
    advance(1.2 - 2 * kMargin);
    tapNode(subThumb(2));
    tapNode(mainThumb(2));
    EXPECT_FALSE(chosen(2));
    EXPECT_EQ(view->currentCategory, 1);
    advance(2 * kMargin);
    tapNode(mainThumb(2));
    ASSERT_EQ(view->currentCategory, 2);
    // The category's 1.0 s lock, then the new row's 1.05 s glide.
    advance(1.05 - 2 * kMargin);
    tapNode(subThumb(3));
    EXPECT_FALSE(chosen(3));
    advance(2 * kMargin);
    tapNode(subThumb(3));
    EXPECT_TRUE(chosen(3));
}

TEST_F(GiftBoxTest, InvariantsNameTheSharedSpotOutOfPlace) {
    startReady();
    EXPECT_EQ(view->checkInvariants(), "");
    gift(10)->setPosition(GiftBoxView::homeOf(10) + Vec2{400, 0});
    EXPECT_THAT(view->checkInvariants(), ::testing::HasSubstr("gift item 10"));
}

}  // namespace
}  // namespace gifttest
