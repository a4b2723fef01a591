// What must hold in the gift box after every frame, whatever the player
// does: the monkey checks it (ActivityLayer::checkInvariants).
#include <cmath>
#include <string>

#include "game/activities/giftbox/GiftBoxView.h"

namespace {
constexpr float kSlack = 0.01f;  // design units of rounding in a glide
}  // namespace

std::string GiftBoxView::checkInvariants() const {
    using namespace giftbox;
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    if (mainThumbs.count() != kCategories || giftItems.count() != kCategories)
        return "GiftBoxView has " + std::to_string(mainThumbs.count()) + " categories";
    // Category k opens with the first item chosen in k - 1, and only then.
    broken = checkCategoryButtons(kClosedCategory, true);
    if (broken.empty()) broken = checkItemRowButtons();
    if (!broken.empty()) return broken;
    if (finished && !categoryProgress.used(kLastCategory)) return "GiftBoxView finished before category 10 was used";
    // The shared spot only ever steps aside by 200 and comes back.
    for (int k : {kSharedSpotA, kSharedSpotB}) {
        const engine::Vec2 at = giftItems[k]->getPosition(), home = homeOf(k);
        if (std::abs(at.x - home.x) > kStepAside + kSlack || std::abs(at.y - home.y) > kSlack)
            return "gift item " + std::to_string(k) + " strayed to (" + std::to_string(at.x) + ", " +
                   std::to_string(at.y) + ")";
    }
    for (int k = 1; k <= kCategories; ++k) {
        const float rotation = giftItems[k]->getRotation();
        const float scale = giftItems[k]->getScaleX();
        if (rotation < -kSlack || rotation > kTurn + kSlack)
            return "gift item " + std::to_string(k) + " turned by " + std::to_string(rotation);
        if (scale < 1 - kSlack || scale > kPopScale + kSlack)
            return "gift item " + std::to_string(k) + " at scale " + std::to_string(scale);
    }
    return "";
}
