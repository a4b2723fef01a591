/*
 * Builds the gift scene with its two scrolling rows, plays the opening and turns taps into
 * entrances. The build leaves the bottom panel at its start position, the middle panel folded flat
 * and the strip at its far end; ViewStart() then brings them into place in timed steps. After that
 * a tap either selects a category or chooses an item, and onItemChosen() puts the new picture on
 * the category's sprite and starts the entrance that the table names for it. Each entrance ends in
 * arrived(), which gives the feedback and handles the finish.
 */
#include "game/activities/giftbox/GiftBoxView.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace giftbox;

namespace {
// The first thumb of a row sits this far in on a phone and moves left by
// the content layer's shift on wider screens (whole units).
float firstThumbX(float x) { return static_cast<float>(static_cast<int>(frame::fromLeft(x))); }
}  // namespace

GiftBoxView::GiftBoxView()
    : Activity("GiftBoxView", ActivityOptions{kBackground, kSceneLock, kViewStartDelay, /*bottomStripOnTop=*/true}) {}

void GiftBoxView::buildScene() {
    buildGiftItems();
    buildCategoryStrip();
    buildItemRow();
    hairCompleteParticle = addParticle(kHairCompleteParticle, kHairCompleteAt);
    if (hairCompleteParticle) hairCompleteParticle->setName("hairCompleteParticle");
}

void GiftBoxView::buildGiftItems() {
    giftItems.clear();
    for (int k = 1; k <= kCategories; ++k) {
        const GiftItem& item = kGiftItems[static_cast<size_t>(k - 1)];
        // The start state has to suit the category's entrance. fadeIn() and popIn() raise the
        // opacity but leave the position alone, so they can't bring in an item parked off to the
        // right; slideIn() sets the position but leaves the opacity alone, so a hidden item would
        // slide in unseen.
        const Vec2 at = item.start == StartState::OffRight ? kOffRightStart : item.home;
        Sprite* s =
            frame::addSprite(*this, frame::formatPicture(kItemPattern, k, 1), at, 0, frame::nodeName("giftItem", k));
        if (item.start == StartState::Hidden) s->setOpacity(0);
        giftItems.push_back(s);
    }
}

void GiftBoxView::buildCategoryStrip() {
    mainPanel = frame::addSprite(*this, kMainPanel, {kMainPanelX, frame::fromBottom(kMainPanelY)}, 6, "mainPanel");
    // Folded to zero height until ViewStart() scales it back to 1; without that step the category
    // strip inside it would stay invisible.
    mainPanel->setScaleY(0);
    const Size panel = mainPanel->getContentSize();
    const Size content{frame::insideBothEdges(kStripContentWidth), panel.height * kStripContentShare};

    frame::CategoryBarSetup bar;
    bar.count = kCategories;
    bar.picturePattern = kMainThumbPattern;
    // Captures the content size by value, so the function stays valid after this method returns.
    // Thumb 1 sits at the first position and thumb k lies k - 1 steps to its right.
    bar.position = [content](int k) {
        return Vec2{firstThumbX(kMainThumbX) + kMainThumbStepX * static_cast<float>(k - 1),
                    content.height * 0.5f - kMainThumbDrop};
    };
    bar.anchor = {0.5f, 0};
    bar.startScale = {1, 1};  // the panel unfolds, not the thumbs
    bar.closedOpacity = kClosedCategory;
    bar.look.squash = frame::SelectedLook::Squash::Flatten;
    bar.look.lock = kCategoryLock;
    bar.scrollPosition = kStripCorner;
    bar.scrollViewSize = {kStripViewWidth, panel.height};
    bar.scrollContentSize = content;
    categoryBar.build(mainPanel, bar);
    categoryProgress.reset(kCategories);
    // The strip waits scrolled to its far end until the entrance glides it home.
    if (mainThumbScroll)
        mainThumbScroll->setContentOffset(frame::farEndOffset(mainThumbScroll, frame::RowDirection::Horizontal));
}

