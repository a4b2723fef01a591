// The small stones: designs 4 to 9 are mirrored on the right half of the
// necklace and 1 to 3 and 10 never are; another design clears the
// mirroring first; shape 3 uses stones 1 to 4 only.
#include <gmock/gmock.h>

#include "tests/game/activities/NeckleshDesignFixture.h"

namespace necklacetest {
namespace {

using namespace necklace;

// Each design after one of the other kind, so that a left-over mirror shows.
constexpr int kDesigns[] = {4, 1, 9, 3, 5, 10, 6, 2};

TEST_F(NeckleshDesignTest, SmallStoneDesignsFacingASideAreMirroredOnTheRightHalf) {
    // The right half starts at stone 3 (shape 1), 5 (shape 2) or 4 (shape 4).
    for (const int shape : {1, 2, 4}) {
        SCOPED_TRACE(shape);
        start();
        playTo(kSmallStoneCategory, shape);
        openCategory(kSmallStoneCategory);
        const int firstRight = chainShape(shape).firstRightStone;
        for (const int design : kDesigns) {
            SCOPED_TRACE(design);
            chooseScrolled(design);
            const bool faces = design >= 4 && design <= 9;
            for (int k = 1; k <= view->getSmallStoneCount(); ++k) {
                EXPECT_EQ(view->getSmallStone(k)->isFlippedX(), faces && k >= firstRight) << k;
                EXPECT_EQ(view->getSmallStone(k)->getTextureName(),
                          "Necklesh_UseSmallStone_" + std::to_string(design) + ".png");
            }
        }
        EXPECT_EQ(find("smallStoneCopy"), nullptr);  // every fade-in copy removed itself
        EXPECT_EQ(view->checkInvariants(), "");
    }
}

TEST_F(NeckleshDesignTest, ShapeThreeUsesTheFirstFourSmallStonesOnly) {
    start();
    playTo(kSmallStoneCategory, 3);
    openCategory(kSmallStoneCategory);
    tapNode(subThumb(5));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(view->getSmallStone(k)->getOpacity(), 0) << k;
    advance(0.4 - 1.0 / 60 - kMargin);
    EXPECT_EQ(feedbackSounds(), 0u);
    advance(2 * kMargin);
    EXPECT_EQ(feedbackSounds(), 1u);  // sound only: the burst is parked
    EXPECT_EQ(view->toolCompleteParticle->getPosition(), engine::Vec2(100000, 100000));
    for (int k = 1; k <= kMaxSmallStones; ++k) {
        SCOPED_TRACE(k);
        engine::Sprite* stone = view->getSmallStone(k);
        EXPECT_EQ(stone->isVisible(), k <= 4);
        EXPECT_EQ(stone->getTextureName(), k <= 4 ? "Necklesh_UseSmallStone_5.png" : "Necklesh_UseSmallStone_0.png");
        EXPECT_EQ(stone->isFlippedX(), k >= 3 && k <= 4);
        if (k <= 4) {
            EXPECT_EQ(stone->getOpacity(), 255);
            EXPECT_TRUE(view->getStoneParticle(k)->isActive());
        }
    }
}

}  // namespace
}  // namespace necklacetest
