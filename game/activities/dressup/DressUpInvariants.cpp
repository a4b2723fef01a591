// What must hold in the dress-up after every frame, whatever the player
// does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "game/activities/dressup/DressUp.h"
#include "game/activities/dressup/DressUpTables.h"
#include "game/core/SharedState.h"

// Compares the scene's progress with the shared outfit array and returns a message for the first
// rule that fails, or an empty string when they hold. The base class's checks come first, then the
// current category, the choice in each category and the finish flag. The array's ranges and the
// rule that a dress excludes a top or a bottom come last.
std::string DressUp::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    using namespace dressup;
    if (currentCategory < 1 || currentCategory > kCategories)
        return "DressUp is in category " + std::to_string(currentCategory);
    bool allDone = true;
    for (int k = 1; k <= kCategories; ++k) {
        const int chosen = chosenItem(k);
        if (chosen < 0 || chosen > kItems)
            return "DressUp chose item " + std::to_string(chosen) + " in " + std::to_string(k);
        if (chosen != 0 && !categoryDone(k))
            return "DressUp wears item " + std::to_string(chosen) + " of an unused category";
        allDone = allDone && categoryDone(k);
    }
    // Checked both ways: six used categories without the finish flag fail, and so does the flag
    // with five.
    if (allDone != finished)
        return allDone ? "DressUp has all six categories but did not finish" : "DressUp finished early";
    for (size_t k = 0; k < MaintainDPToPhoto.size(); ++k) {
        const int worn = MaintainDPToPhoto[k];
        const bool category = k >= 1 && k <= static_cast<size_t>(kCategories);
        // Slots outside 1 to 6 must hold 0; inside, 10 passes and 11 is reported.
        if (worn < 0 || worn > (category ? kItems : 0))
            return "MaintainDPToPhoto[" + std::to_string(k) + "] is " + std::to_string(worn);
    }
    if (MaintainDPToPhoto[dressed::kDress] != 0 &&
        (MaintainDPToPhoto[dressed::kTop] != 0 || MaintainDPToPhoto[dressed::kBottom] != 0))
        return "MaintainDPToPhoto records a dress with a top or a bottom";
    return "";
}
