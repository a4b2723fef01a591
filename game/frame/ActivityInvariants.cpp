// The frame's rules of a running activity, checked by the monkey after
// every frame and by the tests: the level, the chosen category, the item
// panel's buttons. Part of the pilots library.
#include <string>

#include "game/core/NodeStates.h"
#include "game/frame/ActivityLayer.h"

// Returns an empty string while the rules hold, otherwise a sentence about the first one broken.
// The two checks below answer the same way.
std::string ActivityLayer::checkInvariants() const {
    if (level_ < 1 || level_ > 12) return className_ + " reports level " + std::to_string(level_);
    // An activity whose options start at category 0 may stay there until a category is picked. One
    // that starts at 1 and later shows 0 gets no such allowance.
    const bool noneYet = options_.firstCategory == 0 && currentCategory == 0;
    if (mainThumbs.count() > 0 && !noneYet && !mainThumbs.contains(currentCategory))
        return className_ + " has category " + std::to_string(currentCategory) + " of " +
               std::to_string(mainThumbs.count());
    return "";
}

namespace {
constexpr int kEmptyButton = 0;
std::string categoryButton(int k) { return "main thumb " + std::to_string(k); }
}  // namespace

// `closedOpacity` is the activity's own look for a button that is not open yet, accepted here
// beside ready and marked.
std::string ActivityLayer::checkCategoryButtons(int closedOpacity, bool opensAfterUse) const {
    for (int k = 1; k <= mainThumbs.count(); ++k) {
        const int opacity = mainThumbs[k]->getOpacity();
        if (opacity != kReadyOpacity && opacity != kMarkedOpacity && opacity != closedOpacity)
            return categoryButton(k) + " has opacity " + std::to_string(opacity);
        // Checked in both directions: the current category's button must be marked and no other
        // may be. With category 0, a marked button is always reported.
        if ((opacity == kMarkedOpacity) != (k == currentCategory))
            return categoryButton(k) + " at " + std::to_string(opacity) + " with category " +
                   std::to_string(currentCategory);
        // Button k must look closed exactly while category k - 1 is unused. With a closed opacity
        // of 150, button 3 is reported at 150 once category 2 was used, and at 255 before that.
        // Button 1 has no predecessor and is exempt.
        if (opensAfterUse && k > 1 && (opacity == closedOpacity) == categoryProgress.used(k - 1))
            return categoryButton(k) + " at " + std::to_string(opacity) + " after category " + std::to_string(k - 1) +
                   (categoryProgress.used(k - 1) ? " was used" : " was not used");
    }
    return "";
}

std::string ActivityLayer::checkItemRowButtons() const {
    int chosen = 0;
    for (int n = 1; n <= subThumbs.count(); ++n) {
        const int opacity = subThumbs[n]->getOpacity();
        if (opacity != kReadyOpacity && opacity != kMarkedOpacity && opacity != kEmptyButton)
            return "sub-thumb " + std::to_string(n) + " has opacity " + std::to_string(opacity);
        // The counter rises only for a marked button, so none or one chosen passes and the second
        // is reported.
        if (opacity == kMarkedOpacity && ++chosen > 1) return "two sub-thumbs are chosen at once";
    }
    return "";
}
