/*
 * Decorates the table one category at a time with a fixed item for each. play hands decorate to
 * the shared category loop, and decorate waits for the category, taps the item and watches the
 * spot on the table until it changes.
 */
#include "game/activities/flowerdeco/FlowerDecoPilot.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/activities/flowerdeco/FlowerDecoView.h"
#include "game/activities/flowerdeco/FlowerDecoViewTables.h"
#include "game/frame/SettingPanel.h"

namespace {
// Items on both sides of the row's window, so that the row gets scrolled.
constexpr std::array<int, flowerdeco::kCategories> kPicks{3, 6, 9, 2, 10};
constexpr double kPlacingTimeout = 3;  // seconds from the tap to the picture on the table
constexpr int kReady = 255;
}  // namespace

// A category outside 1 to 5 gets item 1 instead of reading past kPicks; category 3 gets item 9.
int FlowerDecoPilot::itemFor(int category) {
    return category >= 1 && category <= flowerdeco::kCategories ? kPicks[static_cast<size_t>(category - 1)] : 1;
}

bool FlowerDecoPilot::decorate(int category) {
    if (!waitForCategory(category)) return false;
    if (view_->mainThumbs[category]->getOpacity() == kReady && !chooseCategory(category)) return false;
    const int item = itemFor(category);
    if (!chooseItem(item)) return false;
    const std::string picture = frame::formatPicture(flowerdeco::kItemPattern, category, item);
    engine::Sprite* spot = view_->getFlowerItem(category);
    // Both tests are needed: a spot still showing its old picture can be at full opacity, and an
    // untouched spot already holds item 1's picture at opacity 0.
    if (!waitUntil([&] { return spot->getTextureName() == picture && spot->getOpacity() == kReady; }, kPlacingTimeout))
        return fail("\"" + picture + "\" never reached the table");
    moment("category " + std::to_string(category) + " placed");
    return true;
}

FlowerDecoPilot::Result FlowerDecoPilot::play(int untilStep) {
    view_ = begin<FlowerDecoView>();
    if (!view_) return result(0);
    return playCategories("flower decoration", untilStep, 8, [this](int category) { return decorate(category); });
}
