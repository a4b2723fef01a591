// The whole level through touches alone.
#include "engine/storage/UserDefault.h"
#include "tests/game/activities/SpaFixture.h"

namespace spatest {
namespace {

TEST_F(SpaTest, PlayedFromTheFirstTouchToThePeel) {
    DirectorDriver driver;
    SpaPilot pilot(driver);
    const SpaPilot::Result r = pilot.play();
    ASSERT_TRUE(r.ok) << r.failure << " (step " << r.lastStep << ")";

    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_1"));
    EXPECT_TRUE(spa->isSettingPanelOpen());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(timesPlayed("cheer.mp3"), 1u);
    // Nothing is selectable any more.
    for (int k = 1; k <= spa::kSteps; ++k) EXPECT_EQ(entry(k)->getOpacity(), 150) << "entry " << k;
}

}  // namespace
}  // namespace spatest
