/*
 * Plays a running activity by sending finger events through a PilotDriver, letting game time pass
 * between them and reading the scene to decide where the next touch lands. bind() comes first: it
 * sets the activity, clears the failure and takes the completion count that expectCompletion()
 * compares with. Targets pass from node space to content points, and moveFinger() turns these into
 * engine points kept on screen. Waits poll a condition through waitUntil(). A step that fails
 * stores its reason in failure_ and returns false, so steps chain with &&, and result() turns the
 * stored state into a Result.
 */
#include "game/frame/PilotKit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/ThumbRow.h"
#include "game/frame/ToolDrag.h"
#include "game/frame/ToolTray.h"

using namespace engine;

namespace {

constexpr int kFinger = 0;
constexpr int kReacts = 255;           // thumb opacity that takes a tap
constexpr int kRowDragAttempts = 8;    // drags on the item row before giving up
constexpr float kRowDragStep = 10;     // content units between moved events of a row drag
// With 500 reachable units one drag is at most 200 long, so a far thumb takes several drags.
constexpr float kRowDragShare = 0.4f;  // longest drag, as a share of the row's reachable length
constexpr float kRowEdgeMargin = 10;   // engine units a thumb's centre keeps from the reachable ends

}  // namespace

void DirectorDriver::touch(TouchPhase phase, Vec2 enginePoint) {
    // Queueing alone would leave the handlers still to run; the frame stepped next delivers the
    // event, so the caller can read the scene's reaction on return.
    Director::getInstance()->queueTouch(phase, kFinger, enginePoint);
    Director::getInstance()->stepFrame();
}

void DirectorDriver::wait(double seconds) { Director::getInstance()->advance(seconds); }

ActivityLayer* ActivityPilot::runningActivityLayer() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Looks at direct children only, and the first ActivityLayer wins. runningActivity<T>() casts
    // that one, so a T behind another activity layer yields null.
    for (Node* child : scene->getChildren())
        if (auto* activity = dynamic_cast<ActivityLayer*>(child)) return activity;
    return nullptr;
}

