// The side panel both dress-ups choose clothes from: a panel that unfolds
// sideways in place, a column of category buttons beside it (all open from
// the start, the selected one showing its "Selected" picture) and a
// vertical list of ten items that shows the top first and glides to its
// bottom end. The worn item pulses and stays tappable: a second tap takes
// it off. Only the side of the screen and the pictures differ.
#pragma once

#include "engine/base/Types.h"
#include "game/frame/ItemPanel.h"

namespace dressed {

// The list inside the panel, the same in both dress-ups.
inline constexpr engine::Vec2 kListPosition{5, 5};  // in the side panel, anchor (0, 0)
inline constexpr float kListViewHeight = 738;       // the view is the panel's width
inline constexpr float kListContentWidthLess = 20;  // than the panel
inline constexpr float kListContentHeight = 1400;
inline constexpr float kSubThumbTopY = 1330;
inline constexpr float kSubThumbStep = 140;
inline constexpr float kSubThumbXPlus = 5;  // right of the content's middle
inline constexpr float kMainThumbTopY = 881;
inline constexpr float kMainThumbStep = 122;
inline constexpr int kSidePanelZ = 16;
inline constexpr int kMainThumbZ = 15;
inline constexpr float kSidePanelY = 575;
inline constexpr float kEntranceLock = 2.5f;  // seconds
inline constexpr float kCategoryLock = 1.0f;  // seconds
inline constexpr float kChoiceLock = 1.0f;    // seconds

struct DressingPanel {
    engine::Vec2 panelPosition;    // content layer (edge-anchored by the caller)
    float mainThumbX = 0;          // content layer (edge-anchored by the caller)
    engine::Vec2 mainThumbAnchor;  // the edge the buttons unfold from
    int mainThumbs = 6;
    int categories = 6;  // buttons past this never react
    const char* panelPicture = "DP_Side_Panel.png";
    const char* mainThumbPattern = "";
    const char* selectedPattern = "";
    const char* subThumbPattern = "";  // (category, item)
};

frame::ItemPanelSetup dressingPanelSetup(const DressingPanel& panel);

}  // namespace dressed
