// The item panel as a side panel beside the character: named for what it
// is, every category open from the start, and a last button that is only
// decoration (shown, never reacting, never counted for completion).
#include <gtest/gtest.h>

#include "tests/game/frame/FrameTest.h"

namespace {

class OpenSidePanelActivity final : public Activity<OpenSidePanelActivity> {
public:
    OpenSidePanelActivity() : Activity("DressUp", {"Test_BG.png"}) {}

protected:
    void buildScene() override {
        frame::ItemPanelSetup setup = PanelActivity::sideColumn();
        setup.panelName = "sidePanel";
        setup.categoryCount = 7;
        setup.reactingCategories = 6;
        setup.mainThumbsStartOpen = true;
        setup.subPanelDelay = 0;
        buildItemPanel(setup);
    }
    void ViewStart() override { itemPanelEntrance(); }
};

using SidePanelOptionsTest = FrameTest;

TEST_F(SidePanelOptionsTest, OpenCategoriesAndADecorativeLastButton) {
    runScene(OpenSidePanelActivity::createScene());
    auto* activity = find<OpenSidePanelActivity>("DressUp");
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(find("sidePanel"), activity->bottomPanel);
    EXPECT_EQ(find("bottomPanel"), nullptr);
    EXPECT_EQ(activity->mainThumbs.count(), 7);
    for (int k = 2; k <= 7; ++k) EXPECT_EQ(activity->mainThumbs[k]->getOpacity(), 255) << k;
    EXPECT_EQ(activity->categoryProgress.count(), 6);

    advance(kPanelReady);
    tapNode(activity->mainThumbs[7]);
    EXPECT_EQ(activity->currentCategory, 1);
    tapNode(activity->mainThumbs[6]);
    EXPECT_EQ(activity->currentCategory, 6);
}

}  // namespace
