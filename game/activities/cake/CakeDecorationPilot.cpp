#include "game/activities/cake/CakeDecorationPilot.h"

#include <algorithm>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/cake/CakeDecoration.h"
#include "game/activities/cake/CakeDecorationTables.h"

using engine::Vec2;

namespace {
constexpr double kSettleTimeout = 4;  // seconds from a tap until the scene takes touches again
constexpr float kStrokeStep = 6;      // content units between two moves of a stroke
constexpr float kStrokeInset = 30;    // content units the strokes keep inside the cake's box
constexpr int kStrokeRows = 3;        // strokes across the cake per colour

// Where the bites land, as shares of the cake's box.
constexpr std::array<Vec2, CakeDecorationPilot::kBites> kBiteShares{
    {{0.3f, 0.7f}, {0.7f, 0.6f}, {0.5f, 0.4f}, {0.2f, 0.3f}}};
}  // namespace

// Horizontal strokes over one half of the cake: the first colour on the
// left half, the second on the right, so both stay in sight.
bool CakeDecorationPilot::paintStrokes(int step) {
    const engine::Rect box = view_->cake->getBoundingBox();
    const bool left = step == 2;
    const float x0 = left ? box.getMinX() + kStrokeInset : box.getMidX();
    const float x1 = left ? box.getMidX() : box.getMaxX() - kStrokeInset;
    for (int row = 0; row < kStrokeRows; ++row) {
        const float y =
            box.getMinY() + kStrokeInset + (box.size.height - 2 * kStrokeInset) * float(row) / float(kStrokeRows - 1);
        fingerDown({x0, y});
        slideFinger({x1, y}, kStrokeStep);
        lift();
    }
    return view_->isPaintedSinceCapture() || fail("the strokes did not paint");
}

bool CakeDecorationPilot::playStep(int step) {
    const Choice& choice = kPlan[size_t(step - 1)];
    if (view_->currentCategory != choice.category && !chooseCategory(choice.category)) return false;
    if (!chooseItem(choice.item)) return false;
    if (!waitUntil([&] { return !view_->isInputLocked(); }, kSettleTimeout))
        return fail("step " + std::to_string(step) + " kept the scene locked");
    if (choice.paints && !paintStrokes(step)) return false;
    // The scene takes touches again while the topping still drops onto the cake.
    const auto toppingDown = [&] {
        return view_->topping->isVisible() && view_->topping->getNumberOfRunningActions() == 0 &&
               view_->topping->getPosition().distance(cake::kTopping) < 0.5f;
    };
    if (choice.category == 4 && !waitUntil(toppingDown, kSettleTimeout)) return fail("the topping did not land");
    if (choice.moment) moment(choice.moment);
    return true;
}

bool CakeDecorationPilot::eat() {
    engine::Sprite* button = view_->doneButton;
    if (!waitUntil([&] { return button->isVisible() && button->getOpacity() == 255; }, kSettleTimeout))
        return fail("the done button did not show");
    tapNode(button);
    if (!waitUntil([&] { return view_->isEating() && !view_->isInputLocked(); }, kSettleTimeout))
        return fail("the eating did not start");
    moment("tap to eat");
    const engine::Rect box = view_->cake->getBoundingBox();  // hidden now, where the cake was
    for (const Vec2 share : kBiteShares)
        tapAt({box.getMinX() + box.size.width * share.x, box.getMinY() + box.size.height * share.y});
    if (view_->tapHint->isVisible()) return fail("the bites did not land");
    moment("bitten");
    return true;
}

CakeDecorationPilot::Result CakeDecorationPilot::play(int untilStep) {
    view_ = begin<CakeDecoration>();
    if (!view_) return result(0);
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    bool ok = waitUnlocked();
    // The panel is in once the row has glided home and takes touches.
    ok = ok && (waitUntil([&] { return view_->subThumbScroll->isTouchEnabled() && !view_->isInputLocked(); },
                          kSettleTimeout) ||
                fail("the item panel did not come in"));
    if (ok) moment("the cake and the panel are in");
    int step = 1;
    for (; ok && step < last; ++step) {
        note("cake decoration: step " + std::to_string(step));
        ok = step <= int(kPlan.size()) ? playStep(step) : eat();
    }
    if (ok && last > stepCount()) ok = expectCompletion(cake::kLevel);
    Result r = result(step);
    r.ok = r.ok && ok;
    return r;
}
