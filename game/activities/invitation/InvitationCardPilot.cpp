/*
 * Plays the card by touch and polls the scene for the result of each action. play() starts the
 * activity, keeps it in view_ and hands makeStep() to the shared category loop. makeStep() gets
 * its category chosen, taps an item, waits for its picture on the card and then for the result
 * peculiar to that category, with rubPatternIn() doing the pattern. A wait that runs out ends in
 * fail(), and the false it gives stops the step.
 */
#include "game/activities/invitation/InvitationCardPilot.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/activities/invitation/InvitationCard.h"
#include "game/activities/invitation/InvitationCardTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"

using namespace invitation;

namespace {
// Items on both sides of the row's window, so that the row gets scrolled.
constexpr std::array<int, kCategories> kPicks{3, 8, 2, 10};
constexpr double kStepTimeout = 3;  // seconds from the tap to the step's result
// Keep this above kMinStroke (2), because a move that short erases nothing.
constexpr float kStrokeStep = 6;    // units per move while rubbing
constexpr int kReady = 255;
}  // namespace

// Categories count from 1 and the table from 0, so category 2 reads kPicks[1], item 8. A category
// outside 1 to 4 gets item 1.
int InvitationCardPilot::itemFor(int category) {
    return category >= 1 && category <= kCategories ? kPicks[static_cast<size_t>(category - 1)] : 1;
}

// Can be called without play(): view_ is then still null and is fetched here.
bool InvitationCardPilot::rubPatternIn() {
    if (!view_) view_ = begin<InvitationCard>();
    if (!view_) return false;
    if (!waitUntil([&] { return view_->isRubArmed() && !view_->isInputLocked(); }, kStepTimeout))
        return fail("no pattern waits to be rubbed in");
    // The thumb of the next category, whose opening is the second proof of success at the end.
    engine::Sprite* thumb = view_->mainThumbs[kOpenCardCategory];
    auto done = [&] { return !view_->isRubArmed(); };
    fingerDown(contentPointOf(view_->getRubPreview()));
    if (!view_->isRubbing()) return fail("the rub did not start on the card");
    bool halfWayShown = false;
    // Stops as soon as the rub disarms, as 25 of the 30 checkpoints are enough.
    for (int i = 1; i <= kCheckPoints && !done(); ++i) {
        engine::Sprite* c = view_->getCheckPoint(i);
        // An earlier stroke may have crossed this one on its way to another.
        if (c->getOpacity() == kMarkedOpacity) continue;
        slideFinger(contentPointOf(c), kStrokeStep);
        // Integer division: 25 / 2 makes this 12 checkpoints. The flag keeps the moment from being
        // reported again on later strokes.
        if (!halfWayShown && view_->getRubCount() >= kRubCheckPointsNeeded / 2) {
            halfWayShown = true;
            moment("pattern half rubbed in");
        }
    }
    lift();
    return (done() && thumb->getOpacity() == kReady) || fail("the pattern was not rubbed in");
}

bool InvitationCardPilot::makeStep(int category) {
    if (!waitForCategory(category)) return false;
    // Only an open thumb that is not current has the ready opacity; a marked one is already chosen
    // and needs no tap.
    if (view_->mainThumbs[category]->getOpacity() == kReady && !chooseCategory(category)) return false;
    const int item = itemFor(category);
    if (!chooseItem(item)) return false;
    engine::Sprite* cardItem = view_->getCardItem(category);
    const std::string picture = frame::formatPicture(kItemPattern, category, item);
    // The item's picture is the sign that the tap took effect: item 8 in category 2 must show
    // "Invite_UseItm_2_8.png".
    if (!waitUntil([&] { return cardItem->getTextureName() == picture; }, kStepTimeout))
        return fail("\"" + picture + "\" never reached the card");
    switch (category) {
        case kCardCategory:
            if (!waitUntil([&] { return cardItem->getOpacity() == 255; }, kStepTimeout))
                return fail("the card never faded in");
            moment("card");
            return true;
        case kPatternCategory:
            moment("pattern chosen");
            if (!rubPatternIn()) return false;
            moment("pattern rubbed in");
            return true;
        case kOpenCardCategory:
            // Category 4 becoming available serves as the signal that the open card is in place.
            if (!waitUntil([&] { return view_->mainThumbs[kCloseCategory]->getOpacity() == kReady; }, kStepTimeout))
                return fail("the open card never arrived");
            moment("open card");
            return true;
        default: return true;  // the close: the finish is waited for in play()
    }
}

InvitationCardPilot::Result InvitationCardPilot::play(int untilStep) {
    view_ = begin<InvitationCard>();
    if (!view_) return result(0);
    return playCategories("invitation card", untilStep, 6, [this](int category) { return makeStep(category); });
}
