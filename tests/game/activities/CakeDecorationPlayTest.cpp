// The cake decoration played through touches: the entrance and the row,
// the five categories in any order, the flights, the locks, completion on
// the fifth category used, the done button and the eating it starts.
#include <filesystem>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/storage/UserDefault.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "tests/game/activities/CakeFixture.h"

namespace caketest {
namespace {

using namespace cake;

bool levelStored() { return engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_10"); }

TEST_F(CakeTest, TheEntranceLocksNothingUntilTheRowFillsWithFiveCakes) {
    start();
    EXPECT_EQ(WhichLevel, kLevel);
    EXPECT_FALSE(view->isInputLocked());
    EXPECT_EQ(view->bottomPanel->getPosition(), Vec2(320, -928 - GameLayerPositionY));
    EXPECT_EQ(view->mainThumbs[3]->getScaleY(), 0);
    advance(1.45);
    EXPECT_FALSE(view->isInputLocked()) << "nothing locks before the row fills";
    advance(0.1);
    EXPECT_TRUE(view->isInputLocked());
    EXPECT_EQ(view->bottomPanel->getPosition(), Vec2(320, 72 - GameLayerPositionY));
    EXPECT_EQ(view->getItemCount(), kCakes);
    for (int k = 1; k <= kItems; ++k) EXPECT_EQ(view->subThumbs[k]->isVisible(), k <= kCakes) << "thumb " << k;
    EXPECT_EQ(view->subThumbs[1]->getOpacity(), kMarkedOpacity) << "cake 1 is on show";
    EXPECT_EQ(view->subThumbs[2]->getOpacity(), 255);
    EXPECT_EQ(view->subThumbs[3]->getTextureName(), "CakeD_SubThumb_1_3.png");
    advance(1.0);
    EXPECT_FALSE(view->isInputLocked());
    EXPECT_TRUE(view->subThumbScroll->isTouchEnabled());
    EXPECT_EQ(view->subThumbScroll->getContentOffset(), Vec2(0, 0));
    for (int k = 1; k <= kCategories; ++k) EXPECT_EQ(view->mainThumbs[k]->getScaleY(), 1);
    EXPECT_EQ(view->mainThumbs[1]->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(view->mainThumbs[2]->getPositionX(), 215);
    EXPECT_EQ(countEffect("Tool Entry & Exit 1.mp3"), 6u) << "the panel and each of the five buttons";
    EXPECT_EQ(view->checkInvariants(), "");
}

// The row of each category: its width, where it starts its glide, how many
// thumbs show; cake 1's mark belongs to the first fill only.
TEST_F(CakeTest, EachCategoryFillsTheRowWithItsWidthAndThumbs) {
    startReady();
    struct Case {
        int category;
        float width;  // plus GameLayerPositionX
        int shown;
    };
    for (const Case c : {Case{2, 1650, 10}, Case{5, 1650, 10}, Case{1, 930, 5}, Case{3, 1650, 10}}) {
        SCOPED_TRACE(c.category);
        touchBegan(centreOf(view->mainThumbs[c.category]));
        const float width = c.width - GameLayerPositionX;
        EXPECT_EQ(view->subThumbScroll->getContentSize().width, width);
        // The far end first; the glide home has started within the frame.
        EXPECT_NEAR(view->subThumbScroll->getContentOffset().x, -(width - 900), 13);
        touchEnded(centreOf(view->mainThumbs[c.category]));
        EXPECT_FALSE(view->subThumbScroll->isTouchEnabled());
        EXPECT_EQ(countEffect("NewTapSFX.mp3"), 1u);
        settle();
        EXPECT_EQ(view->subThumbScroll->getContentOffset(), Vec2(0, 0));
        EXPECT_EQ(view->getItemCount(), c.shown);
        for (int k = 1; k <= kItems; ++k) {
            EXPECT_EQ(view->subThumbs[k]->isVisible(), k <= c.shown);
            if (k <= c.shown) {
                EXPECT_EQ(view->subThumbs[k]->getOpacity(), 255) << "nothing marked on a refill";
            }
        }
        EXPECT_EQ(view->mainThumbs[c.category]->getOpacity(), kMarkedOpacity);
        audio().clear();
    }
}

// A drag of 10 or more chooses nothing; a finger that moves less taps.
TEST_F(CakeTest, ADragOfTenOrMoreChoosesNothing) {
    startReady();
    chooseCategory(kDecorationCategory);
    for (const auto& [distance, chosen] : {std::pair{10.0f, false}, std::pair{9.9f, true}}) {
        SCOPED_TRACE(distance);
        const Vec2 at = centreOf(view->subThumbs[2]);
        touchBegan(at);
        touchMoved(at + Vec2(0, distance));
        touchEnded(at + Vec2(0, distance));
        settle();
        EXPECT_EQ(view->categoryUsed(kDecorationCategory), chosen);
        EXPECT_EQ(view->decoration->isVisible(), chosen);
    }
}

// Only a chosen item counts its category: picking the buttons does not.
TEST_F(CakeTest, CategoriesCountOnlyWhenAnItemIsChosen) {
    startReady();
    tapNode(view->subThumbs[1]);  // cake 1, marked at the first fill: not tappable
    settle();
    for (int k = 2; k <= kCategories; ++k) chooseCategory(k);
    chooseCategory(1);
    for (int k = 1; k <= kCategories; ++k) EXPECT_FALSE(view->categoryUsed(k)) << k;
    EXPECT_EQ(view->subThumbs[1]->getOpacity(), 255) << "a refill marks nothing";
    chooseItem(4);
    EXPECT_TRUE(view->categoryUsed(kCakeCategory));
    EXPECT_EQ(view->getCakeNumber(), 4);
    EXPECT_EQ(view->cake->getTextureName(), "CakeD_UseCake_4.png");
    EXPECT_FALSE(view->categoryUsed(kColourCategory));
}

// Each choice locks for its own time: still locked a frame before, free at it.
TEST_F(CakeTest, EachChoiceLocksForItsTime) {
    startReady();
    struct Case {
        int category;
        double lock;
    };
    for (const Case c : {Case{kColourCategory, 0.5}, Case{kDecorationCategory, 0.6}, Case{kToppingCategory, 0.6},
                         Case{kPlateCategory, 0.8}, Case{kCakeCategory, 0.8}}) {
        SCOPED_TRACE(c.category);
        chooseCategory(c.category);
        tapNode(view->subThumbs[3]);  // the lock starts with the ended event
        advance(c.lock - 2 * kFrame);
        EXPECT_TRUE(view->isInputLocked());
        advance(3 * kFrame);
        EXPECT_FALSE(view->isInputLocked());
        settle();
    }
}

TEST_F(CakeTest, ANewCakeClearsColourDecorationToppingAndPaintButKeepsThePlate) {
    startReady();
    choose(kColourCategory, 3);
    choose(kDecorationCategory, 4);
    choose(kToppingCategory, 5);
    choose(kPlateCategory, 6);
    ASSERT_EQ(view->getPaintLayerIndex(), 1);
    ASSERT_TRUE(view->cakeColor->isVisible());
    ASSERT_EQ(view->topping->getOpacity(), 255);
    EXPECT_FALSE(view->finished) << "four categories";

    choose(kCakeCategory, 2);
    EXPECT_EQ(view->cake->getTextureName(), "CakeD_UseCake_2.png");
    EXPECT_FALSE(view->cakeColor->isVisible());
    EXPECT_FALSE(view->decoration->isVisible());
    EXPECT_EQ(view->topping->getOpacity(), 0);
    EXPECT_EQ(view->getPaintLayerIndex(), 0);
    EXPECT_EQ(view->plate->getTextureName(), "CakeD_CakePlat_6.png");
    EXPECT_EQ(view->plateShadow->getPosition(), kShadowOffsets[5]);
    for (int k = 1; k <= kCategories; ++k) EXPECT_TRUE(view->categoryUsed(k)) << "still counted: " << k;
    EXPECT_TRUE(view->finished) << "the cake was the fifth category";
    EXPECT_EQ(view->checkInvariants(), "");
}

// The level completes on the first use of the fifth category, whichever it
// is (the colour need not be painted), 0.7 s later, with the done button.
TEST_F(CakeTest, TheFifthCategoryUsedCompletesTheLevel) {
    for (int last = 1; last <= kCategories; ++last) {
        SCOPED_TRACE(last);
        engine::UserDefault::getInstance()->setBoolForKey("LevelComplate_10", false);
        startReady();
        for (int k = 1; k <= kCategories; ++k)
            if (k != last) choose(k, 2);
        EXPECT_FALSE(view->finished) << "four categories used";
        if (view->currentCategory != last) chooseCategory(last);
        tapNode(view->subThumbs[3]);
        EXPECT_TRUE(view->finished);
        advance(kCompletionDelay - 2 * kFrame);
        EXPECT_FALSE(levelStored());
        EXPECT_FALSE(view->doneButton->isVisible());
        advance(3 * kFrame);
        EXPECT_TRUE(levelStored());
        EXPECT_TRUE(view->settingPanel->isOpen());
        EXPECT_TRUE(view->doneButton->isVisible());
        EXPECT_EQ(view->doneButton->getOpacity(), 255);
        EXPECT_EQ(countViewDone, last);
        choose(kDecorationCategory, 7);  // decorating goes on, completing nothing more
        EXPECT_EQ(countViewDone, last);
    }
}

TEST_F(CakeTest, TheToppingFliesFromTheFingerAndSettles) {
    startReady();
    chooseCategory(kToppingCategory);
    const Vec2 finger = centreOf(view->subThumbs[5]);
    const Vec2 rowPoint = view->subThumbScroll->convertToNodeSpace(finger);
    tapNode(view->subThumbs[5]);
    engine::Sprite* copy = nullptr;
    for (engine::Node* child : view->contentLayer->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
            sprite && sprite != view->topping && sprite->getTextureName() == "CakeD_CakeTopping_5.png")
            copy = sprite;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLocalZOrder(), 15);
    EXPECT_NEAR(copy->getPositionX(), rowPoint.x - 120, 10) << "it started beside the finger";
    advance(kFlySeconds - 2 * kFrame);
    EXPECT_EQ(view->topping->getOpacity(), 0);
    advance(2 * kFrame);
    EXPECT_EQ(view->topping->getTextureName(), "CakeD_CakeTopping_5.png");
    EXPECT_EQ(view->topping->getOpacity(), 255);
    EXPECT_GT(view->topping->getPositionY(), kTopping.y + 40) << "it drops in from above";
    advance(kToppingSettle + kFrame);
    EXPECT_EQ(view->topping->getPosition(), kTopping);
    for (engine::Node* child : view->contentLayer->getChildren()) EXPECT_NE(child, copy) << "the copy has gone";
}

TEST_F(CakeTest, ThePlateFliesToItsMiddleAndBringsItsShadowPlace) {
    startReady();
    chooseCategory(kPlateCategory);
    tapNode(view->subThumbs[4]);
    advance(kFlySeconds + kFrame);
    EXPECT_EQ(view->plate->getTextureName(), "CakeD_CakePlat_4.png");
    EXPECT_EQ(view->plateShadow->getPosition(), Vec2(267, 103));
    EXPECT_EQ(view->toolCompleteParticle->getPosition(), kPlate + Vec2(0, 150));
}

TEST_F(CakeTest, TheDecorationShrinksAndFadesIn) {
    startReady();
    chooseCategory(kDecorationCategory);
    tapNode(view->subThumbs[6]);
    EXPECT_EQ(view->decoration->getTextureName(), "CakeD_CakeDecoration_6.png");
    EXPECT_TRUE(view->decoration->isVisible());
    EXPECT_LT(view->decoration->getOpacity(), 30);
    EXPECT_GT(view->decoration->getScale(), 1.9f);
    advance(kDecorationArrive);
    EXPECT_EQ(view->decoration->getOpacity(), 255);
    EXPECT_EQ(view->decoration->getScale(), 1);
}

// The done button takes one tap; the panels leave and the eating starts a
// second later, locked for two more.
TEST_F(CakeTest, TheDoneButtonTakesOneTapAndStartsTheEating) {
    startReady();
    tapNode(view->doneButton);  // hidden before completion
    useAllEndingWith(kPlateCategory);
    advance(kCompletionDelay);
    ASSERT_TRUE(view->doneButton->isVisible());
    audio().clear();

    tapNode(view->doneButton);
    EXPECT_EQ(view->doneButton->getOpacity(), kMarkedOpacity);
    advance(0.3);
    tapNode(view->doneButton);  // during its press
    EXPECT_EQ(countEffect("TapSFX_1.mp3") + countEffect("TapSFX_2.mp3"), 1u);
    for (int k = 1; k <= kCategories; ++k) EXPECT_EQ(view->mainThumbs[k]->getOpacity(), 150);
    for (int k = 1; k <= view->getItemCount(); ++k) EXPECT_EQ(view->subThumbs[k]->getOpacity(), 150);
    EXPECT_FALSE(view->subThumbScroll->isTouchEnabled());
    advance(0.3);  // 0.67 s after the tap
    EXPECT_FALSE(view->doneButton->isVisible());
    EXPECT_FALSE(view->isEating());
    advance(0.4);  // 1.07 s
    EXPECT_TRUE(view->isEating());
    EXPECT_TRUE(view->tapHint->isVisible());
    EXPECT_FALSE(view->bottomPanel->isVisible());
    EXPECT_EQ(countEffect("TapToEat.mp3"), 1u);
    for (int k = 1; k <= kCategories; ++k) EXPECT_EQ(view->mainThumbs[k]->getScale(), 0);
    advance(kEatLock - 0.15);
    EXPECT_TRUE(view->isInputLocked());
    advance(0.1);
    EXPECT_FALSE(view->isInputLocked());
    EXPECT_EQ(view->checkInvariants(), "");
}

TEST_F(CakeTest, ThePilotPlaysTheLevelAndEats) {
    start();
    DirectorDriver driver;
    CakeDecorationPilot pilot(driver);
    const ActivityPilot::Result result = pilot.playToTheEnd();
    EXPECT_TRUE(result.ok) << result.failure;
    EXPECT_TRUE(levelStored());
    EXPECT_TRUE(view->isEating());
    EXPECT_FALSE(view->tapHint->isVisible()) << "bitten";
    EXPECT_EQ(countEffect("eatSound.mp3"), size_t(CakeDecorationPilot::kBites));
    EXPECT_GE(view->getPaintLayerIndex(), 2) << "two colours, the second over painting";
    EXPECT_TRUE(std::filesystem::is_regular_file(savedPath()));
    EXPECT_EQ(view->checkInvariants(), "");
}

struct CakeTabletTest : CakeTest {
    pmtest::Device device() const override { return pmtest::kTablet; }
};

// On a tablet the five cakes are narrower than the window: the row starts
// past its end (an offset of GameLayerPositionX - 30, taken as given),
// glides home, and a drag leaves it at 0.
TEST_F(CakeTabletTest, TheShortCakeRowStartsPastItsEndAndDragsSettleAtZero) {
    start();
    advance(1.55);
    ASSERT_GT(GameLayerPositionX, 30);
    // Past the end, gliding home at (GameLayerPositionX - 30) per second.
    EXPECT_NEAR(view->subThumbScroll->getContentOffset().x, GameLayerPositionX - 30, 3);
    advance(1.0);
    EXPECT_EQ(view->subThumbScroll->getContentOffset(), Vec2(0, 0));
    for (const float shift : {-120.0f, 120.0f}) {
        const Vec2 from = centreOf(view->subThumbs[3]);
        drag({from, from + Vec2(shift / 2, 0), from + Vec2(shift, 0)});
        EXPECT_EQ(view->subThumbScroll->getContentOffset(), Vec2(0, 0)) << shift;
    }
    chooseItem(5);
    EXPECT_EQ(view->getCakeNumber(), 5);
}

}  // namespace
}  // namespace caketest
