// The hair spa played end to end through touches: the level completes once,
// and the style and colour chosen are what the later activities read.
#include "tests/game/activities/HairSpaFixture.h"

namespace hairspatest {
namespace {

TEST_F(HairSpaTest, PlaysToTheEnd) {
    playTo(7);
    EXPECT_EQ(storeHair, 3);
    EXPECT_EQ(storeHairColor, 5);
}

}  // namespace
}  // namespace hairspatest
namespace hairspatest {
TEST_F(HairSpaTest, DebugColour) {
    playTo(6);
    tapNode(entry(6));
    advance(1.2);
    printf("locked %d scroll offset %f\n", spa->isInputLocked(), 0.0);
    engine::Node* t = node("colorThumb5");
    printf("thumb5 opacity %d visible %d centre %f %f\n", t->getOpacity(), t->isVisible(), centreOnScreen(t).x, centreOnScreen(t).y);
    tapNode(t);
    printf("chosen colour %d bottle %f %f op %d\n", spa->getChosenHairColor(), node("colorBottle")->getPositionX(), node("colorBottle")->getPositionY(), opacity("colorBottle"));
    advance(1);
    printf("chosen colour %d bottle %f %f op %d\n", spa->getChosenHairColor(), node("colorBottle")->getPositionX(), node("colorBottle")->getPositionY(), opacity("colorBottle"));
}
}
