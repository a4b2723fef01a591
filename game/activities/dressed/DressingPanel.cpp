/*
 * Turns the pictures and edge positions that differ between callers into a full item panel setup,
 * with the rest taken from shared constants and the places that depend on an index or a size
 * stored as functions.
 */
#include "game/activities/dressed/DressingPanel.h"

namespace dressed {

frame::ItemPanelSetup dressingPanelSetup(const DressingPanel& panel) {
    frame::ItemPanelSetup setup;
    setup.panelPicture = panel.panelPicture;
    setup.panelName = "sidePanel";
    setup.panelPosition = panel.panelPosition;
    setup.entrance = frame::PanelEntrance::Unfold;
    setup.panelZ = kSidePanelZ;

    setup.categoryCount = panel.mainThumbs;
    setup.reactingCategories = panel.categories;
    setup.mainThumbsStartOpen = true;
    setup.mainThumbPattern = panel.mainThumbPattern;
    // Copied out so that the lambda keeps its own x; a reference into panel would dangle once the
    // caller's DressingPanel is gone.
    const float x = panel.mainThumbX;
    setup.mainThumbPosition = [x](int k) {
        // Counts down from the top: button 1 sits at y 881, button 7 at 881 - 6 * 122 = 149.
        return engine::Vec2{x, kMainThumbTopY - kMainThumbStep * static_cast<float>(k - 1)};
    };
    setup.mainThumbAnchor = panel.mainThumbAnchor;
    setup.mainThumbStartScale = {0, 1};  // they unfold sideways
    setup.mainThumbZ = kMainThumbZ;

    setup.direction = frame::RowDirection::Vertical;
    setup.itemCount = 10;
    setup.subThumbPattern = panel.subThumbPattern;
    setup.rowPosition = kListPosition;
    setup.viewSize = [](engine::Size p) { return engine::Size{p.width, kListViewHeight}; };
    setup.contentSize = [](engine::Size p) {
        return engine::Size{p.width - kListContentWidthLess, kListContentHeight};
    };
    setup.subThumbPosition = [](int i, engine::Size content) {
        // Item 1 sits at y 1330 and item 10 at 1330 - 9 * 140 = 70, so each is 70 from its end of
        // the 1400 high content.
        return engine::Vec2{content.width / 2 + kSubThumbXPlus,
                            kSubThumbTopY - kSubThumbStep * static_cast<float>(i - 1)};
    };
    setup.subThumbScale = 1;

    setup.entranceLock = kEntranceLock;
    setup.subPanelDelay = 0;  // the list fills as the buttons start to unfold

    setup.categoryLook.tintPulse = false;
    setup.categoryLook.selectedPattern = panel.selectedPattern;
    setup.categoryLook.lock = kCategoryLock;
    setup.chosenLook.staysSelectable = true;
    setup.chosenLook.remarkOnRefill = true;
    setup.chosenLook.lock = kChoiceLock;
    return setup;
}

}  // namespace dressed
