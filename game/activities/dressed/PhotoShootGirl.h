// The girl of the photo shoot (level 12): the same layers as in the
// dress-up, as children of her body sprite "DP_Body.png" in its own
// coordinates, with the items that are not worn hidden. The photo shoot
// creates the body (anchor (0.5, 0.2), its own position, scale and
// breathing) and dresses it with
//   dressed::buildDressedGirl(girl, dressed::kPhotoShootGirl);
#pragma once

#include "game/activities/dressed/DressedGirl.h"

namespace dressed {

inline constexpr GirlLayout kPhotoShootGirl{
    .whitePart = {{142, 785}, -1},
    .shadow = {{160, 21}, -1},
    .body = {},  // the parent is the body
    .extraHand = {{45, 549}, 7},
    .defaultDress = {{150, 545}, 2},
    .hair = {{142, 787}, 5},
    .makeup = {{{{141, 784}, -1}, {{141, 787}, 4}, {{140, 791}, 3}, {{141, 772}, 4}, {{140, 749}, 4}}},
    .outfit = {{{{144, 582}, 7},
                {{147, 238}, 3},
                {{148, 323}, 7},
                {{156, 43}, 2},
                {{141, 769}, 6, {0.5f, 1.0f}},
                {{132, 449}, -2}}},
    .order = {GirlPart::Shadow, GirlPart::WhitePart, GirlPart::Makeup, GirlPart::ExtraHand, GirlPart::Outfit,
              GirlPart::DefaultDress, GirlPart::Hair, GirlPart::Body},
    .partCount = 7,  // everything but Body
    .defaultHair = "DP_MainTainHair_7_1.png",
    .unwornHidden = true,
};

}  // namespace dressed
