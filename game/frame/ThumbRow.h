// A scrolling row of thumbs: the item list of a bottom panel, a side panel
// or a middle panel, horizontal or vertical. The row is a plain helper held
// by the activity; its scroll view and thumbs are nodes in the scene graph
// (the scroll view is a child of the parent given to build(), the thumbs
// live in the scroll view's container) and live as long as the scene.
//
// Thumb state is held in the sprites' opacity, as on every panel:
// ready = reacts to a tap, marked = chosen (unless the look keeps it tappable),
// 150 = closed, 0 = not filled yet. Only 255 reacts.
//
// Typical use (a side panel of ten items, dress-up style):
//   frame::ThumbRowSetup setup;
//   setup.direction = frame::RowDirection::Vertical;
//   setup.itemCount = 10;
//   setup.picturePattern = "DP_SubThumb_%d_%d.png";       // (category, item)
//   setup.position = {5, 5};                               // in sidePanel space
//   setup.viewSize = {panelWidth, 738};
//   setup.contentSize = {panelWidth - 20, 1400};
//   setup.itemPosition = [](int k, engine::Size c) { return engine::Vec2{c.width / 2 + 5, 1330.0f - 140 * (k - 1)}; };
//   setup.chosen.staysSelectable = true;                   // a second tap takes it off
//   setup.chosen.remarkOnRefill = true;
//   row.build(sidePanel, setup);
//   row.refill(currentCategory, background, chosenItem);   // fill, jump to far end, glide home
//   if (int k = row.itemAt(touch)) ...
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "game/frame/ThumbBasics.h"

namespace engine {
class Node;
class ScrollView;
class Sprite;
class Touch;
}  // namespace engine

namespace frame {

// How the chosen item is shown, and what a tap on it does.
struct ChosenLook {
    enum class Squash {
        Item,  // frame::itemSquash(): (0.96, 1.08), (1.08, 0.96), (1, 1)
        Dip,   // scale to 0.8 in 0.3 s with back-in easing, back to 1 in 0.3 s
        None,
    };
    engine::Color3B pulseTint{150, 100, 255};  // the tint pulse, forever, 0.5 s each way
    engine::Color3B pulseRest{255, 255, 255};
    Squash squash = Squash::Item;
    float lock = 1.0f;             // seconds the input lock runs after a choice
    bool staysSelectable = false;  // chosen keeps 255: a second tap is a take-off
    bool remarkOnRefill = false;   // refill() pulses the category's chosen item again
};

struct ThumbRowSetup {
    RowDirection direction = RowDirection::Horizontal;
    int itemCount = 0;
    std::string picturePattern;  // "%d" pattern with (category, item)
    // When set, the picture of (category, item) in place of picturePattern:
    // rows whose categories follow no one pattern (one pattern per
    // category, or a choice made earlier in the scene).
    std::function<std::string(int category, int item)> pictureFor;
    std::string scrollName = "subThumbScroll";
    std::string thumbName = "subThumb";  // thumb k is named thumbName + k
    engine::Vec2 position;               // the row's corner in the parent's space, anchor (0, 0)
    engine::Size viewSize;               // the window
    engine::Size contentSize;            // what scrolls behind it
    std::function<engine::Vec2(int k, engine::Size content)> itemPosition;  // container space
    float itemScale = 0.8f;
    int z = 0;                // in the parent
    float glide = 1.0f;       // seconds from the far end home
    float glideLock = 1.05f;  // seconds after the glide starts until the row takes touches
    ChosenLook chosen;
};

// The content offset that shows the row's far end (its right end, or the
// top of a vertical list).
engine::Vec2 farEndOffset(const engine::ScrollView* scroll, RowDirection direction);
// Disables touch and jumps `scroll` to its far end; `lockNode` then runs
// the glide home in `glide` s, waits `lock` s and enables touch again (the
// wait is also an input lock when lockNode is the activity's background).
void glideRowIn(engine::ScrollView* scroll, RowDirection direction, engine::Node* lockNode, float glide, float lock);
// The first thumb in first..last under the touch, inside the scroll's
// window, with opacity 255; 0 when none (last 0 = all).
int thumbInRowAt(const engine::ScrollView* scroll, const OneBased<engine::Sprite*>& thumbs, const engine::Touch* touch,
                 int first = 1, int last = 0);

// What a tap on an item turned out to be.
enum class ItemChoice { None, Chosen, TakenOff };

class ThumbRow {
public:
    // Creates the scroll view in `parent` and itemCount thumbs with the
    // pictures for category 1, opacity 0. False when a node could not be made.
    bool build(engine::Node* parent, const ThumbRowSetup& setup);
    // A second list in the scroll view another row built (two lists at the
    // same places, shown one at a time by their opacity): only the thumbs
    // are made, in `shared`'s container; the setup's window, content and
    // scroll name are taken from `shared`. False when a node could not be made.
    bool buildInside(engine::ScrollView* shared, const ThumbRowSetup& setup);
    const ThumbRowSetup& setup() const { return setup_; }

    // Every thumb takes its picture for `category`, opacity 255, its actions
    // stopped and white; with remarkOnRefill, `chosenItem` (0 = none) pulses.
    void fill(int category, int chosenItem = 0);
    // fill() and glideRowIn(): the row shows its far end and glides home.
    void refill(int category, engine::Node* lockNode, int chosenItem = 0);
    // Shows thumbs 1..n only (the rest hidden); content size and item
    // positions follow `content`.
    void showItems(int n, engine::Size content);

    // The item under the touch (window test, opacity 255); 0 when none.
    int itemAt(const engine::Touch* touch) const;

    // Every thumb back to 255, actions stopped, white; nothing marked.
    void resetAll();
    // Marks thumb k with the chosen look: tint pulse and squash; marked
    // unless the look keeps it selectable.
    void mark(int k);
    // Only the tint pulse of the chosen look (what a refill shows).
    void pulse(int k);
    int marked() const { return marked_; }

    // Filled by build(); the names activities and tests use.
    engine::ScrollView* scroll = nullptr;
    OneBased<engine::Sprite*> items;

private:
    bool addItems();
    std::string pictureOf(int category, int item) const;

    ThumbRowSetup setup_;
    int marked_ = 0;
};

}  // namespace frame