Vec2 ActivityPilot::onScreen(const Node* node) {
    const Node* parent = node->getParent();
    // A position is expressed in the parent's space, so the parent converts it; a node without a
    // parent has its position taken as an engine point.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

Vec2 ActivityPilot::onScreen(const ActivityLayer* activity, Vec2 contentPoint) {
    return activity->contentLayer->convertToWorldSpace(contentPoint);
}

void ActivityPilot::bind(ActivityLayer* activity) {
    activity_ = activity;
    held_ = activity;
    failure_.clear();
    // Forgets a finger left down by an earlier play without sending Ended, so the next move begins
    // a new touch.
    down_ = false;
    completionsAtStart_ = countViewDone;
    // Comes after failure_ is cleared, or the reason would be wiped. The point and wait helpers
    // dereference activity_, so a play must stop here when it is null.
    if (!activity_) fail("the activity is not running");
}

ActivityPilot::Result ActivityPilot::result(int step) const {
    Result r;
    r.ok = failure_.empty() && activity_;
    // A replaced scene reports step 0. Otherwise step 4 gives lastStep 4 and stepsDone 3; the max
    // keeps stepsDone at 0 instead of -1 when lastStep is 0.
    r.lastStep = activity_ && runningActivityLayer() == activity_ ? step : 0;
    r.stepsDone = std::max(0, r.lastStep - 1);
    r.failure = failure_;
    return r;
}

Vec2 ActivityPilot::contentPointOf(const Node* node) const {
    // A content-layer child keeps its own coordinates exactly.
    if (node->getParent() == activity_->contentLayer) return node->getPosition();
    return activity_->contentLayer->convertToNodeSpace(onScreen(node));
}

Vec2 ActivityPilot::contentCentreOf(const Node* node) const {
    const Size size = node->getContentSize();
    // The node itself converts half its size, so the result is the picture's middle whatever its
    // anchor point, unlike contentPointOf().
    return activity_->contentLayer->convertToNodeSpace(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

bool ActivityPilot::fail(const std::string& why) {
    // The first reason is kept because later failures tend to follow from it; callers such as
    // playCategories() can go on failing without hiding the cause.
    if (failure_.empty()) failure_ = why;
    return false;
}

bool ActivityPilot::waitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    // The condition is looked at before any time passes, so one that already holds costs nothing.
    // A 12 second timeout at 0.05 per poll allows about 240 waits, counted in game time.
    for (double waited = 0; waited <= timeoutSeconds; waited += kPoll) {
        if (condition()) return true;
        driver_.wait(kPoll);
        if (runningActivityLayer() != activity_) return false;  // the scene went away
    }
    // One last look, for a condition that came true during the final wait. No failure is recorded
    // here; callers add their own text.
    return condition();
}

bool ActivityPilot::waitUnlocked(double timeoutSeconds) {
    return waitUntil([this] { return !activity_->isInputLocked(); }, timeoutSeconds) ||
           fail("the activity stayed locked");
}

// The finger as the player would place it: on screen, however far the
// target lies (tools reach beyond the finger).
void ActivityPilot::moveFinger(Vec2 contentPoint) {
    const Size visible = Director::getInstance()->getVisibleSize();
    Vec2 world = onScreen(contentPoint);
    // Keeps the finger one unit inside the visible area: on a 640 wide area, x = 700 becomes 639.
    world.x = std::clamp(world.x, 1.0f, visible.width - 1);
    world.y = std::clamp(world.y, 1.0f, visible.height - 1);
    // Stores the clamped point, not the requested one, so that a later slide starts and lift()
    // ends where the finger really is.
    finger_ = activity_->contentLayer->convertToNodeSpace(world);
    driver_.touch(down_ ? TouchPhase::Moved : TouchPhase::Began, world);
    down_ = true;
}

void ActivityPilot::fingerDown(Vec2 contentPoint) {
    // With down_ cleared, moveFinger() sends Began instead of Moved.
    down_ = false;
    moveFinger(contentPoint);
}

void ActivityPilot::slideFinger(Vec2 contentPoint, float stepLength) {
    // Copied because moveFinger() overwrites finger_ on each pass, while the line must keep its
    // original start.
    const Vec2 from = finger_;
    const float d = from.distance(contentPoint);
    // A distance of 95 with stepLength 10 gives 10 moves of 9.5. The 0.5 floor prevents division
    // by zero, and at least one move is sent even when the finger is already there.
    const int steps = std::max(1, static_cast<int>(std::ceil(d / std::max(stepLength, 0.5f))));
    for (int i = 1; i <= steps; ++i) moveFinger(from + (contentPoint - from) * (float(i) / float(steps)));
}

void ActivityPilot::lift() {
    if (!down_) return;
    driver_.touch(TouchPhase::Ended, onScreen(finger_));
    down_ = false;
}

void ActivityPilot::tapAt(Vec2 contentPoint) {
    fingerDown(contentPoint);
    lift();
}

void ActivityPilot::tapNode(const Node* node) { tapAt(contentCentreOf(node)); }

bool ActivityPilot::waitForCategory(int k, double timeoutSeconds) {
    if (!activity_) return fail("no activity is running");
    const auto& thumbs = activity_->mainThumbs;
    if (!thumbs.contains(k)) return fail("there is no category " + std::to_string(k));
    auto ready = [&] {
        const int opacity = thumbs[k]->getOpacity();
        // The count is tested first so that subThumbs[1] is read only when the row has entries. A
        // marked category with a still hidden first item is not ready yet.
        const bool rowFilled = activity_->subThumbs.count() > 0 && activity_->subThumbs[1]->getOpacity() != 0;
        return !activity_->isInputLocked() && (opacity == kReadyOpacity || (opacity == kMarkedOpacity && rowFilled));
    };
    return waitUntil(ready, timeoutSeconds) || fail("category " + std::to_string(k) + " never opened");
}

bool ActivityPilot::chooseCategory(int k, double timeoutSeconds) {
    const std::string which = "category " + std::to_string(k);
    if (!activity_->mainThumbs.contains(k)) return fail("there is no " + which);
    Sprite* thumb = activity_->mainThumbs[k];
    // Waits for exactly 255, so a thumb still fading in is not tapped too early.
    if (!waitUntil([&] { return thumb->getOpacity() == kReacts && !activity_->isInputLocked(); }, timeoutSeconds))
        return fail(which + " never opened");
    if (const ScrollView* bar = activity_->mainThumbScroll; bar && !scrollIntoWindow(bar, thumb, which)) return false;
    tapNode(thumb);
    // True means the tap was sent, not that the category has opened; a following chooseItem() does
    // its own waiting.
    return true;
}

bool ActivityPilot::chooseItem(int k, double timeoutSeconds) {
    return chooseRowItem(activity_->itemRow, k, timeoutSeconds);
}

bool ActivityPilot::chooseRowItem(const frame::ThumbRow& thumbRow, int k, double timeoutSeconds) {
    const std::string which = "item " + std::to_string(k);
    ScrollView* row = thumbRow.scroll;
    if (!row || !thumbRow.items.contains(k)) return fail("there is no " + which);
    Sprite* thumb = thumbRow.items[k];
    if (!waitUntil([&] { return thumb->getOpacity() == kReacts && !activity_->isInputLocked(); }, timeoutSeconds))
        return fail(which + " never became available");
    if (!scrollIntoWindow(row, thumb, which)) return false;
    tapNode(thumb);
    return true;
}

bool ActivityPilot::scrollIntoWindow(const ScrollView* row, const Sprite* thumb, const std::string& which) {
    // Where a finger can reach the row: its window as far as it is on screen
    // (engine space; the row may reach past the screen's edge).
    const Size window = row->getViewSize();
    const Vec2 corner0 = row->convertToWorldSpace({0, 0}),
               corner1 = row->convertToWorldSpace({window.width, window.height});
    const Size visible = Director::getInstance()->getVisibleSize();
    // Taking min and max of opposite corners gives the window's box whichever corner comes out
    // lower; it is then cut to the visible area.
    const float reachLeft = std::max(std::min(corner0.x, corner1.x), 0.0f);
    const float reachBottom = std::max(std::min(corner0.y, corner1.y), 0.0f);
    const float reachRight = std::min(std::max(corner0.x, corner1.x), visible.width);
    const float reachTop = std::min(std::max(corner0.y, corner1.y), visible.height);
    const bool horizontal = row->getDirection() != ScrollView::Direction::Vertical;
    const float reachLength = horizontal ? reachRight - reachLeft : reachTop - reachBottom;
    auto thumbCentre = [&] {
        const Size size = thumb->getContentSize();
        return thumb->convertToWorldSpace({size.width / 2, size.height / 2});
    };
    // The middle of the reachable part, on the line of the thumbs, so that a
    // drag starts on the row and never on a category button beside it.
    const Vec2 target = horizontal ? Vec2{(reachLeft + reachRight) / 2, thumbCentre().y}
                                   : Vec2{thumbCentre().x, (reachBottom + reachTop) / 2};
    auto offTarget = [&] {  // engine units from the thumb's centre to the target, along the row
        const Vec2 c = thumbCentre();
        return horizontal ? c.x - target.x : c.y - target.y;
    };
    // With 500 reachable units the thumb's centre may lie up to 240 from the middle. It need not
    // reach the middle, which the first and last thumbs of a row often cannot.
    auto inside = [&] { return std::abs(offTarget()) <= reachLength / 2 - kRowEdgeMargin; };
    auto alongRow = [&](float d) { return horizontal ? Vec2{d, 0} : Vec2{0, d}; };
    auto toContent = [&](Vec2 enginePoint) { return activity_->contentLayer->convertToNodeSpace(enginePoint); };
    for (int attempt = 0; attempt < kRowDragAttempts && !inside(); ++attempt) {
        const float longest = reachLength * kRowDragShare;
        // A thumb 300 right of the middle in a 500 unit reach gets shift -200: the finger goes
        // from 100 right of the target to 100 left of it. If the row follows one to one, the thumb
        // ends 100 off, which is inside. The offset is measured anew on each pass, so a row that
        // moves more or less is corrected.
        const float shift = std::clamp(-offTarget(), -longest, longest);
        fingerDown(toContent(target - alongRow(shift / 2)));
        slideFinger(toContent(target + alongRow(shift / 2)), kRowDragStep);
        lift();
    }
    return inside() || fail(which + " cannot be scrolled into the row's window");
}

bool ActivityPilot::pickUp(const Node* tool, const std::function<bool()>& pickedUp) {
    fingerDown(contentPointOf(tool));
    // Asked straight after the touch without waiting, so the pick-up has to happen while Began is
    // handled. The finger stays down either way.
    return !pickedUp || pickedUp() || fail("the tool \"" + tool->getName() + "\" was not picked up");
}

bool ActivityPilot::rubUntil(Vec2 contentPoint, const std::function<bool()>& done, int maxMoves) {
    // With maxMoves 3 there are four looks and moves to -3, +3 and -3 around the point. Running
    // out records no failure; the caller decides what that means.
    for (int m = 0;; ++m) {  // one look before each move and one after the last
        if (done()) return true;
        if (m >= maxMoves) return false;
        moveFinger(contentPoint + Vec2(0, (m % 2 ? kWiggle : -kWiggle)));
    }
}

bool ActivityPilot::waitForTrayTool(const frame::ToolTray& tray, int step, bool inputFree) {
    const Node* entry = tray.entry(step);
    auto ready = [&] {
        // The exact comparison with home keeps a tool that is still sliding in from being grabbed.
        return tray.step() == step && entry->getOpacity() == 255 && entry->isVisible() &&
               entry->getPosition() == tray.home(step) && (!inputFree || !activity_->isInputLocked());
    };
    // A null entry stops here, before ready could dereference it.
    return (entry && waitUntil(ready, kReadyTimeout)) || fail("tool " + std::to_string(step) + " never became ready");
}

bool ActivityPilot::pickUpTrayTool(const frame::ToolTray& tray, int step, bool inputFree) {
    if (!waitForTrayTool(tray, step, inputFree)) return false;
    const Node* entry = tray.entry(step);
    return pickUp(entry, [entry] { return frame::ToolDrag::inHand(entry); });
}

ActivityPilot::Result ActivityPilot::playCategories(const std::string& activity, int untilStep, int level,
                                                    const std::function<bool(int)>& playCategory) {
    // With 10 steps, 11 or more plays to the end, and 0 becomes 1, which plays nothing and only
    // waits for category 1.
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    int step = 1;
    for (; step < last; ++step) {
        note(activity + ": category " + std::to_string(step));
        // result() judges by failure_, so a callback returning false must have recorded its reason
        // through fail().
        if (!playCategory(step)) return result(step);
    }
    if (last <= stepCount()) {
        // The return value can be dropped because a timeout is kept in failure_, which result()
        // reads.
        waitForCategory(last);
        return result(last);
    }
    // The panel pointer is tested on each poll, as it may still be null while the level finishes.
    if (!waitUntil([&] { return activity_->settingPanel && activity_->settingPanel->isOpen(); }, kReadyTimeout))
        fail("the level never finished");
    else if (expectCompletion(level))
        moment("level complete");
    return result(step);
}

bool ActivityPilot::expectCompletion(int level) {
    // Level 8 reads "LevelComplate_8"; the spelling is part of the stored key and must match what
    // was saved.
    const std::string key = "LevelComplate_" + std::to_string(level);
    if (!UserDefault::getInstance()->getBoolForKey(key.c_str())) return fail("\"" + key + "\" was not stored");
    // The stored flag may date from an earlier play; the raised count shows that a completion
    // happened since bind().
    if (countViewDone <= completionsAtStart_) return fail("countViewDone was not raised");
    if (!activity_->settingPanel || !activity_->settingPanel->isOpen()) return fail("the settings panel did not open");
    return true;
}
