// What must hold in the flower decoration after every frame, whatever the
// player does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "game/activities/flowerdeco/FlowerDecoView.h"
#include "game/activities/flowerdeco/FlowerDecoViewTables.h"
#include "game/core/NodeStates.h"

namespace {}  // namespace

std::string FlowerDecoView::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    if (mainThumbs.count() != flowerdeco::kCategories || flowerItems.count() != flowerdeco::kCategories)
        return "FlowerDecoView has " + std::to_string(mainThumbs.count()) + " categories";
    // Category k opens with the first item chosen in k - 1, and only then.
    broken = checkCategoryButtons(kDimmedOpacity, true);
    if (broken.empty()) broken = checkItemRowButtons();
    if (!broken.empty()) return broken;
    if (finished && !categoryProgress.used(flowerdeco::kLastCategory))
        return "FlowerDecoView finished before its last category was used";
    for (int k = 1; k <= flowerItems.count(); ++k) {
        const float scale = flowerItems[k]->getScale();
        if (scale < 1 || scale > flowerdeco::kLowItemPopScale)
            return "flower item " + std::to_string(k) + " at scale " + std::to_string(scale);
    }
    return "";
}
