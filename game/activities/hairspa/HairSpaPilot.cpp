/*
 * Plays the level by sending touches and reading the scene's nodes to see whether they took
 * effect. play() keeps the running view in spa_ and calls playStep() from the view's current step
 * on; a step that returns false ends the run. Step methods get hold of a tool or open a list, work
 * until the nodes show the result, and then check that the level moved on. Nodes are looked up by
 * name, so the names used here must match those the view gives them.
 */
#include "game/activities/hairspa/HairSpaPilot.h"

#include <algorithm>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/activities/hairspa/HairSpaView.h"
#include "game/activities/hairspa/HairSpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"

using namespace engine;
using namespace hairspa;

namespace {

constexpr double kToolTimeout = 12;  // seconds a tool may take to become ready
// This and the limits below are upper bounds with some slack: rubUntil() also gets a condition
// that ends the rubbing as soon as the work shows, so 14 leaves four moves beyond the ten needed.
constexpr int kRubMoves = 14;        // moves on one bubble (ten rubs count it)
constexpr int kPassMoves = 14;       // shower passes on one bubble (ten wash it away)
constexpr int kWipeMoves = 6;        // towel moves on one drop
constexpr int kDryMoves = 200;       // moves on one side of the centre line (125 dry one layer)
constexpr int kColorMoves = 300;     // moves over the hair (250 colour it)

// The cast lets a const view be searched. Callers use the node at once, so the name has to exist
// in the view.
Node* named(const HairSpaView* spa, const std::string& name) {
    return const_cast<HairSpaView*>(spa)->findDescendantByName(name);
}

}  // namespace

// Undoes the view's offset between finger and tool. In step 6 the view puts its marker at finger +
// kColorFootprint, so subtracting that from the target lands the marker on it. Steps 1 and 5 use
// the target itself.
Vec2 HairSpaPilot::fingerFor(int step, Vec2 target) {
    switch (step) {
        case 2: return target - kShowerFootprint;
        case 3: return target - kTowelLift;
        case 4: return target + Vec2(kAirReach, -kAirLift);
        case 6: return target - kColorFootprint;
        default: return target;
    }
}

Vec2 HairSpaPilot::bottleFingerFor(Vec2 target) { return target - kBottleOffset; }

bool HairSpaPilot::waitForTool(int step) { return waitForTrayTool(spa_->toolTray(), step); }

bool HairSpaPilot::pickUpEntry(int step) { return pickUpTrayTool(spa_->toolTray(), step); }

// --- step 1 ------------------------------------------------------------------------

// The bottle onto the first spot still without shampoo, lifted, then tapped.
bool HairSpaPilot::pourOnce() {
    if (!pickUpEntry(1)) return false;
    Node* spot = nullptr;
    for (int i = 1; i <= 4 && !spot; ++i) {
        Node* s = named(spa_, "shampooSpot" + std::to_string(i));
        // Full opacity marks a spot that has its shampoo, so the spots are filled in order from 1
        // to 4.
        if (s->getOpacity() != 255) spot = s;
    }
    if (!spot) return fail("no spot is left for the shampoo");
    moveFinger(bottleFingerFor(spot->getPosition()));
    // The bottle is let go before the check because parking follows the release; the tap on the
    // parked bottle is a separate touch.
    lift();
    Node* bottle = spa_->getToolSprite(1);
    if (bottle->getOpacity() != 255) return fail("the bottle did not park at " + spot->getName());
    tapNode(bottle);
    return true;
}

bool HairSpaPilot::rubFoam() {
    Node* hand = named(spa_, "rubHand");
    // The hand must be opaque, exactly at its home position and free of an input lock before it is
    // grabbed, so it is not reached for while still arriving.
    if (!waitUntil(
            [&] { return hand->getOpacity() == 255 && hand->getPosition() == kRubHandHome && !spa_->isInputLocked(); },
            kToolTimeout))
        return fail("the rub hand never came");
    if (!ActivityPilot::pickUp(hand, [hand] { return isBusy(hand); })) return false;
    // The step is tested for every bubble because the level may move on before all 64 were
    // visited; rubbing then has to stop.
    for (int i = 1; i <= 64 && spa_->getToolStep() == 1; ++i) {
        Node* bubble = named(spa_, "bubble" + std::to_string(i));
        if (bubble->getOpacity() == 255) continue;
        rubUntil(
            fingerFor(1, bubble->getPosition()),
            [&] { return bubble->getOpacity() == 255 || spa_->getToolStep() != 1; }, kRubMoves);
    }
    // Unlike the steps below, the new step is expected at once after the release, without a wait.
    lift();
    return spa_->getToolStep() == 2 || fail("the foam was not finished");
}

