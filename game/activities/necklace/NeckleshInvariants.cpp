// What must hold in the necklace design after every frame, whatever the
// player does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/necklace/NeckleshDesign.h"
#include "game/activities/necklace/NeckleshDesignTables.h"
#include "game/core/NodeStates.h"

namespace {
std::string thumb(int k) { return "main thumb " + std::to_string(k); }
}  // namespace

// Returns the first broken rule as text, or an empty string when all hold. The base class's rules
// come first, and the checks on counts and shape precede the code that uses them as indexes.
std::string NeckleshDesign::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    using namespace necklace;
    if (mainThumbs.count() != kCategories || smallStones.count() != kMaxSmallStones ||
        chainTypeThumbs.count() != kShapes)
        return "NeckleshDesign is missing thumbs or stones";
    // chainShape() reads the table at shape - 1 without a range check, so a shape outside 1..5
    // must be caught before it is called below.
    if (chainType < 1 || chainType > kShapes) return "chain shape " + std::to_string(chainType);
    int selected = 0;
    for (int k = 1; k <= kCategories; ++k) {
        const int opacity = mainThumbs[k]->getOpacity();
        if (opacity != kReadyOpacity && opacity != kMarkedOpacity && opacity != kDimmedOpacity)
            return thumb(k) + " has opacity " + std::to_string(opacity);
        // At most one button may be marked, and it must be the current category's. The counter
        // rises inside the condition, so a second marked button is reported even if its number
        // fits.
        if (opacity == kMarkedOpacity && (++selected > 1 || k != currentCategory))
            return thumb(k) + " is selected with category " + std::to_string(currentCategory);
    }
    // The tools' categories close once their work is done, and the next opens.
    const bool wiped = dirt->getOpacity() == 0, welded = crack->getOpacity() == 0;
    if (welded && !wiped) return "the crack is welded under the dirt";
    // Wiping sets the dirt to 0 in the same call that brings it to 10 or less, so 11 is the lowest
    // opacity that may last beyond a move; a value from 1 to 10 means that the step was not
    // finished.
    if (dirt->getOpacity() != 255 && !wiped && dirt->getOpacity() <= kGoneAt)
        return "the dirt stays at opacity " + std::to_string(dirt->getOpacity());
    if (crack->getOpacity() != 255 && !welded && crack->getOpacity() <= kGoneAt)
        return "the crack stays at opacity " + std::to_string(crack->getOpacity());
    // finishToolStep() dims the button and advances the category in the call that clears the dirt,
    // so the three must agree after every frame.
    if (wiped != (mainThumbs[kTowelCategory]->getOpacity() == kDimmedOpacity && currentCategory > kTowelCategory))
        return "the towel's button does not follow the dirt";
    if (welded != (currentCategory > kWeldCategory))
        return "category " + std::to_string(currentCategory) + " with the crack at " +
               std::to_string(crack->getOpacity());
    if (frame::ToolDrag::inHand(towelTool) && frame::ToolDrag::inHand(welder)) return "both tools are in the hand";
    if ((popupMode || wiped) && frame::ToolDrag::inHand(towelTool)) return "the towel is in the hand out of its step";
    // The torch belongs to the time between the two tool steps' ends: after the dirt is gone and
    // before the crack is.
    if ((popupMode || welded || !wiped) && frame::ToolDrag::inHand(welder))
        return "the torch is in the hand out of its step";
    // The flame's footprint shows whether the welding effects run.
    const bool effects = isBusy(fingerMarker);
    if (effects != (fingerMarker->getOpacity() == kMarkedOpacity)) return "the flame's footprint disagrees with itself";
    if (effects && !frame::ToolDrag::inHand(welder)) return "the welding effects run with the torch down";
    // Checked in one direction only, since the footprint may be marked while weldSparks is null or
    // no longer active.
    if (weldSparks && weldSparks->isActive() && !effects) return "the sparks run without the flame on the crack";
    if (!popupMode) {
        if (smallStoneCount != chainShape(chainType).smallStones)
            return std::to_string(smallStoneCount) + " small stones for shape " + std::to_string(chainType);
        // Eight stone sprites exist whatever the shape; shape 1 uses four, so stones 5 to 8 must
        // stay hidden.
        for (int k = smallStoneCount + 1; k <= kMaxSmallStones; ++k)
            if (smallStones[k]->isVisible())
                return "small stone " + std::to_string(k) + " shows with shape " + std::to_string(chainType);
    }
    if (finished && mainThumbs[kChainCategory]->getOpacity() == kDimmedOpacity)
        return "NeckleshDesign finished before the chain colours opened";
    return "";
}
