// What must hold in the hand spa after every frame, whatever the player
// does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "game/activities/handspa/HandSpaView.h"
#include "game/activities/handspa/HandSpaViewTables.h"
#include "game/core/NodeStates.h"

using namespace handspa;

// Returns the first rule found broken, or an empty string when all hold. The step's range is
// tested early because later rules choose their limits by the step.
std::string HandSpaView::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    const int step = getToolStep();
    if (step < 1 || step > kSteps) return "HandSpaView is at step " + std::to_string(step);
    const int page = getPanelPage();
    if (page != (step <= 2 ? 1 : 2))
        return "HandSpaView shows page " + std::to_string(page) + " at step " + std::to_string(step);

    // A long nail's state is its opacity: cutNail takes it from ready to marked, then to 0 at the
    // snap, so no value in between may show up.
    int cut = 0, beingCut = 0;
    for (const engine::Sprite* nail : longNails) {
        const int o = nail->getOpacity();
        if (o != kReadyOpacity && o != kMarkedOpacity && o != 0) return "a long nail has opacity " + std::to_string(o);
        cut += o == 0;
        beingCut += o == kMarkedOpacity;
    }
    if (beingCut > 1) return "HandSpaView cuts " + std::to_string(beingCut) + " nails at once";
    // For the first nail, cut and stepCount go from 0 and 0 to 1 and 0 at the snap, then to 1 and
    // 1 in afterCut. With 2 and 0, a second nail would have fallen before the first was counted.
    if (step == 1) {
        // A nail falls half a second into its cut; it is counted when the cutter is back.
        if (stepCount < 0 || stepCount > cut || cut > stepCount + 1)
            return "HandSpaView counted " + std::to_string(stepCount) + " nails with " + std::to_string(cut) + " cut";
    } else if (cut != kLongNails) {
        return "HandSpaView left step 1 with " + std::to_string(cut) + " nails cut";
    }
    // One counter serves the dabs and then the rubs. Both set it back to 0 on reaching kCreams, so
    // the full count is not seen between frames.
    if (step == 2 && (stepCount < 0 || stepCount >= kCreams))
        return "HandSpaView counted " + std::to_string(stepCount) + " creams";
    if (step > 2 && stepCount != 0)
        return "HandSpaView keeps a count of " + std::to_string(stepCount) + " in step " + std::to_string(step);
    if (creamRubPhase && step != 2) return "HandSpaView rubs cream in step " + std::to_string(step);
    if (hand->getTag() == kBusyTag && !creamRubPhase) return "the hand is rubbed outside the rubbing phase";
    for (size_t i = 0; i < creamBlobs.size(); ++i) {
        const int blob = creamBlobs[i]->getOpacity(), spot = eczemaSpots[i]->getOpacity();
        // creamRubbedIn zeroes both in one call, so a lone 0 means the pair has come apart.
        if ((blob == 0) != (spot == 0)) return "cream " + std::to_string(i + 1) + " and its spot disagree";
        if (step > 2 && blob != 0) return "cream " + std::to_string(i + 1) + " is left after step 2";
    }
    if (tray.entry(1)->getTag() == kBusyTag && step != 1)
        return "the cutter is in the hand in step " + std::to_string(step);
    return "";
}
