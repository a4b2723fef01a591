// What must hold in the make-up after every frame, whatever the player
// does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "game/activities/makeup/MakeUpView.h"
#include "game/activities/makeup/MakeUpViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"

namespace {
std::string category(int k) { return "category " + std::to_string(k); }
}  // namespace

std::string MakeUpView::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    // 0 is valid: the make-up starts with no category until the player picks one.
    if (currentCategory < 0 || currentCategory > makeup::kCategories)
        return "MakeUpView has category " + std::to_string(currentCategory);
    // rubEyes() sets the count back to 0 in the same call that reaches the limit, so the limit
    // itself must not be seen here.
    if (rubCount < 0 || rubCount >= makeup::kEyeRubCheckPoints)
        return "MakeUpView counted " + std::to_string(rubCount) + " eye-rub checkpoints";
    // Likewise rubBareOverlay() returns the overlay to 0 once the fade reaches kBareFadeDone.
    if (bareOverlay->getOpacity() >= makeup::kBareFadeDone)
        return "MakeUpView's bare overlay reached opacity " + std::to_string(bareOverlay->getOpacity());
    for (int k = 1; k <= makeup::kCategories; ++k) {
        const int item = chosenItem(k);
        if (item < 0 || item > makeup::kItems)
            return "MakeUpView chose item " + std::to_string(item) + " in " + category(k);
        if (MaintainMKToDP[size_t(k)] < 0 || MaintainMKToDP[size_t(k)] > makeup::kItems)
            return "MaintainMKToDP holds " + std::to_string(MaintainMKToDP[size_t(k)]) + " for " + category(k);
        // Only a standing choice must match. takeOff() clears the chosen item but leaves
        // MaintainMKToDP alone, so 0 beside a stored 6 is fine, while 4 beside 6 is not.
        if (item != 0 && MaintainMKToDP[size_t(k)] != item) return "MaintainMKToDP lost the choice of " + category(k);
        // Ready means applied; marked means the picture may still show but does not count towards
        // completion.
        const int opacity = facePicture(k)->getOpacity();
        if (opacity != kReadyOpacity && opacity != kMarkedOpacity)
            return "MakeUpView's " + category(k) + " picture has opacity " + std::to_string(opacity);
    }
    int counted = 0;
    for (int k = 1; k <= makeup::kCategories; ++k) counted += isProgressCounted(k) ? 1 : 0;
    // setProgress() counts a category before its bar starts to fill, so the bar may lag but not
    // lead: two counted categories allow 40 %, plus 0.01 for float rounding.
    if (progress.percent() > 20.0f * float(counted) + 0.01f)
        return "MakeUpView's bar shows " + std::to_string(progress.percent()) + " % for " + std::to_string(counted) +
               " categories";
    return "";
}
