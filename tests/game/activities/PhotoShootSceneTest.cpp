// The photo shoot before the camera: the girl and the boy dressed from the
// carry-over state, the entrance, and the rules of the background row
// (background 1 starts selected, the camera waits for a choice, only
// taps on an open thumb choose).
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "tests/game/activities/PhotoShootFixture.h"

namespace photoshoottest {
namespace {

// One row of carry-over state and what the trace calls it. The arrays count from 0 while the
// shared state counts from 1, so slot k of the state comes from index k - 1 here. A 0 means
// nothing was chosen in that slot.
struct Carried {
    const char* what;
    int hair, hairColour;
    std::array<int, 6> makeup;  // MaintainMKToDP 1..5 (the sixth unused)
    std::array<int, 6> outfit;  // MaintainDPToPhoto 1..6
    std::array<int, 6> boy;     // BoyDressupStore 1..6
};

// The rows go from nothing chosen, through a mix, to nearly everything. In the second row outfit
// slot 3 holds 6 and slots 1 and 2 are empty; the third fills slots 1 and 2 and leaves 3 empty.
// Entries left out of a list are 0.
const Carried kCarried[] = {
    {"nothing carried over", 0, 1, {}, {}, {}},
    {"a dress, make-up 3 and 4, the boy's jacket and tie",
     3,
     5,
     {4, 0, 2, 6, 0},
     {0, 0, 6, 0, 2, 0},
     {0, 8, 0, 6, 0, 0}},
    {"top and bottom, every make-up, the whole boy", 7, 7, {1, 2, 3, 4, 5}, {9, 10, 0, 1, 4, 8}, {2, 3, 4, 5, 6, 7}},
};

// Builds the expected texture name from slot and item: "DP_UseItems_" with 3 and 6 gives
// "DP_UseItems_3_6.png".
std::string picture(const char* stem, int a, int b) {
    return std::string(stem) + std::to_string(a) + "_" + std::to_string(b) + ".png";
}

TEST_F(PhotoShootTest, TheGirlAndTheBoyWearWhatTheEarlierActivitiesLeft) {
    for (const Carried& c : kCarried) {
        SCOPED_TRACE(c.what);
        // All rows run in one test, so each starts from reset state, and that state must be filled
        // in before start() builds the view.
        resetSharedState();
        storeHair = c.hair;
        storeHairColor = c.hairColour;
        for (int k = 1; k <= 6; ++k) {
            if (k <= 5) MaintainMKToDP[size_t(k)] = c.makeup[size_t(k - 1)];
            MaintainDPToPhoto[size_t(k)] = c.outfit[size_t(k - 1)];
            BoyDressupStore[size_t(k)] = c.boy[size_t(k - 1)];
        }
        start();
        const dressed::DressedGirl& girl = view->girlLayers();
        EXPECT_EQ(view->getGirl()->getTextureName(), "DP_Body.png");
        EXPECT_EQ(girl.hair->getTextureName(),
                  c.hair ? picture("DP_MainTainHair_", c.hair, c.hairColour) : std::string("DP_MainTainHair_7_1.png"));
        for (int d = 1; d <= 5; ++d) {
            const int chosen = c.makeup[size_t(d - 1)];
            EXPECT_EQ(girl.makeupItems[d]->getTextureName(), picture("DP_MaintainItem_", d, chosen ? chosen : 1)) << d;
            // An empty make-up slot still carries item 1's picture, but only slots 3 and 4 hide
            // it. In the second row slot 2 is 0 and shows DP_MaintainItem_2_1.png.
            EXPECT_EQ(girl.makeupItems[d]->isVisible(), chosen != 0 || (d != 3 && d != 4)) << d;
        }
        for (int k = 1; k <= 6; ++k) {
            const int worn = c.outfit[size_t(k - 1)];
            EXPECT_EQ(girl.useItems[k]->getTextureName(), picture("DP_UseItems_", k, worn ? worn : 1)) << k;
            EXPECT_EQ(girl.useItems[k]->isVisible(), worn != 0) << k;
            const int boyItem = c.boy[size_t(k - 1)];
            engine::Sprite* item = view->boyLayers().items[k];
            EXPECT_EQ(item->getTextureName(), picture("BoyDP_UseItems_", k, boyItem ? boyItem : 1)) << k;
            // The boy's slots 1, 2, 3 and 5 fall back to a visible item 1; 4 and 6 are hidden when
            // empty. In the second row slot 4 shows item 6 and slot 6 is hidden.
            EXPECT_EQ(item->isVisible(), boyItem != 0 || (k != 4 && k != 6)) << k;
        }
        // Any item in outfit slots 1 to 3 replaces the default dress; slots 4 to 6 have no say.
        // The second row's 6 in slot 3 is enough to hide it.
        EXPECT_EQ(girl.defaultDress->isVisible(), c.outfit[0] == 0 && c.outfit[1] == 0 && c.outfit[2] == 0);
    }
}

TEST_F(PhotoShootTest, BothWalkInAndTheBackgroundsButtonOpensWhenThePanelIsUp) {
    start();
    EXPECT_EQ(WhichLevel, 12);
    // Both start 1500 points away from their places, on opposite sides: 1876 - 1500 = 376 for the
    // boy, -1246 + 1500 = 254 for the girl.
    EXPECT_EQ(view->getBoy()->getPosition(), Vec2(1876, 350));
    EXPECT_EQ(view->getGirl()->getPosition(), Vec2(-1246, 351));
    EXPECT_EQ(effectsPlayed().front(), "NewExtrySFX.mp3");
    advance(0.85);
    EXPECT_EQ(view->getBoy()->getPosition(), Vec2(376, 350));
    EXPECT_EQ(view->getGirl()->getPosition(), Vec2(254, 351));
    EXPECT_EQ(countEffect("Panel Entry.mp3"), 1u);
    EXPECT_LT(listButton()->getOpacity(), 255);

    // Brings the clock to kReady in total, 1.55 s after the start.
    advance(kReady - 0.85);
    EXPECT_FALSE(view->isInputLocked());
    EXPECT_EQ(listButton()->getOpacity(), 255);
    EXPECT_EQ(camera()->getOpacity(), 150);
    EXPECT_EQ(view->bottomPanel->getPosition(), Vec2(320, 72 - GameLayerPositionY));
    EXPECT_EQ(listButton()->getPosition(), Vec2(119, 164 - GameLayerPositionY));
    EXPECT_EQ(camera()->getPosition(), Vec2(535, 164 - GameLayerPositionY));
    EXPECT_TRUE(view->getTapHint()->isVisible());
    EXPECT_EQ(view->getTapHint()->getPosition(), listButton()->getPosition() + Vec2(30, -30));
    for (engine::Sprite* thumb : view->subThumbs) EXPECT_EQ(thumb->getOpacity(), 0);
}

// The camera is closed (150) until the first background has come in.
TEST_F(PhotoShootTest, TheCameraWaitsForTheFirstBackground) {
    startReady();
    tapNode(camera());
    EXPECT_FALSE(view->isPhotoMode());
    openList();
    // openList() has waited out its lock, so this tap is refused for want of a chosen background.
    tapNode(camera());
    EXPECT_FALSE(view->isPhotoMode());
    EXPECT_EQ(camera()->getOpacity(), 150);
    EXPECT_EQ(countEffect("CameraClick.mp3"), 0u);

    // Tapped directly because chooseBackground() would wait 1.05 s, past the moment the camera
    // opens. The checks fall at about 0.2 s and 0.35 s, either side of 0.3 s.
    tapNode(view->subThumbs[4]);
    advance(0.2);
    EXPECT_EQ(camera()->getOpacity(), 150) << "opens once the new background has faded in";
    advance(0.15);
    EXPECT_EQ(camera()->getOpacity(), 255);
    EXPECT_EQ(view->getTapHint()->getPosition(), camera()->getPosition() + Vec2(30, -30));
    EXPECT_TRUE(view->getTapHint()->isVisible());
}

TEST_F(PhotoShootTest, OpeningTheListSelectsBackgroundOneAndGlidesTheRowHome) {
    startReady();
    engine::ScrollView* row = view->subThumbScroll;
    tapNode(listButton());
    EXPECT_EQ(listButton()->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(listButton()->getTextureName(), "PhotoShoot_MainThumb_Selected_1.png");
    EXPECT_FALSE(view->getTapHint()->isVisible());
    EXPECT_NEAR(row->getContentOffset().x, -(row->getContentSize().width - 900), 10) << "from its far end";
    EXPECT_FALSE(row->isTouchEnabled());
    EXPECT_EQ(view->subThumbs[1]->getOpacity(), kMarkedOpacity);
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(view->subThumbs[n]->getOpacity(), 255) << n;

    // Stops just short of the end of the 2.0 s lock; the further 0.1 s below passes it.
    advance(1.95);
    EXPECT_TRUE(view->isInputLocked());
    tapNode(view->subThumbs[3]);  // still locked: nothing
    EXPECT_EQ(view->chosenBackground(), 0);
    advance(0.1);
    EXPECT_EQ(row->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(row->isTouchEnabled());

    // Background 1 is on show and cannot be chosen again.
    tapNode(view->subThumbs[1]);
    // Longer than the 0.3 s a choice needs to open the camera, so an opacity still at 150 shows
    // that no choice was made.
    advance(0.5);
    // Still 0 although background 1 is on show: the starting background does not count as a
    // choice.
    EXPECT_EQ(view->chosenBackground(), 0);
    EXPECT_EQ(camera()->getOpacity(), 150);
    EXPECT_EQ(countEffect("particle 2.mp3"), 0u);
}

TEST_F(PhotoShootTest, ATapOnABackgroundFadesItInAndMarksItsThumb) {
    startReady();
    openList();
    // The incoming sprite exists only during the fade, so the test looks for it straight after the
    // tap, without chooseBackground()'s wait.
    tapNode(view->subThumbs[6]);
    EXPECT_EQ(view->chosenBackground(), 6);
    EXPECT_EQ(countEffect("particle 2.mp3"), 1u);
    engine::Sprite* incoming = find<engine::Sprite>("incomingBackground");
    ASSERT_NE(incoming, nullptr);
    EXPECT_EQ(incoming->getTextureName(), "PhotoShoot_Bg_6.png");
    EXPECT_EQ(view->subThumbs[6]->getOpacity(), kMarkedOpacity);
    EXPECT_EQ(view->subThumbs[1]->getOpacity(), 255) << "background 1 can be chosen again";
    advance(0.35);
    EXPECT_EQ(view->background->getTextureName(), "PhotoShoot_Bg_6.png");
    EXPECT_EQ(find("incomingBackground"), nullptr);

    // A tap while the choice's 1.0 s lock runs, and a drag along the row,
    // choose nothing.
    tapNode(view->subThumbs[1]);
    EXPECT_EQ(view->chosenBackground(), 6);
    // With the 0.35 s above this makes 1.05 s since the choice. The lock is over, so the drag is
    // turned down for being a drag, though it moves only 12 points.
    advance(0.7);
    const Vec2 on = centreOf(view->subThumbs[2]);
    drag({on, on + Vec2(6, 0), on + Vec2(12, 0)});
    EXPECT_EQ(view->chosenBackground(), 6);

    // Background 1 was refused while it was on show; with 6 in its place it can be chosen, and
    // thumb 6 opens again.
    chooseBackground(1);
    EXPECT_EQ(view->chosenBackground(), 1);
    EXPECT_EQ(view->background->getTextureName(), "PhotoShoot_Bg_1.png");
    EXPECT_EQ(view->subThumbs[6]->getOpacity(), 255);
    EXPECT_EQ(view->checkInvariants(), "");
}

}  // namespace
}  // namespace photoshoottest