void GiftBoxView::buildItemRow() {
    bottomPanel = frame::addSprite(*this, kBottomPanel, kPanelStart, 5, "bottomPanel");
    const Size panel = bottomPanel->getContentSize();
    frame::ThumbRowSetup row;
    row.itemCount = kItemsPerCategory;
    row.picturePattern = kSubThumbPattern;
    row.position = kRowCorner;
    row.viewSize = {kRowViewWidth, panel.height};
    row.contentSize = {frame::insideBothEdges(kRowContentWidth), panel.height};
    row.itemPosition = [](int n, Size content) {
        return Vec2{firstThumbX(kSubThumbX) + kSubThumbStepX * static_cast<float>(n - 1),
                    content.height * 0.5f - kSubThumbDrop};
    };
    row.itemScale = kSubThumbScale;
    row.glide = kRowGlide;
    row.glideLock = kRowLock;
    row.chosen.lock = kItemLock;
    itemRow.build(bottomPanel, row);
    // Still empty, the row glides to its far end while the scene builds.
    if (subThumbScroll)
        subThumbScroll->setContentOffsetInDuration(frame::farEndOffset(subThumbScroll, frame::RowDirection::Horizontal),
                                                   kRowGlide);
}

// One sequence on the bottom panel times the whole opening: the panel rises, the middle panel
// unfolds, the strip glides home and wakes, and last the item row comes in. Input is locked first,
// even if a panel is absent and the rest is skipped.
void GiftBoxView::ViewStart() {
    lockInput(kEntranceLock);
    if (!bottomPanel || !mainPanel) return;
    // The unfolding runs on the middle panel itself, so the bottom panel's sequence doesn't wait
    // for it; the delays in that sequence space the steps. A longer unfold or glide may need a
    // longer delay after it.
    auto unfoldPanel = [this] { mainPanel->runAction(EaseBackOut::create(ScaleTo::create(kMainPanelUnfold, 1, 1))); };
    auto glideStrip = [this] {
        if (mainThumbScroll) mainThumbScroll->setContentOffsetInDuration({0, 0}, kStripGlide);
    };
    // Touch scrolling of the strip is switched on only after the delay that follows its glide. The
    // first thumb then dips and springs back to full size, overshooting a little.
    auto wakeStrip = [this] {
        if (mainThumbScroll) mainThumbScroll->setTouchEnabled(true);
        mainThumbs[1]->runAction(Sequence::create(ScaleTo::create(kFirstThumbDipHalf, kFirstThumbDip),
                                                  EaseBackOut::create(ScaleTo::create(kFirstThumbDipHalf, 1))));
    };
    bottomPanel->runAction(
        Sequence::create(DelayTime::create(kPanelWait), CallFunc::create([] { frame::playSound("NewExtrySFX.mp3"); }),
                         EaseBackOut::create(MoveTo::create(kPanelTravel, {kPanelStart.x, frame::fromBottom(kPanelY)})),
                         CallFunc::create(unfoldPanel), DelayTime::create(kBeforeStripGlide),
                         CallFunc::create(glideStrip), DelayTime::create(kAfterStripGlide), CallFunc::create(wakeStrip),
                         DelayTime::create(kBeforeRow), CallFunc::create([this] { SubPanelcome(); })));
}

// A touch that ends away from where it began is a drag and chooses nothing. When no category thumb
// is hit, k is 0 and the tap goes on to the item row.
void GiftBoxView::onTouchesEnded(Touch* touch, Event*) {
    if (!isTap(touch)) return;
    // The category strip first; a category change locks input, so the item
    // row below does not take the same tap.
    if (const int k = categoryBar.thumbAt(touch)) selectCategory(k);
    if (isInputLocked()) return;
    const int n = subThumbAt(touch);
    // Only an accepted choice goes further; on other results the scene keeps its pictures and no
    // entrance starts.
    if (chooseItem(n) == frame::ItemChoice::Chosen) onItemChosen(currentCategory, n);
}

// The range check also protects the table lookup below, which uses category - 1. The picture
// changes before the entrance starts, so the new item is what arrives, and the next category opens
// without waiting for arrived().
void GiftBoxView::onItemChosen(int category, int item) {
    if (!giftItems.contains(category)) return;
    giftItems[category]->setTexture(frame::formatPicture(kItemPattern, category, item));
    if (category < kLastCategory) categoryBar.openAfter(category);
    switch (kGiftItems[static_cast<size_t>(category - 1)].entrance) {
        case Entrance::Fade: fadeIn(category); break;
        case Entrance::Pop: popIn(category); break;
        case Entrance::FromLeft: slideIn(category, true); break;
        case Entrance::FromRight: slideIn(category, false); break;
    }
}