bool HairSpaPilot::shampoo() {
    for (int pour = 1; pour <= 4; ++pour) {
        if (!pourOnce()) return false;
        if (pour == 2) moment("shampoo poured");
    }
    return rubFoam();
}

// --- steps 2 to 4 --------------------------------------------------------------------

bool HairSpaPilot::rinse() {
    if (!pickUpEntry(2)) return false;
    // The shower stops being busy when its work is done, which may be before the step number
    // changes. The loop therefore watches both, and the wait at the end gives the step up to 2
    // seconds to follow.
    for (int i = 1; i <= 64 && spa_->getToolStep() == 2 && isBusy(spa_->getToolEntry(2)); ++i) {
        Node* bubble = named(spa_, "bubble" + std::to_string(i));
        if (!bubble->isVisible()) continue;
        rubUntil(
            fingerFor(2, bubble->getPosition()), [&] { return !bubble->isVisible() || !isBusy(spa_->getToolEntry(2)); },
            kPassMoves);
        // Reached only if bubble 20 was still visible when its turn came.
        if (i == 20) moment("shower");
    }
    lift();
    return waitUntil([&] { return spa_->getToolStep() > 2; }, 2) || fail("the foam was not rinsed off");
}

bool HairSpaPilot::wipeDrops() {
    if (!pickUpEntry(3)) return false;
    Node* towel = spa_->getToolEntry(3);
    // Ends early once the towel is no longer held, even with drops left in the list.
    for (int i = 1; i <= kDrops && isBusy(towel); ++i) {
        Node* drop = named(spa_, "waterDrop" + std::to_string(i));
        if (!drop->isVisible()) continue;
        rubUntil(
            fingerFor(3, drop->getPosition()), [&] { return !drop->isVisible() || !isBusy(towel); }, kWipeMoves);
    }
    lift();
    return waitUntil([&] { return spa_->getToolStep() > 3; }, 2) || fail("the drops were not all wiped");
}

// Half the drying from the right of the girl, half from the left, where the
// dryer turns round.
bool HairSpaPilot::blowDry() {
    if (!pickUpEntry(4)) return false;
    Node* dryer = spa_->getToolEntry(4);
    Node* wet = named(spa_, "hairLayer1");
    const Vec2 hair = named(spa_, "hairLayer3")->getPosition();
    // The first side ends when hairLayer1 has faded out; 200 moves are enough for that, as one
    // layer takes 125. The finger stays down afterwards, so the dryer is carried over to the other
    // side.
    rubUntil(
        fingerFor(4, hair), [&] { return wet->getOpacity() == 0 || !isBusy(dryer); }, kDryMoves);
    moment("half dry");
    // Mirrors fingerFor(4) about the hair: with reach r and lift l, the finger goes from (x + r, y
    // - l) to (x - r, y - l).
    const Vec2 fromLeft = hair - Vec2(kAirReach, kAirLift);
    rubUntil(
        fromLeft, [&] { return !isBusy(dryer); }, kDryMoves);
    moment("dryer from the left");
    lift();
    return waitUntil([&] { return spa_->getToolStep() > 4; }, 2) || fail("the hair did not dry");
}

// --- steps 5 and 6 ----------------------------------------------------------------------

bool HairSpaPilot::openList(int step) {
    if (!waitForTool(step)) return false;
    tapNode(spa_->getToolEntry(step));
    // The list's glide locks input, and the view ignores taps on the list while a lock runs.
    return waitUnlocked();
}

bool HairSpaPilot::waitForDoneSign() {
    Node* sign = named(spa_, "doneSign");
    // Visibility alone is not enough: the sign must also be fully opaque and input unlocked before
    // a tap is worth sending.
    return waitUntil([&] { return sign->isVisible() && sign->getOpacity() == 255 && !spa_->isInputLocked(); },
                     kToolTimeout) ||
           fail("the done sign never came");
}

