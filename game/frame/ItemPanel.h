// The item panel of the activities: a panel sprite with a row of category
// buttons (main thumbs) and a scrolling row of item buttons (sub-thumbs)
// for the current category. It is built from two pieces, a CategoryBar
// (CategoryBar.h) in the content layer and a ThumbRow (ThumbRow.h) inside
// the panel, with the choices kept in a CategoryProgress; an activity
// describes its panel with an ItemPanelSetup, and an activity whose panel
// has another shape (a category strip in its own scroll view, a side panel
// that comes and goes) builds the pieces itself.
//
// Button state is held in the sprites' opacity (game/core/NodeStates.h):
// ready = can be tapped, marked = selected or chosen (looks the same),
// dimmed = not open yet or done, 0 = a sub-thumb not filled yet. Only ready
// reacts to a tap.
//
// Rule flow with the defaults (the flower decoration's values):
//   ViewStart -> itemPanelEntrance(): background locks 2.5 s; the panel
//     waits 0.5 s, plays "NewExtrySFX.mp3" and slides in (0.5 s, back-out);
//     main thumb k pops in 0.1 k s later with "Tool Entry & Exit 1.mp3";
//     0.5 s later SubPanelcome().
//   SubPanelcome(): the row jumps to its far end, every sub-thumb shows its
//     picture for (currentCategory, k) at opacity 255, and the background
//     glides the row home (1.0 s) and locks 1.05 s before the row takes
//     touches again.
//   Touch began on a main thumb at 255 -> selectCategory(k).
//   Touch ended as a tap on a sub-thumb at 255 -> chooseItem(k): with the
//     default look markChosenItem(k), then onItemChosen(currentCategory, k);
//     with chosenLook.staysSelectable a second tap on the chosen item goes
//     to onItemTakenOff(currentCategory, k) instead.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "game/frame/CategoryBar.h"
#include "game/frame/ThumbBasics.h"
#include "game/frame/ThumbRow.h"

namespace frame {

// How the panel arrives in the entrance.
enum class PanelEntrance {
    SlideIn,  // from panelStartShift away from its place
    Unfold,   // in place, from horizontal scale 0
};

struct ItemPanelSetup {
    // --- the panel --------------------------------------------------------
    std::string panelPicture;
    std::string panelName = "bottomPanel";  // the panel node's name ("sidePanel" beside the character)
    engine::Vec2 panelPosition;             // its place in the content layer
    PanelEntrance entrance = PanelEntrance::SlideIn;
    engine::Vec2 panelStartShift{0, -1000};  // SlideIn: where it waits, relative to its place
    int panelZ = 5;

    // --- category buttons ---------------------------------------------------
    int categoryCount = 0;
    std::string mainThumbPattern;                          // printf pattern with the category number
    std::function<std::string(int k)> mainThumbPicture;    // when set, in place of the pattern
    std::function<engine::Vec2(int k)> mainThumbPosition;  // content-layer space
    engine::Vec2 mainThumbAnchor{0.5f, 0};
    engine::Vec2 mainThumbStartScale{1, 0};  // before the entrance pops them in
    int mainThumbZ = 15;
    int closedThumbOpacity = 150;      // thumbs 2..n at start
    bool mainThumbsStartOpen = false;  // thumbs 2..n start at 255: every category open from the start
    int reactingCategories = 0;        // thumbs past this are shown but never react and count no use (0 = all)

    // --- item row -------------------------------------------------------------
    RowDirection direction = RowDirection::Horizontal;
    int itemCount = 0;
    std::string subThumbPattern;                                         // printf pattern with (category, item)
    std::function<std::string(int category, int item)> subThumbPicture;  // when set, in place of the pattern
    engine::Vec2 rowPosition{30, 5};                                     // in the panel's space, anchor (0, 0)
    std::function<engine::Size(engine::Size panel)> viewSize;
    std::function<engine::Size(engine::Size panel)> contentSize;
    std::function<engine::Vec2(int k, engine::Size content)> subThumbPosition;
    float subThumbScale = 0.8f;

    // --- timings (seconds) ----------------------------------------------------
    float entranceLock = 2.5f;
    float subPanelDelay = 0.5f;  // after the thumbs start popping in
    float rowGlide = 1.0f;
    float rowLock = 1.05f;

    // --- looks (their locks: after a category change, after a choice) ------
    SelectedLook categoryLook;  // default: tint pulse and the unfold squash, 1.0 s lock
    ChosenLook chosenLook;      // default: marked, tint pulse and item squash, 1.0 s lock
};

// The bottom panel the flower decoration, invitation card and necklace lay
// out alike: the panel at `panelY` from the bottom, waiting at `panelStart`
// whatever the device; category k at (mainThumbX + mainThumbStepX (k - 1),
// mainThumbY from the bottom); the item row's window rowViewWidth wide over
// content fromLeft(rowContentWidth), item k at
// (fromLeft(subThumbX), whole units) + subThumbStepX (k - 1),
// subThumbDrop below the content's middle.
struct BottomRowLayout {
    float panelY = 0;
    engine::Vec2 panelStart;
    float mainThumbX = 0, mainThumbStepX = 0, mainThumbY = 0;
    float rowViewWidth = 900, rowContentWidth = 1650;
    float subThumbX = 150, subThumbStepX = 140, subThumbDrop = 5;
};
// Sets the positions and sizes of `setup` from `layout`; pictures, counts
// and looks stay the activity's.
void layOutBottomRow(ItemPanelSetup& setup, const BottomRowLayout& layout);

}  // namespace frame
