// What the girl shows as garments come and go: the top, bottom and dress
// rules, fading in a garment that showed nothing, the cross-fade of one
// that was fully shown, and taking items off again.
#include "tests/game/activities/DressUpFixture.h"

namespace dressuptest {
namespace {

TEST_F(DressUpTest, ATopOverADressBringsBottomOneInAndRemovesTheDress) {
    wear({0, 0, 4, 0, 0, 0});
    startReady();
    ASSERT_EQ(worn(3)->getOpacity(), 255);
    ASSERT_FALSE(view->defaultDress()->isVisible());

    tapNode(view->subThumbs[7]);            // category 1 is selected at start
    EXPECT_GE(worn(2)->getOpacity(), 200);  // the bottom comes in from 200, with the picture it holds
    EXPECT_LT(worn(2)->getOpacity(), 255);
    EXPECT_EQ(worn(2)->getTextureName(), usePicture(2, 1));
    advance(0.5);
    EXPECT_EQ(worn(3)->getOpacity(), 0);
    EXPECT_EQ(worn(2)->getOpacity(), 255);
    EXPECT_EQ(worn(1)->getOpacity(), 255);
    EXPECT_EQ(worn(1)->getTextureName(), usePicture(1, 7));
    EXPECT_EQ(wornOutfit(), (Outfit{7, 1, 0, 0, 0, 0}));
}

// A top needs a bottom and a bottom a top: whichever comes first, and
// whether a dress or nothing was worn, the partner comes in with item 1
// and the array records what the girl shows.
TEST_F(DressUpTest, ATopOrABottomBringsItsPartnerInWithItemOne) {
    struct Case {
        const char* what;
        Outfit before;
        int category, item;
        Outfit after;
    };
    const Case cases[] = {
        {"a top first", {}, 1, 7, {7, 1, 0, 0, 0, 0}},
        {"a bottom first", {}, 2, 8, {1, 8, 0, 0, 0, 0}},
        {"a top over a dress", {0, 0, 4, 0, 0, 0}, 1, 9, {9, 1, 0, 0, 0, 0}},
        {"a bottom over a dress", {0, 0, 4, 0, 0, 0}, 2, 6, {1, 6, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wear(c.before);
        startReady();
        choose(c.category, c.item);
        const int partner = c.category == 1 ? 2 : 1;
        EXPECT_TRUE(worn(partner)->isVisible());
        EXPECT_EQ(worn(partner)->getOpacity(), 255);
        EXPECT_EQ(worn(partner)->getTextureName(), usePicture(partner, 1));
        EXPECT_EQ(worn(c.category)->getOpacity(), 255);
        EXPECT_EQ(worn(c.category)->getTextureName(), usePicture(c.category, c.item));
        EXPECT_EQ(worn(3)->getOpacity(), 0);
        EXPECT_EQ(view->defaultDress()->getOpacity(), 0);
        EXPECT_EQ(wornOutfit(), c.after);
    }
}

TEST_F(DressUpTest, ADressFadesOutTopAndBottom) {
    wear({3, 4, 0, 0, 0, 0});
    startReady();
    chooseCategory(3);
    tapNode(view->subThumbs[6]);
    advance(0.05);  // the top and the bottom wait 0.1 s before fading
    EXPECT_EQ(worn(1)->getOpacity(), 255);
    advance(0.35);
    EXPECT_EQ(worn(1)->getOpacity(), 0);
    EXPECT_EQ(worn(2)->getOpacity(), 0);
    EXPECT_EQ(worn(3)->getOpacity(), 255);
    EXPECT_EQ(worn(3)->getTextureName(), usePicture(3, 6));
    EXPECT_EQ(MaintainDPToPhoto[1], 0);
    EXPECT_EQ(MaintainDPToPhoto[2], 0);
}

TEST_F(DressUpTest, AFirstChoiceFadesInAndAChangeOfAShownGarmentCrossFades) {
    startReady();
    engine::ParticleSystem* sparkle = find<engine::ParticleSystem>("dressParticle");
    ASSERT_NE(sparkle, nullptr);

    // A garment that shows nothing fades in over 0.2 s; the default dress goes.
    chooseCategory(2);
    tapNode(view->subThumbs[8]);
    advance(0.1);
    EXPECT_GT(worn(2)->getOpacity(), 0);
    EXPECT_LT(worn(2)->getOpacity(), 255);
    advance(0.15);
    EXPECT_EQ(worn(2)->getOpacity(), 255);
    EXPECT_FALSE(sparkle->isActive());
    advance(0.2);
    EXPECT_EQ(view->defaultDress()->getOpacity(), 0);
    advance(kAfterChoice);

    // A new bottom over a fully shown one: a copy fades in over 0.3 s, then
    // the garment takes the picture and the dress sparkle bursts.
    const size_t layers = view->contentLayer->getChildrenCount();
    tapNode(view->subThumbs[9]);
    EXPECT_EQ(view->contentLayer->getChildrenCount(), layers + 1);
    EXPECT_EQ(worn(2)->getTextureName(), usePicture(2, 8));
    advance(0.35);
    EXPECT_EQ(view->contentLayer->getChildrenCount(), layers);
    EXPECT_EQ(worn(2)->getTextureName(), usePicture(2, 9));
    EXPECT_EQ(worn(2)->getOpacity(), 255);
    EXPECT_TRUE(sparkle->isActive());
    advance(kAfterChoice);

    // The top cross-fades without the sparkle.
    sparkle->stopSystem();
    chooseCategory(1);
    tapNode(view->subThumbs[6]);  // the top came in as item 1 with the bottom
    advance(0.35);
    EXPECT_EQ(worn(1)->getTextureName(), usePicture(1, 6));
    EXPECT_FALSE(sparkle->isActive());

    // Categories 4 to 6 fade in over 0.5 s.
    advance(kAfterChoice);
    chooseCategory(4);
    tapNode(view->subThumbs[7]);
    advance(0.4);
    EXPECT_LT(worn(4)->getOpacity(), 255);
    advance(0.15);
    EXPECT_EQ(worn(4)->getOpacity(), 255);
    EXPECT_EQ(worn(4)->getTextureName(), usePicture(4, 7));
}

struct TakeOffCase {
    int category;
    bool plainStaysVisible;
};
constexpr TakeOffCase kTakeOffs[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}};

TEST_F(DressUpTest, TakingOffLeavesThePlainGarmentOrHidesTheItem) {
    for (const TakeOffCase& c : kTakeOffs) {
        SCOPED_TRACE(c.category);
        wear({});
        startReady();
        choose(c.category, 8);
        audio().clear();
        tapNode(view->subThumbs[8]);
        // The array records what the girl shows: the plain item 1, or nothing.
        EXPECT_EQ(MaintainDPToPhoto[static_cast<size_t>(c.category)], c.plainStaysVisible ? 1 : 0);
        EXPECT_EQ(view->chosenItem(c.category), 0);
        EXPECT_EQ(effectsPlayed().size(), 1u);  // the tap sound only
        EXPECT_FALSE(view->isInputLocked());
        if (c.plainStaysVisible) {
            EXPECT_TRUE(worn(c.category)->isVisible());
            EXPECT_EQ(worn(c.category)->getOpacity(), 255);
            EXPECT_EQ(worn(c.category)->getTextureName(), usePicture(c.category, 1));
        } else {
            EXPECT_FALSE(worn(c.category)->isVisible());
        }
        // A second choice brings it back.
        tapNode(view->subThumbs[9]);
        advance(kAfterChoice);
        EXPECT_TRUE(worn(c.category)->isVisible());
        EXPECT_EQ(worn(c.category)->getTextureName(), usePicture(c.category, 9));
    }
}

}  // namespace
}  // namespace dressuptest
