#include "game/activities/handspa/HandSpaPilot.h"

#include <algorithm>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/activities/handspa/HandSpaView.h"
#include "game/activities/handspa/HandSpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/Builders.h"

using namespace engine;

namespace {

constexpr float kSlideStep = 10;  // content units between the cutter's moves
constexpr int kRubMoves = 120;    // moves allowed per cream (82 rub one in)
constexpr int kPolish = 7;        // the side items the pilot chooses
constexpr int kRing = 9;

Node* named(const HandSpaView* view, const std::string& name) {
    return const_cast<HandSpaView*>(view)->findDescendantByName(name);
}

}  // namespace

// The input lock guards only the side panel here, so the tools need not wait for it.
bool HandSpaPilot::waitForEntry(int step) { return waitForTrayTool(view_->toolTray(), step, false); }

// Picks the cutter up and slides it up to the first nail that is still
// long, so that the cutter's box meets it; the cutter then works alone.
bool HandSpaPilot::cutOneNail() {
    Node* nail = nullptr;
    for (int k = 1; k <= handspa::kLongNails && !nail; ++k) {
        Node* n = named(view_, frame::nodeName("longNail", k));
        if (n->getOpacity() == 255) nail = n;
    }
    if (!nail) return true;
    if (!pickUpTrayTool(view_->toolTray(), 1, false)) return false;
    slideFinger(nail->getPosition() - Vec2{0, handspa::kCutterLift}, kSlideStep);
    lift();
    return nail->getOpacity() != 255 || fail("the cutter did not reach " + nail->getName());
}

bool HandSpaPilot::cutNails() {
    for (int attempt = 0; attempt < 2 * handspa::kLongNails && view_->getToolStep() == 1; ++attempt) {
        if (!cutOneNail()) return false;
        if (attempt == 0) moment("the cutter at work");
        waitUntil([&] { return !isMarked(view_->getToolEntry(1)); }, 4);
    }
    return waitUntil([&] { return view_->getToolStep() == 2; }, 4) || fail("the nails were not all cut");
}

// Taps the cream spots (in the order 3, 1, 2: any order works), then rubs
// each one in with a finger that began on the hand.
bool HandSpaPilot::dabAndRubCream() {
    if (!waitForEntry(2)) return false;
    tapAt(contentPointOf(view_->getToolEntry(2)));
    for (int i : {3, 1, 2}) tapAt(contentPointOf(named(view_, frame::nodeName("creamBlob", i))));
    if (!view_->isCreamRubPhase()) return fail("the three creams were not dabbed");
    driver().wait(0.5);
    moment("cream dabbed");
    fingerDown(contentPointOf(named(view_, "creamBlob1")));
    for (int i = 1; i <= handspa::kCreams && view_->getToolStep() == 2; ++i) {
        Node* blob = named(view_, frame::nodeName("creamBlob", i));
        rubUntil(
            contentPointOf(blob), [&] { return blob->getOpacity() == 0 || view_->getToolStep() != 2; }, kRubMoves);
    }
    lift();
    return view_->getToolStep() == 3 || fail("the cream was not rubbed in");
}

bool HandSpaPilot::chooseFromSidePanel(int step, int item) {
    if (!waitForEntry(step)) return false;
    tapAt(contentPointOf(view_->getToolEntry(step)));
    Node* panel = named(view_, "sidePanel");
    if (!waitUntil([&] { return panel->getNumberOfRunningActions() == 0 && !view_->isInputLocked(); }, 4))
        return fail("the side panel did not come in");
    if (!chooseItem(item)) return false;
    Node* done = named(view_, "doneButton");
    if (!waitUntil([&] { return done->isVisible() && done->getOpacity() == 255 && !view_->isInputLocked(); }, 4))
        return fail("the done button did not come out");
    moment(step == 3 ? "polish chosen" : "ring chosen");
    tapNode(done);
    return isMarked(done) || fail("the done button did not take the tap");
}

bool HandSpaPilot::playStep(int step) {
    switch (step) {
        case 1: return cutNails();
        case 2: return dabAndRubCream();
        case 3: return chooseFromSidePanel(3, kPolish);
        case 4:
            if (!chooseFromSidePanel(4, kRing)) return false;
            waitUntil([&] { return view_->isSettingPanelOpen(); }, 3);
            driver().wait(0.5);
            moment("level complete");
            return expectCompletion(3);
        default: return false;
    }
}

HandSpaPilot::Result HandSpaPilot::play(int untilStep) {
    view_ = begin<HandSpaView>();
    if (!view_) {
        Result none;
        none.failure = "no hand spa is running";
        return none;
    }
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    bool ok = true;
    for (int step = view_->getToolStep(); ok && step < last && step <= stepCount(); ++step) {
        note("hand spa: step " + std::to_string(step));
        ok = playStep(step);
        if (ok && step < stepCount()) moment("step " + std::to_string(step) + " done");
    }
    if (ok && last <= stepCount()) ok = waitForEntry(last);
    Result r = result(runningHandSpa() == view_ ? view_->getToolStep() : 0);
    r.ok = r.ok && ok;
    return r;
}
