// A small activity built only from the skeleton, with flower-decoration
// style tables: five categories of ten items on a bottom panel (or a side
// panel with a vertical row). It records what the skeleton hands it, so
// tests can drive it through touches and read the outcome.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"

class PanelActivity final : public Activity<PanelActivity> {
public:
    // Read by the constructor: set before createScene().
    static inline std::string nextClassName = "FlowerDecoView";
    static inline frame::RowDirection nextDirection = frame::RowDirection::Horizontal;

    PanelActivity() : Activity(nextClassName, {"Test_BG.png"}), direction_(nextDirection) {}

    std::vector<std::pair<int, int>> chosen;  // (category, item) per choice
    int viewStarts = 0;
    int beganCalls = 0;
    bool panelOpenAtBegan = false;  // the panel's state when this activity heard the touch

    using ActivityLayer::SubPanelcome;

    static frame::ItemPanelSetup bottomRow() {
        frame::ItemPanelSetup setup;
        setup.panelPicture = "Test_BottomPanel.png";
        setup.panelPosition = {320, frame::fromBottom(72)};
        setup.categoryCount = 5;
        setup.mainThumbPattern = "Test_MainThumb_%d.png";
        setup.mainThumbPosition = [](int k) { return engine::Vec2{65.0f + 130 * (k - 1), frame::fromBottom(118)}; };
        setup.itemCount = 10;
        setup.subThumbPattern = "Test_SubThumb_%d_%d.png";
        setup.viewSize = [](engine::Size panel) { return engine::Size{900, panel.height}; };
        setup.contentSize = [](engine::Size panel) { return engine::Size{1650 - GameLayerPositionX, panel.height}; };
        setup.subThumbPosition = [](int k, engine::Size content) {
            return engine::Vec2{static_cast<float>(static_cast<int>(150 - GameLayerPositionX)) + 140 * (k - 1),
                                content.height * 0.5f - 5};
        };
        return setup;
    }

    static frame::ItemPanelSetup sideColumn() {
        frame::ItemPanelSetup setup = bottomRow();
        setup.panelPicture = "Test_SidePanel.png";
        setup.panelPosition = {frame::fromRight(583), 575};
        setup.entrance = frame::PanelEntrance::Unfold;
        setup.mainThumbPosition = [](int k) { return engine::Vec2{frame::fromRight(535), 881.0f - 122 * (k - 1)}; };
        setup.mainThumbAnchor = {1, 0.5f};
        setup.mainThumbStartScale = {0, 1};
        setup.direction = frame::RowDirection::Vertical;
        setup.rowPosition = {5, 5};
        setup.viewSize = [](engine::Size panel) { return engine::Size{panel.width, 738}; };
        setup.contentSize = [](engine::Size panel) { return engine::Size{panel.width - 20, 1400}; };
        setup.subThumbPosition = [](int k, engine::Size content) {
            return engine::Vec2{content.width / 2 + 5, 1330.0f - 140 * (k - 1)};
        };
        return setup;
    }

protected:
    void buildScene() override {
        buildItemPanel(direction_ == frame::RowDirection::Horizontal ? bottomRow() : sideColumn());
    }

    void ViewStart() override {
        ++viewStarts;
        itemPanelEntrance();
    }

    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override {
        ++beganCalls;
        panelOpenAtBegan = settingPanel->isOpen();
        ActivityLayer::onTouchesBegan(touch, event);
    }

    // Categories open one after another, as in the flower decoration.
    void onItemChosen(int category, int item) override {
        chosen.emplace_back(category, item);
        if (mainThumbs.contains(category + 1) && mainThumbs[category + 1]->getOpacity() == 150)
            mainThumbs[category + 1]->setOpacity(kReadyOpacity);
    }

private:
    frame::RowDirection direction_;
};
