// The category buttons (main thumbs) of an activity: a row of thumbs placed
// straight in a parent (usually the content layer), or inside their own
// scroll view (a category strip that glides in). The bar is a plain helper
// held by the activity; its thumbs (and scroll view) are nodes of the scene
// graph and live as long as the scene.
//
// State is held in the thumbs' opacity: ready = available, marked = selected,
// `closedOpacity` = not open yet (or done). Only 255 reacts, and only
// thumbs 1..reactingCount.
//
// Thumb `startSelected` (1) starts selected, the others closed (or
// available when `startOpen`); with startSelected 0 none is selected and
// all are available. select(k) moves the selection with the look below;
// openAfter(k) opens thumb k + 1 when it is still closed, for categories
// that open one after another.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "game/frame/Animations.h"
#include "game/frame/ThumbBasics.h"

namespace engine {
class Node;
class ScrollView;
class Sprite;
class Touch;
}  // namespace engine

namespace frame {

// How the selected category button is shown.
struct SelectedLook {
    enum class Squash {
        Unfold,   // squashed to 0.5 along the axis it unfolds on, back to 1 in 0.5 s (back-out)
        Item,     // frame::itemSquash()
        Flatten,  // squashed to half height, back to 1 in 0.5 s (back-out), for thumbs that start full size
        None,
    };
    bool tintPulse = true;  // tint pulse forever, 0.5 s each way
    engine::Color3B pulseTint{150, 250, 200};
    engine::Color3B pulseRest{250, 250, 250};
    // Non-empty: the selected thumb shows this "%d" pattern with k (e.g.
    // "DP_MainThumb_Selected_%d.png"); the others their plain pictures.
    std::string selectedPattern;
    Squash squash = Squash::Unfold;
    bool scalePulse = false;  // also breathes with `pulse`
    Pulse pulse{0.9f, 0.5f, 0.3f, 1.0f, Ease::BackIn, Ease::None};
    float lock = 1.0f;  // seconds of input lock after a change (0 = none)
    const char* sound = "NewTapSFX.mp3";
};

struct CategoryBarSetup {
    int count = 0;
    std::string picturePattern;  // "%d" pattern with k
    // When set, thumb k's plain picture in place of picturePattern (bars
    // whose buttons follow no one pattern).
    std::function<std::string(int k)> pictureFor;
    std::string thumbName = "mainThumb";          // thumb k is named thumbName + k
    std::function<engine::Vec2(int k)> position;  // in the thumbs' parent (the scroll's container when scrolled)
    engine::Vec2 anchor{0.5f, 0};
    engine::Vec2 startScale{1, 0};  // before an entrance pops them in; also the unfold axis
    int z = 15;
    int closedOpacity = 150;
    bool startOpen = false;  // thumbs 2..n start at 255 instead of closed
    int startSelected = 1;   // the thumb that starts selected; 0 = none (all start open)
    int reactingCount = 0;   // thumbs beyond this never react (0 = all)
    SelectedLook look;

    // Own scroll view (scrollViewSize non-zero): placed at scrollPosition,
    // anchor (0, 0), in the parent; the thumbs live in its container.
    std::string scrollName = "mainThumbScroll";
    engine::Vec2 scrollPosition;
    engine::Size scrollViewSize;
    engine::Size scrollContentSize;
    RowDirection scrollDirection = RowDirection::Horizontal;
    int scrollZ = 0;
};

class CategoryBar {
public:
    // Creates the thumbs (and the scroll view) in `parent`. False when a
    // node could not be made.
    bool build(engine::Node* parent, const CategoryBarSetup& setup);
    const CategoryBarSetup& setup() const { return setup_; }

    // The reacting thumb under `point`, given in the thumbs' parent space
    // (bars without a scroll view); first..last narrows the search (last 0
    // = all). 0 when none.
    int thumbAt(engine::Vec2 point, int first = 1, int last = 0) const;
    // The same for a touch, through the scroll window when there is one.
    int thumbAt(const engine::Touch* touch) const;

    // Moves the selection from `previous` to k with the look: the sound,
    // every thumb's actions stopped, `previous` back to 255 (white, scale 1,
    // plain picture), thumb k marked with its squash, pulses and picture.
    // Closed thumbs stay closed. The input lock is the caller's (look.lock).
    void select(int k, int previous);
    // Opens thumb k + 1 if it is still closed; true when it opened.
    bool openAfter(int k);
    bool isClosed(int k) const;
    // Pops the thumbs in: thumb k scales to 1 after 0.1 k s with its sound.
    void popIn();
    // A bar in its own scroll view: jump to the far end and glide home.
    void glideIn(engine::Node* lockNode, float glide, float lock);

    // Filled by build().
    engine::ScrollView* scroll = nullptr;
    OneBased<engine::Sprite*> thumbs;

private:
    std::string pictureOf(int k) const;

    CategoryBarSetup setup_;
};

}  // namespace frame
