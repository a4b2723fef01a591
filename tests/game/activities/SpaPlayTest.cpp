// The whole level through touches alone, on phones of different shapes.
#include "engine/storage/UserDefault.h"
#include "tests/game/activities/SpaFixture.h"

namespace spatest {
namespace {

using SpaPlayTest = pmtest::OnEachDevice<SpaTest>;

TEST_P(SpaPlayTest, PlayedFromTheFirstTouchToThePeel) {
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
    // The face is clean: lather, water, mask, hairs, pimples and dirt are gone.
    for (const char* gone : {"soapDirt", "faceDirt", "faceMask", "noseDirt"})
        EXPECT_EQ(node(gone)->getOpacity(), 0) << gone;
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(node("pimple_" + std::to_string(i))->isVisible());
    for (int i = 1; i <= 18; ++i) EXPECT_FALSE(node("waterDrop_" + std::to_string(i))->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Devices, SpaPlayTest,
                         ::testing::Values(pmtest::kTallPhone, pmtest::kDesignPhone, pmtest::kTablet),
                         [](const auto& info) {
                             return info.index == 0 ? "TallPhone" : info.index == 1 ? "DesignPhone" : "Tablet";
                         });

}  // namespace
}  // namespace spatest
