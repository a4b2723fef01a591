#include "game/activities/spa/SpaPilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/activities/spa/SpaView.h"
#include "game/activities/spa/SpaViewTables.h"

using namespace engine;

namespace {

constexpr int kFinger = 0;
constexpr double kPoll = 0.05;          // seconds between looks while waiting
constexpr double kToolTimeout = 12;     // seconds a tool may take to become ready
constexpr float kWiggle = 3;            // units a rubbing finger moves to and fro
constexpr float kStrokeStep = 8;        // units per move while painting the mask

bool opaque(const Node* n) { return n->getOpacity() == 255; }
bool gone(const Node* n) { return !n->isVisible(); }
bool crossed(const Node* n) { return n->getOpacity() != 255; }

Node* named(const SpaView* spa, const std::string& name) {
    return const_cast<SpaView*>(spa)->findDescendantByName(name);
}

}  // namespace

void DirectorDriver::touch(TouchPhase phase, Vec2 enginePoint) {
    Director::getInstance()->queueTouch(phase, kFinger, enginePoint);
    Director::getInstance()->stepFrame();
}

void DirectorDriver::wait(double seconds) { Director::getInstance()->advance(seconds); }

SpaView* SpaPilot::runningSpa() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* spa = dynamic_cast<SpaView*>(child)) return spa;
    return nullptr;
}

Vec2 SpaPilot::onScreen(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

Vec2 SpaPilot::onScreen(const SpaView* spa, Vec2 contentPoint) {
    return spa->getToolEntry(1)->getParent()->convertToWorldSpace(contentPoint);
}

bool SpaPilot::fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
    return false;
}

bool SpaPilot::waitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    for (double waited = 0; waited <= timeoutSeconds; waited += kPoll) {
        if (condition()) return true;
        driver_.wait(kPoll);
        if (runningSpa() != spa_) return false;  // the scene went away
    }
    return condition();
}

// The finger as the player would place it: on screen, however far the
// target lies (the tools reach beyond the finger).
void SpaPilot::moveFinger(Vec2 contentPoint) {
    const Size visible = Director::getInstance()->getVisibleSize();
    Vec2 world = onScreen(spa_, contentPoint);
    world.x = std::clamp(world.x, 1.0f, visible.width - 1);
    world.y = std::clamp(world.y, 1.0f, visible.height - 1);
    finger_ = spa_->getToolEntry(1)->getParent()->convertToNodeSpace(world);
    driver_.touch(down_ ? TouchPhase::Moved : TouchPhase::Began, world);
    down_ = true;
}

void SpaPilot::slideFinger(Vec2 contentPoint, float stepLength) {
    const Vec2 from = finger_;
    const float d = from.distance(contentPoint);
    const int steps = std::max(1, static_cast<int>(std::ceil(d / stepLength)));
    for (int i = 1; i <= steps; ++i) moveFinger(from + (contentPoint - from) * (float(i) / float(steps)));
}

void SpaPilot::lift() {
    if (!down_) return;
    driver_.touch(TouchPhase::Ended, onScreen(spa_, finger_));
    down_ = false;
}

Vec2 SpaPilot::fingerFor(int step, Vec2 target) const {
    return target - spa::kFootprints[step - 1].offset;
}

bool SpaPilot::waitForTool(int step) {
    Node* entry = spa_->getToolEntry(step);
    const Vec2 home = spa::kStepEntries[step - 1].home;
    const bool ready = waitUntil(
        [&] {
            return spa_->getToolStep() == step && entry->getOpacity() == 255 && entry->getPosition() == home &&
                   !spa_->isInputLocked();
        },
        kToolTimeout);
    return ready || fail("tool " + std::to_string(step) + " never became ready");
}

bool SpaPilot::pickUp(int step) {
    if (!waitForTool(step)) return false;
    finger_ = spa_->getToolEntry(step)->getPosition();
    down_ = false;
    moveFinger(finger_);
    return spa_->getToolEntry(step)->getTag() == 1 || fail("tool " + std::to_string(step) + " was not picked up");
}

