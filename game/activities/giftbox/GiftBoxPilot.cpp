/*
 * Plays the gift box by touch, one category after another. For each one it waits until the
 * category can be chosen, taps an item from a fixed table, then watches the scene until that
 * picture has come to rest. Only then does the next category start, so no entrance is cut short.
 */
#include "game/activities/giftbox/GiftBoxPilot.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/activities/giftbox/GiftBoxView.h"
#include "game/frame/SettingPanel.h"

namespace {
// Items on both sides of the row's window, so that the row gets scrolled.
constexpr std::array<int, giftbox::kCategories> kPicks{2, 5, 9, 3, 7, 10, 4, 8, 6, 1};
constexpr double kEntranceTimeout = 4;  // seconds from the tap to the picture at home
constexpr int kReady = 255;
}  // namespace

int GiftBoxPilot::itemFor(int category) {
    return category >= 1 && category <= giftbox::kCategories ? kPicks[static_cast<size_t>(category - 1)] : 1;
}

bool GiftBoxPilot::decorate(int category) {
    if (!waitForCategory(category)) return false;
    // Only a thumb at full opacity is tapped; at another opacity the step goes straight to picking
    // the item.
    if (view_->mainThumbs[category]->getOpacity() == kReady && !chooseCategory(category)) return false;
    const int item = itemFor(category);
    if (!chooseItem(item)) return false;
    const std::string picture = frame::formatPicture(giftbox::kItemPattern, category, item);
    engine::Sprite* gift = view_->getGiftItem(category);
    const engine::Vec2 home = GiftBoxView::homeOf(category);
    // The texture name proves the new choice has landed, since the same sprite shows every item of
    // its category: category 3 picks item 9 and waits for "GiftBox_UseItems_3_9.png". Requiring no
    // running actions rules out a picture just passing through home.
    auto atHome = [&] {
        return gift->getTextureName() == picture && gift->getOpacity() == kReady &&
               gift->getNumberOfRunningActions() == 0 && gift->getPosition().distance(home) < 0.5f;
    };
    if (!waitUntil(atHome, kEntranceTimeout)) return fail("\"" + picture + "\" never arrived");
    moment("category " + std::to_string(category) + " in place");
    return true;
}

GiftBoxPilot::Result GiftBoxPilot::play(int untilStep) {
    view_ = begin<GiftBoxView>();
    if (!view_) return result(0);
    return playCategories("gift box", untilStep, 7, [this](int category) { return decorate(category); });
}
