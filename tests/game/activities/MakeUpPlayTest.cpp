// The whole level through touches alone, on phones of different shapes.
#include "tests/game/activities/MakeUpFixture.h"

namespace makeuptest {
namespace {

using MakeUpPlayTest = pmtest::OnEachDevice<MakeUpTest>;

// Runs once for each device listed below, and play() without a step goes on to the completion.
TEST_P(MakeUpPlayTest, PlayedFromTheFirstCategoryToTheCompletion) {
    DirectorDriver driver;
    MakeUpPilot pilot(driver);
    const MakeUpPilot::Result r = pilot.play();
    ASSERT_TRUE(r.ok) << r.failure << " (step " << r.lastStep << ")";

    EXPECT_TRUE(levelStored());
    EXPECT_TRUE(view->settingPanel->isOpen());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(view->isApplied(k)) << k;
        // The pilot picks a fixed item per category, so the stored choices can be foretold.
        EXPECT_EQ(MaintainMKToDP[size_t(k)], MakeUpPilot::itemFor(k)) << k;
    }
    // The bar needs this time to leave the screen after the last choice.
    advance(1.0);
    EXPECT_FALSE(view->findDescendantByName("progressFrame")->isVisible());
    EXPECT_EQ(view->checkInvariants(), "");
}

INSTANTIATE_TEST_SUITE_P(Devices, MakeUpPlayTest,
                         ::testing::Values(pmtest::kTallPhone, pmtest::kDesignPhone, pmtest::kTablet),
                         [](const auto& info) {
                             // Names follow the order of the values above. A fourth device would
                             // also be called "Tablet", and GoogleTest refuses duplicate names.
                             return info.index == 0 ? "TallPhone" : info.index == 1 ? "DesignPhone" : "Tablet";
                         });

}  // namespace
}  // namespace makeuptest
