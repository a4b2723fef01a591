#include "game/activities/spa/SpaPilot.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "game/activities/spa/SpaView.h"
#include "game/activities/spa/SpaViewTables.h"
#include "game/core/NodeStates.h"

using namespace engine;

namespace {

constexpr double kToolTimeout = 12;  // seconds a tool may take to become ready
constexpr float kStrokeStep = 8;     // units per move while painting the mask

bool opaque(const Node* n) { return n->getOpacity() == 255; }
bool gone(const Node* n) { return !n->isVisible(); }
bool crossed(const Node* n) { return n->getOpacity() != 255; }

Node* named(const SpaView* spa, const std::string& name) {
    return const_cast<SpaView*>(spa)->findDescendantByName(name);
}

}  // namespace

// The footprint sits at a fixed offset from the finger, so the finger goes
// that far from the target.
Vec2 SpaPilot::fingerFor(int step, Vec2 target) const { return target - spa::kFootprints[step - 1].offset; }

bool SpaPilot::waitForTool(int step) { return waitForTrayTool(spa_->toolTray(), step); }

bool SpaPilot::pickUp(int step) { return pickUpTrayTool(spa_->toolTray(), step); }

// Visits every target of a step that is not done yet and rubs it until it
// is, then lets go once the step has moved on.
bool SpaPilot::rubTargets(int step, const char* stem, int count, bool (*done)(const Node*), int maxMoves) {
    if (!pickUp(step)) return false;
    for (int i = 1; i <= count && spa_->getToolStep() == step; ++i) {
        Node* target = named(spa_, std::string(stem) + "_" + std::to_string(i));
        if (!target || done(target)) continue;
        rubUntil(
            fingerFor(step, target->getPosition()), [&] { return done(target) || spa_->getToolStep() != step; },
            maxMoves);
    }
    lift();
    return waitUntil([&] { return spa_->getToolStep() > step; }, 2) ||
           fail("step " + std::to_string(step) + " did not finish");
}

// The spatula strokes from checkpoint to checkpoint, erasing the face copy
// along the way.
bool SpaPilot::paintMask() {
    if (!pickUp(4)) return false;
    for (int i = 1; i <= 30 && spa_->getToolStep() == 4; ++i) {
        Node* cp = named(spa_, "checkPoint_" + std::to_string(i));
        if (!cp || crossed(cp)) continue;
        slideFinger(fingerFor(4, cp->getPosition()), kStrokeStep);
    }
    lift();
    return waitUntil([&] { return spa_->getToolStep() > 4; }, 2) || fail("the face mask was not painted");
}

// The second shower fades the mask by one step per touching move.
bool SpaPilot::rinseMask() {
    if (!pickUp(5)) return false;
    Node* mask = named(spa_, "faceMask");
    Node* shower = spa_->getToolEntry(5);
    rubUntil(
        fingerFor(5, mask->getPosition()), [&] { return spa_->getToolStep() != 5 || !isBusy(shower); }, 600);
    lift();
    return waitUntil([&] { return spa_->getToolStep() > 5; }, 2) || fail("the mask was not washed off");
}

// One slice per pick-up, each onto an eye that has none.
bool SpaPilot::placeCucumbers() {
    for (int slice = 1; slice <= 2; ++slice) {
        Node* entry = spa_->getToolEntry(8);
        if (!waitUntil([&] { return entry->getOpacity() == 255 && !spa_->isInputLocked(); }, kToolTimeout))
            return fail("the cucumber plate never became ready");
        if (!ActivityPilot::pickUp(entry, [entry] { return isBusy(entry); }))
            return fail("the cucumber plate was not picked up");
        for (int e = 1; e <= 2; ++e) {
            Node* eye = named(spa_, "eyeCucumber_" + std::to_string(e));
            if (eye->isVisible()) continue;
            moveFinger(fingerFor(8, eye->getPosition()));
            break;
        }
        lift();
    }
    moment("cucumbers on the eyes");
    return waitUntil([&] { return spa_->getToolStep() == 9; }, 8) || fail("the cucumbers did not come off");
}

// Pops every pimple, waiting out the remover's pause between two pops.
bool SpaPilot::popPimples() {
    if (!pickUp(9)) return false;
    for (int i = 1; i <= 8 && spa_->getToolStep() == 9; ++i) {
        Node* pimple = named(spa_, "pimple_" + std::to_string(i));
        for (int tries = 0; tries < 6 && pimple->isVisible(); ++tries) {
            moveFinger(fingerFor(9, pimple->getPosition()) + Vec2(0, (tries % 2 ? kWiggle : -kWiggle)));
            if (pimple->isVisible()) driver().wait(spa::kPimpleGate);
        }
        driver().wait(spa::kPimpleGate);
    }
    lift();
    return waitUntil([&] { return spa_->getToolStep() == 10; }, 3) || fail("the pimples were not all popped");
}

bool SpaPilot::applyAndPeelStrip() {
    if (!pickUp(10)) return false;
    Node* strip = named(spa_, "noseStrip");
    moveFinger(fingerFor(10, strip->getPosition()));
    lift();
    if (!waitUntil([&] { return strip->getOpacity() == 255 && !spa_->isInputLocked(); }, 4))
        return fail("the nose strip did not stick");
    moment("nose strip on");
    fingerDown(strip->getPosition());
    lift();
    driver().wait(3.2);  // the peel takes 3 s
    moment("level complete");
    return expectCompletion(1);
}

bool SpaPilot::playStep(int step) {
    switch (step) {
        case 1: return rubTargets(1, "bubble", 27, opaque, 14);
        case 2: return rubTargets(2, "bubble", 27, gone, 14);
        case 3: return rubTargets(3, "waterDrop", 18, gone, 6);
        case 4: return paintMask();
        case 5: return rinseMask();
        case 6: return rubTargets(6, "waterDrop", 18, gone, 6);
        case 7: return rubTargets(7, "eyebrowHair", 10, crossed, 6);
        case 8: return placeCucumbers();
        case 9: return popPimples();
        case 10: return applyAndPeelStrip();
        default: return false;
    }
}

SpaPilot::Result SpaPilot::play(int untilStep) {
    spa_ = begin<SpaView>();
    if (!spa_) {
        Result none;
        none.failure = "no face spa is running";
        return none;
    }
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    bool ok = true;
    for (int step = spa_->getToolStep(); ok && step < last && step <= stepCount(); ++step) {
        note("face spa: step " + std::to_string(step));
        ok = playStep(step);
        if (ok && step < stepCount()) moment("step " + std::to_string(step) + " done");
    }
    if (ok && last <= stepCount()) ok = waitForTool(last);
    Result r = result(runningSpa() == spa_ ? spa_->getToolStep() : 0);
    r.ok = r.ok && ok;
    return r;
}
