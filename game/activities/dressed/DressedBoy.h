// The boy's layers: shadow, eye blink and one picture per clothing
// category, children of the boy sprite "BoyDP_Boy.png" in its own
// coordinates. The boy dress-up (level 11) starts him in his default
// clothes; the photo shoot (level 12) dresses him from BoyDressupStore.
// Both build him with dressBoy(), so the layers cannot drift apart.
//
// Boy item k shows "BoyDP_UseItems_<k>_<n>.png"; by default n = 1, items
// 4 and 6 hidden (the default pictures of 1, 2, 3 and 5 are item 1 of
// their category). The eye blink runs forever: shown 0.1 s every 3.1 s.
//
// Names: "boyShadow", "boyEyeBlink", "boyItem<k>".
#pragma once

#include <array>

#include "engine/base/Types.h"
#include "game/frame/ThumbBasics.h"

namespace engine {
class Sprite;
}

namespace dressed {

inline constexpr int kBoyCategories = 6;

struct BoyLayer {
    engine::Vec2 position;  // in the boy's own coordinates
    int z = 0;
    engine::Vec2 anchor{0.5f, 0.5f};
    bool shownByDefault = true;
};

inline constexpr BoyLayer kBoyShadow{{137, 41}, -1};
inline constexpr BoyLayer kBoyEyeBlink{{142, 840}, 0};
// Boy item k at [k - 1], added in this order.
inline constexpr std::array<BoyLayer, kBoyCategories> kBoyItems{{
    {{140, 879}, 0},
    {{145, 645}, 2},
    {{142, 318}, 1},
    {{145, 640}, 3, {0.5f, 0.5f}, false},
    {{139, 52}, 0},
    {{142, 753}, 2, {0.5f, 1.0f}, false},  // hangs from its top edge
}};

enum class BoyOutfit {
    Defaults,  // every item at its default picture and visibility
    Stored,    // then each category with a BoyDressupStore entry wears it
};

struct DressedBoy {
    engine::Sprite* shadow = nullptr;
    engine::Sprite* eyeBlink = nullptr;
    frame::OneBased<engine::Sprite*> items;
};

// Adds the layers to `boy`. An empty result when `boy` is null.
DressedBoy dressBoy(engine::Sprite* boy, BoyOutfit outfit);

// Boy item k back to its default: picture 1, hidden for 4 and 6.
void wearBoyDefault(engine::Sprite* item, int k);

}  // namespace dressed
