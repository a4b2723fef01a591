// The boy dress-up played as a child plays it: the entrance, choices that
// fly onto the boy, removal, what is written to BoyDressupStore,
// completion before the last copy lands, and taps against drags.
#include <gmock/gmock.h>

#include "engine/storage/UserDefault.h"
#include "game/activities/dressed/DressedBoy.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "tests/game/activities/BoyDressUpFixture.h"

namespace boydressuptest {
namespace {

TEST_F(BoyDressUpTest, TheBoyWalksInBlinksAndInputOpensAtThreeAndAHalfSeconds) {
    start();
    EXPECT_EQ(WhichLevel, 11);
    engine::Sprite* boy = view->getBoy();
    EXPECT_EQ(boy->getPosition(), engine::Vec2(1397, 276));
    engine::Node* blink = find("boyEyeBlink");
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->isVisible());
    advance(0.2);
    EXPECT_FALSE(blink->isVisible());
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(view->boyItem(k)->getTextureName(), usePicture(k, 1));
        EXPECT_EQ(view->boyItem(k)->isVisible(), k != 4 && k != 6) << k;
    }
    EXPECT_EQ(view->mainThumbs[1]->getTextureName(), "BoyDP_MainThumb_1_Selected.png");

    advance(3.25);
    EXPECT_EQ(boy->getPosition(), engine::Vec2(397, 276));
    EXPECT_TRUE(view->isInputLocked());
    tapNode(view->subThumbs[8]);
    EXPECT_EQ(view->chosenItem(1), 0);
    advance(0.1);
    EXPECT_FALSE(view->isInputLocked());
    tapNode(view->mainThumbs[3]);
    EXPECT_EQ(view->currentCategory, 3);
    EXPECT_EQ(view->mainThumbs[3]->getTextureName(), "BoyDP_MainThumb_3_Selected.png");
    EXPECT_EQ(view->mainThumbs[1]->getTextureName(), "BoyDP_MainThumb_1.png");
}

// Item 1 is the default picture of categories 1, 2, 3 and 5: the boy looks
// the same, but the copy still flies, the category counts and the store
// takes it.
TEST_F(BoyDressUpTest, ItemOneOfADefaultCategoryFliesCountsAndIsStored) {
    for (int k : {1, 2, 3, 5}) {
        SCOPED_TRACE(k);
        startReady();
        if (k != 1) chooseCategory(k);
        showListTop();
        tapNode(view->subThumbs[1]);
        EXPECT_EQ(copiesShowing(usePicture(k, 1)), 1);
        EXPECT_EQ(view->boyItem(k)->getTextureName(), usePicture(k, 1));
        EXPECT_TRUE(view->boyItem(k)->isVisible());
        EXPECT_TRUE(view->categoryUsed(k));
        EXPECT_EQ(stored(k), 1);
        advance(0.35);
        EXPECT_EQ(copiesShowing(usePicture(k, 1)), 0);  // landed and gone
        EXPECT_EQ(view->boyItem(k)->getTextureName(), usePicture(k, 1));
    }
}

TEST_F(BoyDressUpTest, AChosenItemFliesFromThePanelAndLandsOnItsCategory) {
    const engine::Vec2 kLandings[] = {{400, 987}, {397, 727}, {396, 417}, {397, 727}, {391, 147}, {400, 730}};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        startReady();
        if (k != 1) chooseCategory(k);
        const engine::Vec2 finger = centreOf(view->subThumbs[7]);
        tapNode(view->subThumbs[7]);
        engine::Sprite* copy = nullptr;
        for (engine::Node* child : view->contentLayer->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getTextureName() == usePicture(k, 7)) copy = s;
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getLocalZOrder(), 20);
        // It starts at the panel's x and the finger's height (the list's
        // space lies 200 below the content layer's at the panel's foot) and
        // has flown one frame of its 0.3 s.
        const engine::Vec2 landing = kLandings[k - 1];
        const engine::Vec2 from{frame::fromLeft(55), view->contentLayer->convertToNodeSpace(finger).y};
        EXPECT_LE(copy->getPosition().distance(from), from.distance(landing) / 18 + 1);
        EXPECT_LT(copy->getScale(), 0.55f);
        EXPECT_EQ(stored(k), 7);

        advance(0.35);
        EXPECT_EQ(find("toolCompleteParticle")->getPosition(), landing);
        const bool hairSparkle = k == 2 || k == 3 || k == 4;
        EXPECT_EQ(find("hairCompleteParticle")->getPosition() == landing, hairSparkle);
        engine::Sprite* worn = view->boyItem(k);
        EXPECT_TRUE(worn->isVisible());
        EXPECT_EQ(worn->getTextureName(), usePicture(k, 7));
        if (k == 6) {
            EXPECT_LT(worn->getScaleY(), 1.0f);  // unrolling from its top edge
            advance(0.5);
            EXPECT_EQ(worn->getScaleY(), 1.0f);
        }
    }
}

