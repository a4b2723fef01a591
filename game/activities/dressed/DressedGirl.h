// The girl as the earlier activities left her: body, carried-over make-up
// and hair, and the outfit of the dress-up. The dress-up (level 4) and the
// photo shoot (level 12) both build her with buildDressedGirl(), each with
// its own layout (where each layer sits, its z, and the order the layers
// are added in), so the two scenes wear the same layers by the same rules.
//
// Rules applied from the shared globals (game/core/SharedState.h):
//   make-up item d (1..5): "DP_MaintainItem_<d>_1.png", items 3 and 4
//     hidden; when MaintainMKToDP[d] is not 0 it shows
//     "DP_MaintainItem_<d>_<MaintainMKToDP[d]>.png".
//   outfit item k (1..6): "DP_UseItems_<k>_1.png" not worn; when
//     MaintainDPToPhoto[k] is not 0 it is worn (opacity 255, shown) with
//     "DP_UseItems_<k>_<MaintainDPToPhoto[k]>.png".
//   default dress: hidden while a top, a bottom or a dress (1..3) is worn.
//   hair: the layout's default picture, or "DP_MainTainHair_<storeHair>_
//     <storeHairColor>.png" once the hair spa has stored a style.
//
// Every sprite is added to the given parent and belongs to the scene graph.
// Names: "whitePart", "makeupItem<d>", "shadow", "girlBody", "extraHand",
// "useItem<k>", "defaultDress", "hairPicture".
#pragma once

#include <array>

#include "engine/base/Types.h"
#include "game/frame/ThumbBasics.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace dressed {

inline constexpr int kMakeupItems = 5;
inline constexpr int kOutfitCategories = 6;
inline constexpr int kTop = 1;
inline constexpr int kBottom = 2;
inline constexpr int kDress = 3;

// Where one layer sits, in its parent's space.
struct Placed {
    engine::Vec2 position;
    int z = 0;
    engine::Vec2 anchor{0.5f, 0.5f};
};

// The layer groups, in the order a layout adds them.
enum class GirlPart { WhitePart, Makeup, Shadow, Body, ExtraHand, Outfit, DefaultDress, Hair };

struct GirlLayout {
    Placed whitePart, shadow, body, extraHand, defaultDress, hair;
    std::array<Placed, kMakeupItems> makeup;       // item d at [d - 1]
    std::array<Placed, kOutfitCategories> outfit;  // category k at [k - 1]
    // Equal z draws in the order added; Body left out when the parent is
    // the body itself (the photo shoot's girl).
    std::array<GirlPart, 8> order;
    int partCount = 8;
    const char* defaultHair = "DP_MainTainHair_4_1.png";
    // How an item that is not worn waits: hidden at opacity 255 (true), or
    // shown at opacity 0 so a fade can bring it in (false).
    bool unwornHidden = false;
};

struct DressedGirl {
    engine::Sprite* whitePart = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::Sprite* body = nullptr;  // null when the layout has no Body
    engine::Sprite* extraHand = nullptr;
    engine::Sprite* defaultDress = nullptr;
    engine::Sprite* hair = nullptr;
    frame::OneBased<engine::Sprite*> makeupItems;
    frame::OneBased<engine::Sprite*> useItems;
};

// Builds the girl into `parent` from the shared globals. An empty result
// (null members) when `parent` is null.
DressedGirl buildDressedGirl(engine::Node* parent, const GirlLayout& layout);

// True while MaintainDPToPhoto wears a top, a bottom or a dress.
bool wearsGarment();

}  // namespace dressed
