// An activity whose category strip scrolls in its own view and that starts
// with no category chosen (the make-up's shape): nothing is selected and
// the frame's invariants accept category 0 until the first choice; the
// pilot kit drags the strip to reach a button outside its window.
#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/PilotKit.h"
#include "tests/support/GameTest.h"
#include "tests/support/ProbePilot.h"

namespace {

class StripActivity final : public Activity<StripActivity> {
public:
    StripActivity() : Activity("GiftBoxView", options()) {}

protected:
    static ActivityOptions options() {
        ActivityOptions o;
        o.backgroundPicture = "Test_BG.png";
        o.firstCategory = 0;
        return o;
    }
    void buildScene() override {
        frame::CategoryBarSetup bar;
        bar.count = 4;
        bar.picturePattern = "Test_MainThumb_%d.png";
        bar.position = [](int k) { return engine::Vec2{100.0f + 400 * (k - 1), 20}; };
        bar.startScale = {1, 1};
        bar.startSelected = 0;
        bar.look.tintPulse = false;
        bar.scrollPosition = {20, 300};
        bar.scrollViewSize = {600, 140};
        bar.scrollContentSize = {1500, 140};
        categoryBar.build(contentLayer, bar);
        mainThumbScroll->setTouchEnabled(true);
    }
    // A category is chosen by a tap, so the strip's drags choose nothing.
    void onTouchesBegan(engine::Touch*, engine::Event*) override {}
    void onTouchesEnded(engine::Touch* touch, engine::Event*) override {
        if (!isTap(touch)) return;
        if (const int k = categoryBar.thumbAt(touch)) selectCategory(k);
    }
};

using pmtest::ProbePilot;

class CategoryStripTest : public pmtest::GameTest {};

TEST_F(CategoryStripTest, NothingIsSelectedUntilTheFirstChoice) {
    runScene(StripActivity::createScene());
    auto* activity = find<StripActivity>("GiftBoxView");
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->currentCategory, 0);
    EXPECT_EQ(activity->checkInvariants(), "");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(activity->mainThumbs[k]->getOpacity(), 255) << k;
        EXPECT_EQ(activity->mainThumbs[k]->getNumberOfRunningActions(), 0u) << k;
    }
    activity->currentCategory = 5;  // out of range stays broken
    EXPECT_NE(activity->checkInvariants(), "");
    activity->currentCategory = 0;

    // Thumb 4 starts beyond the window's right end: the pilot drags the
    // strip, then taps it.
    advance(1.3);
    DirectorDriver driver;
    ProbePilot pilot(driver);
    ASSERT_EQ(pilot.begin<StripActivity>(), activity);
    ASSERT_TRUE(pilot.chooseCategory(4)) << pilot.failure();
    EXPECT_LT(activity->mainThumbScroll->getContentOffset().x, 0);
    EXPECT_EQ(activity->currentCategory, 4);
    EXPECT_EQ(activity->mainThumbs[4]->getOpacity(), kMarkedOpacity);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(activity->mainThumbs[k]->getOpacity(), 255) << k;
}

}  // namespace
