// A small activity built straight from the panel pieces, dress-up style: a
// side panel with a vertical row whose chosen item stays tappable (a second
// tap takes it off) and is marked again when its category comes back, and
// seven category buttons that swap to a "Selected" picture, the seventh
// never reacting. Every category is open from the start; choosing in all
// six completes the level once.
#pragma once

#include <utility>
#include <vector>

#include "game/frame/ActivityLayer.h"

class PiecesActivity final : public Activity<PiecesActivity> {
public:
    PiecesActivity() : Activity("DressUp", {"Test_BG.png"}) {}

    static constexpr int kCategories = 6;
    engine::Sprite* sidePanel = nullptr;
    std::vector<std::pair<int, int>> chosen;    // (category, item) per choice
    std::vector<std::pair<int, int>> takenOff;  // (category, item) per take-off

protected:
    void buildScene() override {
        sidePanel = engine::Sprite::create("Test_SidePanel.png");
        sidePanel->setName("sidePanel");
        sidePanel->setPosition({500, 575});
        contentLayer->addChild(sidePanel, 16);

        frame::CategoryBarSetup bar;
        bar.count = 7;
        bar.reactingCount = kCategories;
        bar.picturePattern = "Test_MainThumb_%d.png";
        bar.position = [](int k) { return engine::Vec2{395, 1100.0f - 122 * (k - 1)}; };
        bar.anchor = {1, 0.5f};
        bar.startScale = {0, 1};
        bar.startOpen = true;
        bar.look.tintPulse = false;
        bar.look.selectedPattern = "Test_MainThumb_Selected_%d.png";
        categoryBar.build(contentLayer, bar);
        categoryProgress.reset(kCategories);

        frame::ThumbRowSetup row;
        row.direction = frame::RowDirection::Vertical;
        row.itemCount = 10;
        row.picturePattern = "Test_SubThumb_%d_%d.png";
        row.position = {5, 5};
        row.viewSize = {200, 738};
        row.contentSize = {180, 1400};
        row.itemPosition = [](int k, engine::Size content) {
            return engine::Vec2{content.width / 2 + 5, 1330.0f - 140 * (k - 1)};
        };
        row.chosen.staysSelectable = true;
        row.chosen.remarkOnRefill = true;
        itemRow.build(sidePanel, row);
    }

    void ViewStart() override {
        categoryBar.popIn();
        SubPanelcome();
    }

    void onItemChosen(int category, int item) override {
        chosen.emplace_back(category, item);
        if (categoryProgress.allUsed()) finishOnce(0);
    }

    void onItemTakenOff(int category, int item) override { takenOff.emplace_back(category, item); }
};
