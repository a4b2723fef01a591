// Choosing in the flower decoration: categories opening in order, the
// cross-fade onto the table and its feedback, the completion on the first
// category-5 item, the taps that must do nothing, and the input locks.
#include <gmock/gmock.h>

#include <functional>

#include "engine/particles/ParticleSystem.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "tests/game/activities/FlowerDecoFixture.h"

namespace flowertest {
namespace {

using flowerdeco::kCategories;

// Bursts that end by themselves, so that each restart can be seen.
constexpr float kShortBurst = 0.1f;  // seconds

class FlowerDecoChoiceTest : public FlowerDecoTest {
protected:
    void shortenBursts() {
        for (engine::ParticleSystem* p : {view->getHairCompleteParticle(), view->toolCompleteParticle})
            p->setDuration(kShortBurst);
    }
    bool chosen(int n) const { return isMarked(subThumb(n)); }
};

TEST_F(FlowerDecoChoiceTest, EachCategoryOpensWithTheFirstItemOfTheOneBefore) {
    startReady();
    for (int k = 1; k <= kCategories; ++k) {
        SCOPED_TRACE(k);
        if (k > 1) {
            tapNode(mainThumb(k));
            ASSERT_EQ(view->currentCategory, k);
            advance(1.05 + kMargin);
        }
        for (int later = k + 1; later <= kCategories; ++later) EXPECT_EQ(mainThumb(later)->getOpacity(), 150);
        tapNode(subThumb(1));
        // Open at once, before the picture has reached the table.
        if (k < kCategories) {
            EXPECT_EQ(mainThumb(k + 1)->getOpacity(), 255);
        }
        for (int later = k + 2; later <= kCategories; ++later) EXPECT_EQ(mainThumb(later)->getOpacity(), 150);
        advance(1.0 + kMargin);
        EXPECT_EQ(view->checkInvariants(), "");
    }
    // The fifth opens nothing: every thumb is open, the fifth selected.
    for (int k = 1; k < kCategories; ++k) EXPECT_EQ(mainThumb(k)->getOpacity(), 255);
    EXPECT_EQ(mainThumb(kCategories)->getOpacity(), kMarkedOpacity);
}

TEST_F(FlowerDecoChoiceTest, CompletesOnTheFirstItemOfCategoryFiveOneSecondAfterItIsPlaced) {
    start();
    playTo(kCategories);
    EXPECT_FALSE(levelStored()) << "four categories done";
    EXPECT_FALSE(view->finished);
    EXPECT_EQ(countViewDone, 0);

    tapNode(mainThumb(kCategories));
    advance(1.05 + kMargin);
    tapNode(subThumb(2));
    advance(0.3 + 1.0 - kMargin);  // the cross-fade, then the finishing delay
    EXPECT_FALSE(levelStored());
    EXPECT_TRUE(view->isInputLocked());
    advance(2 * kMargin);
    EXPECT_TRUE(levelStored());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(view->settingPanel->isOpen());
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    EXPECT_EQ(countEffect("LvlFinishSFX_2.mp3"), 1u);
}

TEST_F(FlowerDecoChoiceTest, AnotherCategoryFiveItemAfterTheCompletionOnlyPlacesIt) {
    start();
    playTo(kCategories + 1);
    ASSERT_TRUE(levelStored());
    advance(0.5);
    const size_t feedback = feedbackSounds();

    chooseAndSettle(9);  // beside the pilot's item 10, in the scrolled row
    advance(1.0);
    EXPECT_EQ(spot(kCategories)->getTextureName(), itemPicture(kCategories, 9));
    EXPECT_EQ(feedbackSounds(), feedback + 1);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    EXPECT_FALSE(view->isInputLocked());

    // The scene stays playable: the first category can be changed again.
    tapNode(mainThumb(1));
    advance(1.05 + kMargin);
    chooseAndSettle(4);
    EXPECT_EQ(spot(1)->getTextureName(), itemPicture(1, 4));
    EXPECT_EQ(countViewDone, 1);
}

// Where each category's feedback burst goes and what else its placing does.
struct PlacingCase {
    int category;
    engine::Vec2 burstAt;  // toolCompleteParticle, content-layer space
    bool flowerSparkle;    // hairCompleteParticle restarts
    bool pops;             // the spot pops from 1.5 back to 1
};

void PrintTo(const PlacingCase& c, std::ostream* os) { *os << "category " << c.category; }

class FlowerDecoPlacingTest : public FlowerDecoChoiceTest, public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(FlowerDecoPlacingTest, ASecondItemReplacesThePictureWithSoundAndSparkleAgain) {
    const PlacingCase c = GetParam();
    start();
    playTo(c.category);
    shortenBursts();
    if (c.category > 1) {
        tapNode(mainThumb(c.category));
        advance(1.05 + kMargin);
    }
    engine::Sprite* place = spot(c.category);
    for (int n : {2, 4}) {
        SCOPED_TRACE(n);
        advance(0.5);  // earlier bursts have ended
        ASSERT_FALSE(view->toolCompleteParticle->isActive());
        const size_t feedback = feedbackSounds();
        const std::string before = place->getTextureName();

        tapNode(subThumb(n));
        // Cross-fade: the new picture fades in above the old one (z 7).
        auto* incoming = dynamic_cast<engine::Sprite*>(view->contentLayer->getChildByName("incomingItem"));
        ASSERT_NE(incoming, nullptr);
        EXPECT_EQ(incoming->getTextureName(), itemPicture(c.category, n));
        EXPECT_EQ(incoming->getLocalZOrder(), 7);
        EXPECT_EQ(incoming->getPosition(), place->getPosition());
        EXPECT_EQ(incoming->getAnchorPoint(), place->getAnchorPoint());
        EXPECT_EQ(place->getTextureName(), before);
        advance(0.3 - 2 * kMargin);
        EXPECT_EQ(feedbackSounds(), feedback);
        advance(2 * kMargin);

        EXPECT_EQ(view->contentLayer->getChildByName("incomingItem"), nullptr);
        EXPECT_EQ(place->getTextureName(), itemPicture(c.category, n));
        EXPECT_EQ(place->getOpacity(), 255);
        EXPECT_EQ(feedbackSounds(), feedback + 1);
        EXPECT_TRUE(view->toolCompleteParticle->isActive());
        EXPECT_EQ(view->toolCompleteParticle->getPosition(), c.burstAt);
        EXPECT_EQ(view->getHairCompleteParticle()->isActive(), c.flowerSparkle);
        EXPECT_GT(place->getScale(), c.pops ? 1.3f : 0.99f);
        advance(0.3);
        EXPECT_EQ(place->getScale(), 1.0f);
        advance(1.0 - 0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(Categories, FlowerDecoPlacingTest,
                         ::testing::Values(PlacingCase{1, {10331, 717}, true, false},
                                           PlacingCase{2, {10302, 718}, true, false},
                                           PlacingCase{3, {10329, 729}, true, false},
                                           PlacingCase{4, {324, 530}, false, true},
                                           PlacingCase{5, {324, 530}, false, true}),
                         [](const auto& info) { return "Category" + std::to_string(info.param.category); });

TEST_F(FlowerDecoChoiceTest, TheFirstItemBringsTheShadowUnderItemOne) {
    startReady();
    tapNode(subThumb(3));
    advance(0.2 + kMargin);
    EXPECT_EQ(view->getItemShadow()->getOpacity(), 255);
    EXPECT_LT(spot(1)->getOpacity(), 255);  // still fading out under the new picture
}

// A main thumb that is closed (150) or already selected (254) takes no tap.
class FlowerDecoIgnoredThumbTest : public FlowerDecoChoiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlowerDecoIgnoredThumbTest, TapChangesNothingAndLocksNothing) {
    const int k = GetParam();
    startReady();
    const int opacity = mainThumb(k)->getOpacity();
    ASSERT_NE(opacity, 255);
    tapNode(mainThumb(k));
    EXPECT_EQ(countEffect("NewTapSFX.mp3"), 0u);
    EXPECT_EQ(view->currentCategory, 1);
    EXPECT_EQ(mainThumb(k)->getOpacity(), opacity);
    EXPECT_FALSE(view->isInputLocked());
    tapNode(subThumb(1));
    EXPECT_TRUE(chosen(1));
}

INSTANTIATE_TEST_SUITE_P(ClosedAndSelected, FlowerDecoIgnoredThumbTest, ::testing::Values(2, 1),
                         [](const auto& info) { return info.param == 2 ? "Closed150" : "Selected254"; });

// Only an end point less than 10 units from where the touch began is a tap.
struct DragCase {
    const char* name;
    std::vector<engine::Vec2> path;  // relative to sub-thumb 2's centre
    bool chooses;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class FlowerDecoDragTest : public FlowerDecoChoiceTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(FlowerDecoDragTest, OnlyATapChoosesAnItem) {
    const DragCase& c = GetParam();
    startReady();
    const engine::Vec2 at = centreOf(subThumb(2));
    std::vector<engine::Vec2> path;
    for (engine::Vec2 p : c.path) path.push_back(at + p);
    drag(path);
    EXPECT_EQ(chosen(2), c.chooses);
    EXPECT_EQ(countEffect("TapSFX_1.mp3") + countEffect("TapSFX_2.mp3"), c.chooses ? 1u : 0u);
    advance(1.0);
    EXPECT_EQ(spot(1)->getTextureName(), itemPicture(1, c.chooses ? 2 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, FlowerDecoDragTest,
    ::testing::Values(DragCase{"EndsNineAway", {{0, 0}, {9, 0}}, true},
                      DragCase{"EndsTenAway", {{0, 0}, {10, 0}}, false},
                      DragCase{"EndsTenBelow", {{0, 0}, {0, -10}}, false},
                      DragCase{"EndsOnTheNextThumb", {{0, 0}, {-70, 0}, {-140, 0}}, false},
                      DragCase{"WandersAndComesBack", {{0, 0}, {-30, 0}, {-60, 0}, {-30, 0}, {0, 0}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowerDecoChoiceTest, TouchesWaitForEachLockToEnd) {
    start();
    // The entrance: the row takes taps once its first glide has ended.
    advance(kRowReady - kMargin);
    tapNode(subThumb(1));
    EXPECT_FALSE(chosen(1)) << "during the entrance";
    advance(2 * kMargin);
    tapNode(subThumb(1));
    ASSERT_TRUE(chosen(1));

    // 1.0 s after an item, for the row and for the category that it opened.
    advance(1.0 - 2 * kMargin);
    tapNode(subThumb(2));
    tapNode(mainThumb(2));
    EXPECT_FALSE(chosen(2)) << "right after an item";
    EXPECT_EQ(view->currentCategory, 1);
    advance(2 * kMargin);
    tapNode(mainThumb(2));
    ASSERT_EQ(view->currentCategory, 2);

    // 1.05 s after a category: the new row glides in.
    advance(1.05 - 2 * kMargin);
    tapNode(subThumb(3));
    EXPECT_FALSE(chosen(3)) << "while the row glides in";
    advance(2 * kMargin);
    tapNode(subThumb(3));
    EXPECT_TRUE(chosen(3));
}

TEST_F(FlowerDecoChoiceTest, InvariantsNameTheButtonThatBreaksThePanelsRules) {
    struct Case {
        const char* what;
        std::function<void(FlowerDecoView&)> breakIt;
        const char* named;
    };
    const Case cases[] = {
        {"a category opened out of turn", [](FlowerDecoView& v) { v.mainThumbs[3]->setOpacity(kReadyOpacity); },
         "main thumb 3"},
        {"two items chosen",
         [](FlowerDecoView& v) {
             v.subThumbs[2]->setOpacity(kMarkedOpacity);
             v.subThumbs[4]->setOpacity(kMarkedOpacity);
         },
         "two sub-thumbs are chosen at once"},
        {"an item half shown", [](FlowerDecoView& v) { v.subThumbs[5]->setOpacity(100); },
         "sub-thumb 5 has opacity 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startReady();
        EXPECT_EQ(view->checkInvariants(), "");
        c.breakIt(*view);
        EXPECT_THAT(view->checkInvariants(), ::testing::HasSubstr(c.named));
    }
}

}  // namespace
}  // namespace flowertest
