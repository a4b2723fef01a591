/*
 * Plays the necklace level by touch, turning each step into a wait, a gesture and a second wait
 * for the visible result. The entry point finds the running scene and stores it in view_, which
 * every other step reads, so it has to run first. It then settles the chain shape and hands the
 * categories to the shared loop, which calls back for a rubbing gesture in the first two and for a
 * tapped item in the rest. A step that times out returns false through fail() with a message
 * naming what never happened.
 */
#include "game/activities/necklace/NeckleshDesignPilot.h"

#include <algorithm>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/activities/necklace/NeckleshDesign.h"
#include "game/activities/necklace/NeckleshDesignTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"

using namespace necklace;

namespace {
constexpr double kStepTimeout = 4;  // seconds from a touch to its result
constexpr int kReady = 255;
constexpr int kToolMoves = 400;  // more than either tool needs (123 and 245)
}  // namespace

int NeckleshDesignPilot::itemFor(int category) {
    switch (category) {
        case kBigStoneCategory: return 6;
        case kSmallStoneCategory: return 7;  // a design that faces a side
        case kChainCategory: return 9;       // beyond the row's window: it gets scrolled
        default: return 1;
    }
}

// A category counts as open in two cases: its button is ready for a tap, or it is already marked
// and its item row is filled. Scale 1 rules out a button still in the middle of a press animation.
bool NeckleshDesignPilot::waitForCategory(int category) {
    engine::Sprite* thumb = view_->mainThumbs[category];
    auto ready = [&] {
        const int opacity = thumb->getOpacity();
        const bool rowFilled = view_->subThumbs[1]->getOpacity() != 0;
        return !view_->isPopupOpen() && !view_->isInputLocked() && thumb->getScaleY() == 1 &&
               (opacity == kReady || (opacity == kMarkedOpacity && rowFilled));
    };
    return waitUntil(ready, kReadyTimeout) || fail("category " + std::to_string(category) + " never opened");
}

bool NeckleshDesignPilot::choosePopupShape() {
    engine::Sprite* thumb = view_->getChainTypeThumb(shape_);
    if (!waitUntil([&] { return thumb->getOpacity() == kReady && !view_->isInputLocked(); }, kReadyTimeout))
        return fail("the chain shapes never came");
    tapNode(thumb);
    engine::Sprite* done = view_->getPopupDoneButton();
    if (!waitUntil([&] { return done->isVisible() && done->getOpacity() == kReady && !view_->isInputLocked(); },
                   kStepTimeout))
        return fail("the pop-up's done button never showed");
    moment("chain shape chosen");
    tapNode(done);
    if (!waitUntil([&] { return !view_->isPopupOpen(); }, kStepTimeout)) return fail("the pop-up never left");
    moment("necklace on the stand");
    return true;
}

// The towel's footprint lies on the finger, the flame's away from it.
bool NeckleshDesignPilot::useTool(int category) {
    if (!waitForCategory(category)) return false;
    const bool towel = category == kTowelCategory;
    engine::Sprite* tool = towel ? view_->getTowelTool() : view_->getWelder();
    engine::Sprite* target = towel ? view_->getDirt() : view_->getCrack();
    fingerDown(contentCentreOf(view_->mainThumbs[category]));
    // No wait is needed here: the pick-up methods set the busy tag within the touch itself.
    if (!isBusy(tool)) return fail(std::string(towel ? "the towel" : "the torch") + " was not picked up");
    const engine::Vec2 at = target->getPosition();
    const engine::Vec2 finger = towel ? at : NeckleshDesign::fingerForFlame(at);
    slideFinger(finger, 20);
    // The rubbing ends on the target's opacity, not on a count of moves. The dirt takes 123
    // touching moves and the crack 245, so the limit of 400 leaves room for moves that miss.
    const bool done = rubUntil(
                          finger, [&] { return target->getOpacity() == 0; }, kToolMoves) ||
                      fail("the work never finished");
    if (done && !towel) moment("crack welded");
    lift();
    if (done && towel) moment("dirt wiped");
    return done;
}

bool NeckleshDesignPilot::chooseDesign(int category) {
    if (!waitForCategory(category)) return false;
    // A category that is already marked has its row showing, so its button is tapped only when it
    // is merely ready.
    if (view_->mainThumbs[category]->getOpacity() == kReady && !chooseCategory(category)) return false;
    const int item = itemFor(category);
    if (!chooseItem(item)) return false;
    engine::Sprite* shown = category == kBigStoneCategory     ? view_->getBigStone()
                            : category == kSmallStoneCategory ? view_->getSmallStone(1)
                                                              : view_->getChain();
    const std::string picture = category == kChainCategory
                                    ? frame::formatPicture(kChainPattern, view_->getChainType(), item)
                                : category == kBigStoneCategory ? frame::formatPicture(kBigStonePattern, item)
                                                                : frame::formatPicture(kSmallStonePattern, item);
    // Both conditions matter. The big stone gets its new picture at once but at opacity 0, so only
    // the opacity tells that its fade is over; the small stones and the chain get theirs when the
    // fading copy lands.
    if (!waitUntil([&] { return shown->getTextureName() == picture && shown->getOpacity() == 255; }, kStepTimeout))
        return fail("\"" + picture + "\" never reached the necklace");
    moment(category == kBigStoneCategory     ? "big stone"
           : category == kSmallStoneCategory ? "small stones"
                                             : "chain colour");
    return true;
}

NeckleshDesignPilot::Result NeckleshDesignPilot::play(int untilStep) {
    view_ = begin<NeckleshDesign>();
    if (!view_) return result(0);
    // A hidden chain counts as well as an open pop-up, so a pop-up that has yet to appear is
    // waited for instead of skipped.
    if (view_->isPopupOpen() || !view_->getChain()->isVisible()) {
        note("necklace: the chain shape");
        if (!choosePopupShape()) return result(1);
    }
    return playCategories("necklace", untilStep, 9, [this](int category) {
        return category <= kWeldCategory ? useTool(category) : chooseDesign(category);
    });
}
