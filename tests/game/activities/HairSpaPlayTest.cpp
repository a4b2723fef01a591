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
