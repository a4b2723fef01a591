// The hair spa played end to end through touches: the level completes once,
// and the style and colour chosen are what the later activities read from
// the shared state.
#include "engine/storage/UserDefault.h"
#include "game/activities/dressed/PhotoShootGirl.h"
#include "tests/game/activities/HairSpaFixture.h"

namespace hairspatest {
namespace {

// The later levels show the hair as it leaves the hair spa: the last style
// in the colour of the last completed colouring.
TEST_F(HairSpaTest, TheHairHandedOnIsTheLastStyleInTheColourItShows) {
    struct Case {
        HairSpaPilot::Choices choices;
        int hair, color;
        const char* why;
    };
    const Case cases[] = {
        {{{2}, {4}, 0}, 2, 4, "one style, one colour"},
        {{{2, 6}, {4}, 0}, 6, 4, "a second style replaces the first"},
        {{{5}, {1, 3}, 0}, 5, 3, "a second colouring replaces the first"},
        {{{5}, {1}, 7}, 5, 1, "a colour chosen after the last colouring, never rubbed in"},
        {{{4}, {6, 2}, 3}, 4, 2, "two colourings, then a third colour never rubbed in"},
    };
    for (const Case& c : cases) {
        startSpa();
        playTo(7, c.choices);
        EXPECT_EQ(storeHair, c.hair) << c.why;
        EXPECT_EQ(storeHairColor, c.color) << c.why;
        // The photo shoot's girl wears the same style and colour as the
        // hair the hair spa ended with.
        const std::string pair = "_" + std::to_string(c.hair) + "_" + std::to_string(c.color) + ".png";
        EXPECT_EQ(sprite("frontHair")->getTextureName(), "HS_FrontHair" + pair) << c.why;
        engine::Sprite* photoBody = engine::Sprite::create("DP_Body.png");
        ASSERT_NE(photoBody, nullptr);
        photoBody->setVisible(false);
        spa->addChild(photoBody);  // kept alive by the scene, out of sight
        EXPECT_EQ(dressed::buildDressedGirl(photoBody, dressed::kPhotoShootGirl).hair->getTextureName(),
                  "DP_MainTainHair" + pair)
            << c.why;
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_2")) << c.why;
    }
}

TEST_F(HairSpaTest, AReplayStartsFromWetHairAndKeepsTheOldHairUntilItFinishes) {
    playTo(7, {{3}, {5}, 0});
    const int completions = countViewDone;
    startSpa();
    EXPECT_EQ(opacity("hairLayer1"), 255);
    EXPECT_EQ(opacity("backHair1"), 0);
    playTo(6, {{6}, {2}, 0});
    EXPECT_EQ(storeHair, 3);
    EXPECT_EQ(storeHairColor, 5);
    playTo(7, {{6}, {4}, 0});
    EXPECT_EQ(storeHair, 6);
    EXPECT_EQ(storeHairColor, 4);
    EXPECT_EQ(countViewDone, completions + 1);
}

}  // namespace
}  // namespace hairspatest
