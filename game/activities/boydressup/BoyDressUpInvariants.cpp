// What must hold in the boy's dress-up after every frame, whatever the
// player does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "game/activities/boydressup/BoyDressUp.h"
#include "game/activities/boydressup/BoyDressUpTables.h"
#include "game/core/SharedState.h"

std::string BoyDressUp::checkInvariants() const {
    // A broken frame rule is reported alone: the checks below run only when the base class returns
    // an empty string.
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    using namespace boydressup;
    bool allUsed = true;
    for (int k = 1; k <= kCategories; ++k) {
        const int chosen = chosenItem(k);
        const int stored = BoyDressupStore[static_cast<size_t>(k)];
        if (chosen < 0 || chosen > kItems)
            return "BoyDressUp wears item " + std::to_string(chosen) + " in " + std::to_string(k);
        // Every choice is stored, and a take-off empties its entry.
        if (chosen != 0 && stored != chosen)
            return "BoyDressupStore[" + std::to_string(k) + "] is " + std::to_string(stored) + " while item " +
                   std::to_string(chosen) + " is worn";
        // One direction only: a used category with chosen item 0 passes, as after a take-off.
        if (chosen != 0 && !categoryUsed(k)) return "BoyDressUp wears an item of an unused category";
        allUsed = allUsed && categoryUsed(k);
    }
    // Both directions count: with five of the six categories used, finished must still be false,
    // and with all six it must be true.
    if (allUsed != finished)
        return allUsed ? "BoyDressUp has all six categories but did not finish" : "BoyDressUp finished early";
    for (size_t k = 0; k < BoyDressupStore.size(); ++k) {
        const int stored = BoyDressupStore[k];
        const bool category = k >= 1 && k <= static_cast<size_t>(kCategories);
        // Slots 1 to 6 may hold 0 to 10, where 0 means no item; slot 0 and any slot past 6 belong
        // to no category and must stay 0.
        if (stored < 0 || stored > (category ? kItems : 0))
            return "BoyDressupStore[" + std::to_string(k) + "] is " + std::to_string(stored);
    }
    return "";
}