bool HairSpaPilot::pressDoneSign() {
    if (!waitForDoneSign()) return false;
    tapNode(named(spa_, "doneSign"));
    return true;
}

bool HairSpaPilot::style() {
    if (!openList(5)) return false;
    // Each choice starts a lock that would swallow the next tap, hence the wait after every style.
    // With no styles at all the sign is never shown and the step fails on its timeout.
    for (int d : choices_.styles)
        if (!chooseRowItem(spa_->styleList(), d) || !waitUnlocked()) return false;
    moment("style chosen");
    // The step changes only after the sign's squash has played, as the done action runs behind it.
    return pressDoneSign() && (waitUntil([&] { return spa_->getToolStep() == 6; }, 2) || fail("step 6 never came"));
}

// Fills the bottle with `color` and rubs it over the hair until the colour is in.
bool HairSpaPilot::colorOnce(int color) {
    if (!chooseRowItem(spa_->colorList(), color)) return false;
    Node* bottle = named(spa_, "colorBottle");
    // When the bottle has to travel in, it gets its ready opacity only at the end of the move, so
    // opacity tells that it has arrived.
    if (!waitUntil([&] { return bottle->getOpacity() == 255 && !spa_->isInputLocked(); }, kToolTimeout))
        return fail("the colour bottle never came");
    if (!ActivityPilot::pickUp(bottle, [bottle] { return isBusy(bottle); })) return false;
    const Vec2 hair = named(spa_, "backHair2")->getPosition();
    // Each move over the hair adds one unit of opacity, so a colouring needs about 250 of the 300
    // moves. The bottle stops being busy when the colour is complete.
    rubUntil(
        fingerFor(6, hair), [&] { return !isBusy(bottle); }, kColorMoves);
    lift();
    return bottle->getTag() == 0 || fail("the colour did not take");
}

bool HairSpaPilot::color() {
    if (!openList(6)) return false;
    for (int c : choices_.colors) {
        // The sign is the last thing to return after a colouring, so waiting for it also makes
        // sure the list is back for the next colour.
        if (!colorOnce(c)) return false;
        // The list comes back after the bottle has gone, then the sign.
        if (!waitForDoneSign()) return false;
        moment("colour " + std::to_string(c));
    }
    // This choice refills the bottle but is not rubbed in, so the level still hands on the colour
    // of the last completed colouring. 0 skips it.
    if (choices_.colorAfterLast != 0 && !chooseRowItem(spa_->colorList(), choices_.colorAfterLast)) return false;
    if (!pressDoneSign()) return false;
    // The sign's squash, then the feedback and the completion on their delays.
    waitUntil([&] { return spa_->settingPanel && spa_->settingPanel->isOpen(); }, kToolTimeout);
    moment("level complete");
    return expectCompletion(2);
}

bool HairSpaPilot::playStep(int step) {
    switch (step) {
        case 1: return shampoo();
        case 2: return rinse();
        case 3: return wipeDrops();
        case 4: return blowDry();
        case 5: return style();
        case 6: return color();
        default: return false;
    }
}

HairSpaPilot::Result HairSpaPilot::play(int untilStep) {
    spa_ = begin<HairSpaView>();
    if (!spa_) return result(0);
    // Limits the goal to 1..7: 0 becomes 1 and 9 becomes 7, which means playing to the end.
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    bool ok = true;
    // Starts at the step the view is on, so a partly played level is continued. On a fresh level a
    // goal of 4 plays steps 1, 2 and 3, then waits below for the tool of step 4.
    for (int step = spa_->getToolStep(); ok && step < last && step <= stepCount(); ++step) {
        note("hair spa: step " + std::to_string(step));
        ok = playStep(step);
        if (ok && step < stepCount()) moment("step " + std::to_string(step) + " done");
    }
    if (ok && last <= stepCount()) ok = waitForTool(last);
    // The view is asked for its step only if it is still the running one; otherwise spa_ may point
    // to a view that is gone, and 0 is reported.
    Result r = result(runningHairSpa() == spa_ ? spa_->getToolStep() : 0);
    r.ok = r.ok && ok;
    return r;
}
