// The flower decoration as built and as played through to the end, on
// phones of different shapes; and the water's loop.
#include <gmock/gmock.h>

#include <random>

#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "tests/game/activities/FlowerDecoFixture.h"

namespace flowertest {
namespace {

using flowerdeco::kCategories;
using flowerdeco::kItemSpots;

using FlowerDecoDeviceTest = pmtest::OnEachDevice<FlowerDecoTest>;

// Runs once for each phone in the Devices list, looking at the scene before ViewStart at 1.0 s has
// moved or shown anything, so the values below are starting states and not resting ones.
TEST_P(FlowerDecoDeviceTest, BuiltWithItsSpotsEmptyAndItsPanelBelowTheScreen) {
    start();
    EXPECT_EQ(WhichLevel, 8);
    ASSERT_EQ(analytics().events().size(), 1u);
    EXPECT_EQ(analytics().events()[0].name, "FlowerDecoView");

    for (int k = 1; k <= kCategories; ++k) {
        SCOPED_TRACE(k);
        // Categories count from 1 but the table from 0, so category 1 reads kItemSpots[0].
        EXPECT_EQ(spot(k)->getPosition(), kItemSpots[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(spot(k)->getOpacity(), 0);
        EXPECT_EQ(spot(k)->getTextureName(), itemPicture(k, 1));
        EXPECT_EQ(mainThumb(k)->getOpacity(), k == 1 ? kMarkedOpacity : 150);
        // Thumbs stand 130 apart from x = 65, so category 3 is expected at 325; the height follows
        // the device through GameLayerPositionY.
        EXPECT_EQ(mainThumb(k)->getPosition(), engine::Vec2(65.0f + 130 * (k - 1), 118 - GameLayerPositionY));
        EXPECT_EQ(mainThumb(k)->getScaleY(), 0);
    }
    EXPECT_EQ(spot(1)->getAnchorPoint(), engine::Vec2(0.5f, 0));
    engine::Sprite* shadow = view->getItemShadow();
    // As a child of spot 1 the shadow is placed in that sprite's own space, so (256, 2) is not a
    // screen position, and it has an opacity of its own to check.
    EXPECT_EQ(shadow->getParent(), spot(1));
    EXPECT_EQ(shadow->getLocalZOrder(), -1);
    EXPECT_EQ(shadow->getPosition(), engine::Vec2(256, 2));
    EXPECT_EQ(shadow->getOpacity(), 0);
    EXPECT_EQ(view->bottomPanel->getPosition(), engine::Vec2(320, 72 - 1000));

    // The row: content shorter by GameLayerPositionX, thumbs moved left by it.
    engine::ScrollView* row = view->subThumbScroll;
    EXPECT_EQ(row->getViewSize().width, 900);
    EXPECT_EQ(row->getContentSize().width, 1650 - GameLayerPositionX);
    // The inner cast drops the fraction before the 140 spacing is added, and the comparison below
    // is exact. An offset of 20.5 gives 129.5, cut to 129, so thumb 3 is expected at 409.
    const float first = static_cast<float>(static_cast<int>(150 - GameLayerPositionX));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(subThumb(n)->getPositionX(), first + 140 * (n - 1)) << n;
        EXPECT_EQ(subThumb(n)->getOpacity(), 0);
        EXPECT_EQ(subThumb(n)->getScale(), 0.8f);
    }
}

TEST_P(FlowerDecoDeviceTest, PlayedThroughTouchesToTheCompletion) {
    start();
    DirectorDriver driver;
    FlowerDecoPilot pilot(driver);
    const ActivityPilot::Result r = pilot.playToTheEnd();
    // An ASSERT, since the end-state checks mean nothing after an unfinished run; the message
    // carries the step the pilot had reached.
    ASSERT_TRUE(r.ok) << r.failure << " (category " << r.lastStep << ")";

    EXPECT_TRUE(levelStored());
    // Exactly one, here and for the cheer below: a completion that ran twice would still leave the
    // level stored and the view finished.
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(view->finished);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    for (int k = 1; k <= kCategories; ++k) {
        // The expected picture comes from the pilot's own choice for each category, so an item
        // that landed in another category's spot would show here.
        EXPECT_EQ(spot(k)->getTextureName(), itemPicture(k, FlowerDecoPilot::itemFor(k))) << k;
        EXPECT_EQ(spot(k)->getOpacity(), 255) << k;
    }
    EXPECT_EQ(view->getItemShadow()->getOpacity(), 255);
    EXPECT_EQ(view->checkInvariants(), "");
}

INSTANTIATE_TEST_SUITE_P(Devices, FlowerDecoDeviceTest,
                         ::testing::Values(pmtest::kTallPhone, pmtest::kDesignPhone, pmtest::kTablet),
                         [](const auto& info) {
                             // Names go by position, so this must keep the order of the Values
                             // list. A fourth device would also be called Tablet, and the
                             // framework refuses duplicate test names.
                             return info.index == 0 ? "TallPhone" : info.index == 1 ? "DesignPhone" : "Tablet";
                         });

// The water shows its twelve frames 0.1 s apart, then rests on the last for
// a pause drawn once per scene in [1, 3), and starts over.
class FlowerDecoWaterTest : public FlowerDecoTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    // The parameter is the seed itself, which lets the test repeat the scene's draw with a twister
    // of its own.
    uint32_t seed() const override { return GetParam(); }
};

TEST_P(FlowerDecoWaterTest, RunsItsFramesThenRestsTheSamePauseEachTime) {
    start();
    const float pause = view->getWaterPause();
    EXPECT_GE(pause, 1.0f);
    EXPECT_LT(pause, 3.0f);
    // The scene's first draw of the shared twister, seeded as the game is.
    std::mt19937 twister(seed());
    // The 32-bit draw is divided by 2 to the power 32, giving a fraction from 0 up to 1: a draw of
    // 2147483648 becomes 0.5 and a pause of 2.0 s. This holds only while the pause is the first
    // number drawn; another draw ahead of it would change the result.
    EXPECT_FLOAT_EQ(pause, 1.0f + 2.0f * static_cast<float>(static_cast<double>(twister()) / 4294967296.0));
    engine::Sprite* water = view->getWaterAnimation();
    EXPECT_EQ(water->getPosition(), engine::Vec2(334, 784));
    // Takes an absolute time and advances by what is left until then, so calls must come in rising
    // order of time.
    auto frameAt = [&](double t) {
        advance(t - engine::Director::getInstance()->getTotalTime());
        return water->getTextureName();
    };
    const double start = engine::Director::getInstance()->getTotalTime();
    // Frame n shows from (n - 1) * 0.1 s to n * 0.1 s, so these samples fall mid-frame: 1.05 s
    // lies in frame 11, which covers 1.0 to 1.1 s.
    EXPECT_EQ(frameAt(start + 0.05), "Flower_WaterAnimation_1.png");
    EXPECT_EQ(frameAt(start + 1.05), "Flower_WaterAnimation_11.png");
    EXPECT_EQ(frameAt(start + 1.15), "Flower_WaterAnimation_12.png");
    // Twelve frames of 0.1 s and the pause. With a pause of 2.0 s the cycle is 3.2 s: frame 12
    // still rests at 3.15 s and frame 1 is back at 3.25 s.
    const double cycle = 1.2 + pause;
    EXPECT_EQ(frameAt(start + cycle - kMargin), "Flower_WaterAnimation_12.png");
    EXPECT_EQ(frameAt(start + cycle + kMargin), "Flower_WaterAnimation_1.png");
    // The second restart shows that the pause is kept: one drawn anew would move it away from
    // twice the cycle.
    EXPECT_EQ(frameAt(start + 2 * cycle - kMargin), "Flower_WaterAnimation_12.png");
    EXPECT_EQ(frameAt(start + 2 * cycle + kMargin), "Flower_WaterAnimation_1.png");
}

INSTANTIATE_TEST_SUITE_P(Seeds, FlowerDecoWaterTest, ::testing::Values(1u, 7u, 2024u));

}  // namespace
}  // namespace flowertest
