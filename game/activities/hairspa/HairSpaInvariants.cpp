// What must hold in the hair spa after every frame, whatever the player
// does: the monkey checks it (ActivityLayer::checkInvariants).
#include <algorithm>
#include <string>

#include "game/activities/hairspa/HairSpaView.h"
#include "game/activities/hairspa/HairSpaViewTables.h"
#include "game/core/SharedState.h"

namespace {
// The value goes through a double, so whole numbers print with six decimals: step 7 reads
// "HairSpaView has step 7.000000".
std::string outOfRange(const std::string& what, double value) {
    return "HairSpaView has " + what + " " + std::to_string(value);
}
}  // namespace

// Returns the first broken rule as text, or an empty string when all of them hold. The base
// class's complaint goes out unchanged, ahead of the checks here.
std::string HairSpaView::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    const int toolStep = tray.step();
    const int panelPage = tray.page();
    if (toolStep < 1 || toolStep > hairspa::kSteps) return outOfRange("step", toolStep);
    if (panelPage < 1 || panelPage > 2) return outOfRange("tray page", panelPage);
    // The page follows from the step: 1 to 3 belong to page 1, 4 and later to page 2, so step 4
    // with page 1 is reported.
    if (panelPage != (toolStep <= 3 ? 1 : 2))
        return outOfRange("tray page at step " + std::to_string(toolStep), panelPage);
    // The counter is pours, then foamed bubbles, rinsed bubbles or wiped drops.
    const int most = toolStep == 1   ? hairspa::kFoamBubbles
                     : toolStep == 2 ? hairspa::kRinsedBubbles
                     : toolStep == 3 ? hairspa::kDrops
                                     : 0;
    // From step 4 on the limit is 0, so a count left over from the drops is reported too.
    if (progressCount < 0 || progressCount > most) return outOfRange("counted", progressCount);
    if (parkedSpot < 1 || parkedSpot > 4) return outOfRange("the bottle parked at spot", parkedSpot);
    // 0 means that no style was chosen yet.
    if (chosenHair < 0 || chosenHair > hairspa::kListItems) return outOfRange("style", chosenHair);
    if (chosenHairColor < 0 || chosenHairColor > hairspa::kListItems) return outOfRange("colour", chosenHairColor);
    if (toolStep == 6 && chosenHair == 0) return "HairSpaView colours without a style";
    const float percent = progress.percent();
    if (percent < 0 || percent > 100) return outOfRange("the bar at", percent);
    if (appliedHairColor < 0 || appliedHairColor > hairspa::kListItems)
        return outOfRange("applied colour", appliedHairColor);
    // Mirrors what doneAction() hands on: the last completed colouring, or colour 1 when
    // appliedHairColor is still 0. chosenHairColor is left out because a colour may be chosen and
    // never rubbed in.
    if (finished && (storeHair != chosenHair || storeHairColor != std::max(appliedHairColor, 1)))
        return "HairSpaView finished without handing on its style and colour";
    return "";
}
