// What must hold in the cake decoration after every frame, whatever the
// player does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "engine/render/RenderTexture.h"
#include "game/activities/cake/CakeDecoration.h"
#include "game/activities/cake/CakeDecorationTables.h"
#include "game/core/NodeStates.h"

namespace {
std::string say(const char* what, int value) {
    return std::string("CakeDecoration ") + what + " " + std::to_string(value);
}
}  // namespace

std::string CakeDecoration::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    using namespace cake;
    if (cakeNumber < 1 || cakeNumber > kCakes) return say("shows cake", cakeNumber);
    if (itemCount != (currentCategory == kCakeCategory ? kCakes : kItems))
        return say("shows", itemCount) + " items in category " + std::to_string(currentCategory);
    if (paintLayerIndex < 0) return say("has paint layer", paintLayerIndex);
    if (paintLayerIndex > 0 && !paintLayer.isPresent()) return "CakeDecoration counts a paint layer it does not have";

    // Full-screen targets do not pile up: the current layer, and the one a
    // capture has just replaced until it leaves the scene.
    int layers = 0;
    for (const engine::Node* child : contentLayer->getChildren())
        if (dynamic_cast<const engine::RenderTexture*>(child) && child != eatTarget.target()) ++layers;
    if (layers > 2) return say("holds paint layers:", layers);

    int chosen = 0;
    for (const engine::Sprite* thumb : subThumbs) chosen += isMarked(thumb);
    if (chosen > 1) return say("marks sub-thumbs as chosen:", chosen);

    bool allUsed = true;
    for (int k = 1; k <= kCategories; ++k) allUsed = allUsed && categoryUsed(k);
    if (allUsed != finished)
        return allUsed ? "CakeDecoration has used every category but did not finish"
                       : "CakeDecoration finished with a category unused";
    if (eatMode && !finished) return "CakeDecoration is eaten before it is finished";
    return "";
}
