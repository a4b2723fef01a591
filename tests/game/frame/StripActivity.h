// A small activity whose category buttons lie in their own scroll view on
// a middle panel, gift-box style: ten thumbs 200 apart in a 500-wide window
// (most of them outside it until the strip is dragged), all open, chosen on
// a tap that ends on them, and shown selected by the half-height squash.
// The item row is the bottom panel's.
#pragma once

#include "engine/ui/ScrollView.h"
#include "game/frame/ActivityLayer.h"
#include "tests/game/frame/PanelActivity.h"

class StripActivity final : public Activity<StripActivity> {
public:
    StripActivity() : Activity("GiftBoxView", {"Test_BG.png"}) {}

    static constexpr int kCategories = 10;

protected:
    void buildScene() override {
        frame::ItemPanelSetup panel = PanelActivity::bottomRow();
        panel.categoryCount = 0;  // the strip below stands in for the panel's own buttons
        buildItemPanel(panel);

        frame::CategoryBarSetup bar;
        bar.count = kCategories;
        bar.picturePattern = "Test_MainThumb_%d.png";
        bar.position = [](int k) { return engine::Vec2{100.0f + 200 * (k - 1), 10}; };
        bar.startScale = {1, 1};
        bar.startOpen = true;
        bar.look.squash = frame::SelectedLook::Squash::Flatten;
        bar.scrollPosition = {70, 400};
        bar.scrollViewSize = {500, 160};
        bar.scrollContentSize = {2100, 80};
        categoryBar.build(contentLayer, bar);
        categoryProgress.reset(kCategories);
    }

    void ViewStart() override {
        categoryBar.scroll->setTouchEnabled(true);
        SubPanelcome();
    }

    void onTouchesBegan(engine::Touch*, engine::Event*) override {}
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override {
        if (!isTap(touch)) return;
        if (const int k = categoryBar.thumbAt(touch)) {
            selectCategory(k);
            return;
        }
        ActivityLayer::onTouchesEnded(touch, event);
    }
};
