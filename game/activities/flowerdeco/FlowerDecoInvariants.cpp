// What must hold in the flower decoration after every frame, whatever the
// player does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "game/activities/flowerdeco/FlowerDecoView.h"
#include "game/activities/flowerdeco/FlowerDecoViewTables.h"

namespace {
constexpr int kOpen = 255, kSelected = 254, kClosed = 150, kEmpty = 0;
std::string thumb(int k) { return "main thumb " + std::to_string(k); }
}  // namespace

std::string FlowerDecoView::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    if (mainThumbs.count() != flowerdeco::kCategories || flowerItems.count() != flowerdeco::kCategories)
        return "FlowerDecoView has " + std::to_string(mainThumbs.count()) + " categories";
    for (int k = 1; k <= mainThumbs.count(); ++k) {
        const int opacity = mainThumbs[k]->getOpacity();
        if (opacity != kOpen && opacity != kSelected && opacity != kClosed)
            return thumb(k) + " has opacity " + std::to_string(opacity);
        if ((opacity == kSelected) != (k == currentCategory))
            return thumb(k) + " at " + std::to_string(opacity) + " with category " + std::to_string(currentCategory);
        // Category k opens with the first item chosen in k - 1, and only then.
        if (k > 1 && (opacity == kClosed) == categoryProgress.used(k - 1))
            return thumb(k) + " at " + std::to_string(opacity) + " after category " + std::to_string(k - 1) +
                   (categoryProgress.used(k - 1) ? " was used" : " was not used");
    }
    int chosen = 0;
    for (int n = 1; n <= subThumbs.count(); ++n) {
        const int opacity = subThumbs[n]->getOpacity();
        if (opacity != kOpen && opacity != kSelected && opacity != kEmpty)
            return "sub-thumb " + std::to_string(n) + " has opacity " + std::to_string(opacity);
        if (opacity == kSelected && ++chosen > 1) return "two sub-thumbs are chosen at once";
    }
    if (finished && !categoryProgress.used(flowerdeco::kLastCategory))
        return "FlowerDecoView finished before its last category was used";
    for (int k = 1; k <= flowerItems.count(); ++k) {
        const float scale = flowerItems[k]->getScale();
        if (scale < 1 || scale > flowerdeco::kLowItemPopScale)
            return "flower item " + std::to_string(k) + " at scale " + std::to_string(scale);
    }
    return "";
}
