// What must hold in the invitation card after every frame, whatever the
// player does: the monkey checks it (ActivityLayer::checkInvariants).
#include <string>

#include "game/activities/invitation/InvitationCard.h"
#include "game/activities/invitation/InvitationCardTables.h"
#include "game/core/NodeStates.h"

namespace {
std::string thumb(int k) { return "main thumb " + std::to_string(k); }
}  // namespace

// Returns the first broken rule as text, or an empty string when every rule holds. The base class
// is asked first, and its finding is passed on unchanged.
std::string InvitationCard::checkInvariants() const {
    std::string broken = ActivityLayer::checkInvariants();
    if (!broken.empty()) return broken;
    // Counts come before the rest because the code below indexes the lists, at the end with the
    // fixed kCloseCategory.
    if (mainThumbs.count() != invitation::kCategories || cardItems.count() != invitation::kCategories ||
        checkPoints.count() != invitation::kCheckPoints)
        return "InvitationCard has " + std::to_string(mainThumbs.count()) + " categories, " +
               std::to_string(cardItems.count()) + " card items and " + std::to_string(checkPoints.count()) +
               " checkpoints";
    for (int k = 1; k <= mainThumbs.count(); ++k) {
        const int opacity = mainThumbs[k]->getOpacity();
        const bool closedForGood = opacity == invitation::kClosedForGood;
        if (opacity != kReadyOpacity && opacity != kMarkedOpacity && opacity != kDimmedOpacity && !closedForGood)
            return thumb(k) + " has opacity " + std::to_string(opacity);
        // Checked both ways: the current category's thumb must be marked and no other may be. With
        // category 3, a marked thumb 2 fails, and so does an unmarked thumb 3.
        if ((opacity == kMarkedOpacity) != (k == currentCategory))
            return thumb(k) + " at " + std::to_string(opacity) + " with category " + std::to_string(currentCategory);
        // After the finish thumbs 1 and 2 must sit at 100 while 3 and 4 must not; before it no
        // thumb may.
        if (closedForGood != (finished && k <= invitation::kPatternCategory))
            return thumb(k) + " at " + std::to_string(opacity) + (finished ? " after" : " before") + " the finish";
        // Categories open in order: an open thumb follows an open one.
        if (k > 1 && opacity != kDimmedOpacity && mainThumbs[k - 1]->getOpacity() == kDimmedOpacity)
            return thumb(k) + " is open while " + thumb(k - 1) + " is not";
    }
    broken = checkItemRowButtons();
    if (!broken.empty()) return broken;
    int crossed = 0;
    for (int i = 1; i <= checkPoints.count(); ++i) {
        const int opacity = checkPoints[i]->getOpacity();
        if (opacity != kReadyOpacity && opacity != kMarkedOpacity)
            return "checkpoint " + std::to_string(i) + " has opacity " + std::to_string(opacity);
        if (opacity == kMarkedOpacity) ++crossed;
    }
    // The marked checkpoints are recounted to test rubCount: 7 with only 6 marked fails. A count
    // of 25 fails too, so the crossing that completes the rub has to reset the count and the marks
    // before the frame ends.
    if (rubCount < 0 || rubCount >= invitation::kRubCheckPointsNeeded || rubCount != crossed)
        return "the rub counts " + std::to_string(rubCount) + " with " + std::to_string(crossed) +
               " checkpoints crossed";
    // This holds one way only: a pattern may be armed with no rub running, while it waits for the
    // finger.
    if (isRubbing() && (!rubArmed || !rubPreview->isVisible()))
        return rubArmed ? "the rub runs with its preview hidden" : "the rub runs with no pattern armed";
    if (isRubbing() && rubHint->isVisible()) return "the rub hint shows while rubbing";
    if (currentCategory != invitation::kPatternCategory && rubArmed)
        return "a pattern is armed in category " + std::to_string(currentCategory);
    // Thumb 4 alone is enough here, since the order rule in the loop already makes thumbs 1 to 3
    // open whenever it is.
    if (finished && mainThumbs[invitation::kCloseCategory]->getOpacity() == kDimmedOpacity)
        return "InvitationCard finished before its last category opened";
    return "";
}