// Visits every target of a step that is not done yet and rubs it until it
// is, then lets go once the step has moved on.
bool SpaPilot::rubTargets(int step, const char* stem, int count, bool (*done)(const Node*), int maxMoves) {
    if (!pickUp(step)) return false;
    for (int i = 1; i <= count && spa_->getToolStep() == step; ++i) {
        Node* target = named(spa_, std::string(stem) + "_" + std::to_string(i));
        if (!target || done(target)) continue;
        for (int m = 0; m < maxMoves && !done(target) && spa_->getToolStep() == step; ++m)
            moveFinger(fingerFor(step, target->getPosition()) + Vec2(0, (m % 2 ? kWiggle : -kWiggle)));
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
    const Vec2 over = fingerFor(5, mask->getPosition());
    for (int m = 0; m < 600 && spa_->getToolStep() == 5 && spa_->getToolEntry(5)->getTag() == 1; ++m)
        moveFinger(over + Vec2(0, (m % 2 ? kWiggle : -kWiggle)));
    lift();
    return waitUntil([&] { return spa_->getToolStep() > 5; }, 2) || fail("the mask was not washed off");
}

// One slice per pick-up, each onto an eye that has none.
bool SpaPilot::placeCucumbers() {
    for (int slice = 1; slice <= 2; ++slice) {
        Node* entry = spa_->getToolEntry(8);
        if (!waitUntil([&] { return entry->getOpacity() == 255 && !spa_->isInputLocked(); }, kToolTimeout))
            return fail("the cucumber plate never became ready");
        finger_ = entry->getPosition();
        moveFinger(finger_);
        if (entry->getTag() != 1) return fail("the cucumber plate was not picked up");
        for (int e = 1; e <= 2; ++e) {
            Node* eye = named(spa_, "eyeCucumber_" + std::to_string(e));
            if (eye->isVisible()) continue;
            moveFinger(fingerFor(8, eye->getPosition()));
            break;
        }
        lift();
    }
    driver_.moment("cucumbers on the eyes");
    return waitUntil([&] { return spa_->getToolStep() == 9; }, 8) || fail("the cucumbers did not come off");
}

// Pops every pimple, waiting out the remover's pause between two pops.
bool SpaPilot::popPimples() {
    if (!pickUp(9)) return false;
    for (int i = 1; i <= 8 && spa_->getToolStep() == 9; ++i) {
        Node* pimple = named(spa_, "pimple_" + std::to_string(i));
        for (int tries = 0; tries < 6 && pimple->isVisible(); ++tries) {
            moveFinger(fingerFor(9, pimple->getPosition()) + Vec2(0, (tries % 2 ? kWiggle : -kWiggle)));
            if (pimple->isVisible()) driver_.wait(spa::kPimpleGate);
        }
        driver_.wait(spa::kPimpleGate);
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
    driver_.moment("nose strip on");
    finger_ = strip->getPosition();
    moveFinger(finger_);
    lift();
    driver_.wait(3.2);  // the peel takes 3 s
    driver_.moment("level complete");
    if (!UserDefault::getInstance()->getBoolForKey("LevelComplate_1")) return fail("\"LevelComplate_1\" was not stored");
    if (!spa_->isSettingPanelOpen()) return fail("the settings panel did not open");
    return true;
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
    Result result;
    failure_.clear();
    spa_ = runningSpa();
    if (!spa_) {
        result.failure = "no face spa is running";
        return result;
    }
    spaHeld_ = spa_;
    const int last = std::clamp(untilStep, 1, 11);
    bool ok = true;
    for (int step = spa_->getToolStep(); ok && step < last && step <= 10; ++step) {
        driver_.note("face spa: step " + std::to_string(step));
        ok = playStep(step);
        if (ok && step < 10) driver_.moment("step " + std::to_string(step) + " done");
    }
    if (ok && last <= 10) ok = waitForTool(last);
    result.ok = ok;
    result.lastStep = runningSpa() == spa_ ? spa_->getToolStep() : 0;
    result.failure = failure_;
    spaHeld_ = nullptr;
    return result;
}