TEST_F(BoyDressUpTest, RemovalRestoresTheDefaultAndEmptiesTheStoreEntry) {
    for (int k : {2, 4}) {
        SCOPED_TRACE(k);
        startReady();
        chooseCategory(k);
        chooseItem(8);
        audio().clear();
        const engine::Vec2 sparkle = find("toolCompleteParticle")->getPosition();
        tapNode(view->subThumbs[8]);
        EXPECT_EQ(view->chosenItem(k), 0);
        EXPECT_EQ(stored(k), 0);
        EXPECT_EQ(view->boyItem(k)->getTextureName(), usePicture(k, 1));
        EXPECT_EQ(view->boyItem(k)->isVisible(), k != 4);
        EXPECT_EQ(effectsPlayed().size(), 1u);  // the tap sound only
        EXPECT_FALSE(view->isInputLocked());
        advance(0.5);
        EXPECT_EQ(find("toolCompleteParticle")->getPosition(), sparkle);
        EXPECT_EQ(copiesShowing(usePicture(k, 8)), 0);
    }
}

// What the boy wears when the dress-up ends is what the photo shoot's boy,
// dressed from the store, wears: picture by picture, hidden or shown.
TEST_F(BoyDressUpTest, ThePhotoShootsBoyWearsWhatTheDressUpShowedAtItsEnd) {
    struct Step {
        int category, item;
    };
    struct Case {
        const char* what;
        std::vector<Step> taps;  // a tap on the worn item takes it off
    };
    const Case cases[] = {
        {"a shirt taken off", {{2, 8}, {2, 8}}},
        {"a jacket taken off", {{4, 7}, {4, 7}}},
        {"a scarf taken off, another put on and taken off", {{6, 9}, {6, 9}, {6, 10}, {6, 10}}},
        {"one taken off, one kept", {{1, 6}, {3, 9}, {1, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoyDressupStore = {};
        startReady();
        for (const Step& s : c.taps) choose(s.category, s.item);
        engine::Sprite* photoBoy = engine::Sprite::create("BoyDP_Boy.png");
        ASSERT_NE(photoBoy, nullptr);
        photoBoy->setVisible(false);
        view->addChild(photoBoy);  // kept alive by the scene, out of sight
        const dressed::DressedBoy photo = dressed::dressBoy(photoBoy, dressed::BoyOutfit::Stored);
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(photo.items[k]->isVisible(), view->boyItem(k)->isVisible());
            if (view->boyItem(k)->isVisible()) {
                EXPECT_EQ(photo.items[k]->getTextureName(), view->boyItem(k)->getTextureName());
            }
        }
    }
}

// Six categories: the fifth leaves the level open; the sixth completes it
// at once, while its copy is still flying; later choices complete nothing.
TEST_F(BoyDressUpTest, TheSixthCategoryCompletesTheLevelBeforeItsItemLands) {
    startReady();
    for (int k = 1; k <= 5; ++k) {
        choose(k, 9);
        tapNode(view->subThumbs[9]);  // removed again: the category stays used
    }
    EXPECT_EQ(countViewDone, 0);
    chooseCategory(6);
    tapNode(view->subThumbs[10]);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_11"));
    EXPECT_TRUE(view->settingPanel->isOpen());
    EXPECT_EQ(copiesShowing(usePicture(6, 10)), 1);
    EXPECT_FALSE(view->boyItem(6)->isVisible());  // not landed yet

    advance(kAfterChoice);
    EXPECT_TRUE(view->boyItem(6)->isVisible());
    for (int k = 1; k <= 6; ++k) choose(k, 6);
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    EXPECT_EQ(view->checkInvariants(), "");
}

TEST_F(BoyDressUpTest, ATouchThatMovesTenUnitsChoosesNothing) {
    for (float moved : {9.0f, 10.0f}) {
        SCOPED_TRACE(moved);
        BoyDressupStore = {};
        startReady();
        const engine::Vec2 at = centreOf(view->subThumbs[8]);
        touchBegan(at);
        touchMoved(at + engine::Vec2{moved, 0});
        touchEnded(at + engine::Vec2{moved, 0});
        EXPECT_EQ(view->chosenItem(1), moved < 10 ? 8 : 0);
        EXPECT_EQ(stored(1), moved < 10 ? 8 : 0);
    }
}

TEST_F(BoyDressUpTest, ThePilotPlaysTheLevelThroughTouches) {
    start();
    DirectorDriver driver;
    BoyDressUpPilot pilot(driver);
    const auto r = pilot.playToTheEnd();
    ASSERT_TRUE(r.ok) << r.failure;
    for (const auto& choice : BoyDressUpPilot::kPlan) EXPECT_EQ(stored(choice.category), choice.item);
    EXPECT_EQ(view->checkInvariants(), "");
}

}  // namespace
}  // namespace boydressuptest
