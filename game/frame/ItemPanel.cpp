// The item panel half of ActivityLayer: the panel sprite with a CategoryBar
// and a ThumbRow inside, its entrance, and choosing a category or an item.
#include <string>

#include "engine/ui/ScrollView.h"
#include "game/core/SharedState.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/Animations.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

namespace {
constexpr float kTapSlop = 10;        // design units a tap may move
constexpr float kPanelWait = 0.5f;    // seconds
constexpr float kPanelTravel = 0.5f;  // seconds
}  // namespace

// Without the panel picture this returns early, leaving the category bar, progress and item row
// unbuilt. contentLayer must exist before the call.
void ActivityLayer::buildItemPanel(const frame::ItemPanelSetup& setup) {
    panelSetup_ = setup;
    bottomPanel = engine::Sprite::create(setup.panelPicture);
    if (!bottomPanel) return;
    bottomPanel->setName(setup.panelName);
    if (setup.entrance == frame::PanelEntrance::SlideIn) {
        bottomPanel->setPosition(setup.panelPosition + setup.panelStartShift);
    } else {
        bottomPanel->setPosition(setup.panelPosition);
        bottomPanel->setScaleX(0);
    }
    contentLayer->addChild(bottomPanel, setup.panelZ);

    // No scroll view size is passed on, so the thumbs sit straight in contentLayer and
    // mainThumbAt() can take content-layer points.
    frame::CategoryBarSetup bar;
    bar.count = setup.categoryCount;
    bar.picturePattern = setup.mainThumbPattern;
    bar.pictureFor = setup.mainThumbPicture;
    bar.position = setup.mainThumbPosition;
    bar.anchor = setup.mainThumbAnchor;
    bar.startScale = setup.mainThumbStartScale;
    bar.z = setup.mainThumbZ;
    bar.closedOpacity = setup.closedThumbOpacity;
    bar.startOpen = setup.mainThumbsStartOpen;
    bar.reactingCount = setup.reactingCategories;
    bar.look = setup.categoryLook;
    categoryBar.build(contentLayer, bar);
    // Sized by the thumbs that can react: with 6 shown and 4 reacting, 4 categories are tracked,
    // so allUsed() does not wait for ones that take no tap.
    categoryProgress.reset(setup.reactingCategories > 0 ? setup.reactingCategories : setup.categoryCount);

    const engine::Size panelSize = bottomPanel->getContentSize();
    frame::ThumbRowSetup row;
    row.direction = setup.direction;
    row.itemCount = setup.itemCount;
    row.picturePattern = setup.subThumbPattern;
    row.pictureFor = setup.subThumbPicture;
    row.position = setup.rowPosition;
    row.viewSize = setup.viewSize ? setup.viewSize(panelSize) : panelSize;
    row.contentSize = setup.contentSize ? setup.contentSize(panelSize) : row.viewSize;
    row.itemPosition = setup.subThumbPosition;
    row.itemScale = setup.subThumbScale;
    row.glide = setup.rowGlide;
    row.glideLock = setup.rowLock;
    row.chosen = setup.chosenLook;
    itemRow.build(bottomPanel, row);
}

// With the defaults the panel arrives at 1.0 s (0.5 s wait, 0.5 s travel), the row starts at 1.5 s
// and a sixth thumb is full size at 2.1 s. entranceLock is a separate value, not a sum of these,
// so it must be raised by hand when a delay grows.
void ActivityLayer::itemPanelEntrance() {
    if (!bottomPanel) return;
    const frame::ItemPanelSetup& setup = panelSetup_;
    lockInput(setup.entranceLock);
    // The casts give both branches one type; pointers to MoveTo and ScaleTo have no common type
    // for the conditional to pick.
    engine::ActionInterval* arrive =
        setup.entrance == frame::PanelEntrance::SlideIn
            ? static_cast<engine::ActionInterval*>(engine::MoveTo::create(kPanelTravel, setup.panelPosition))
            : static_cast<engine::ActionInterval*>(engine::ScaleTo::create(kPanelTravel, 1, 1));
    bottomPanel->runAction(engine::Sequence::create(
        engine::DelayTime::create(kPanelWait), engine::CallFunc::create([] { frame::playSound("NewExtrySFX.mp3"); }),
        engine::EaseBackOut::create(arrive), engine::CallFunc::create([this] { popInMainThumbs(); }),
        engine::DelayTime::create(setup.subPanelDelay), engine::CallFunc::create([this] { SubPanelcome(); })));
}

void ActivityLayer::popInMainThumbs() { categoryBar.popIn(); }

// Reads currentCategory, which has to be up to date first; the item chosen there earlier (0 if
// none) goes along to the row.
void ActivityLayer::SubPanelcome() {
    itemRow.refill(currentCategory, background, categoryProgress.chosen(currentCategory));
}

int ActivityLayer::mainThumbAt(engine::Vec2 contentPoint, int first, int last) const {
    return categoryBar.thumbAt(contentPoint, first, last);
}

void ActivityLayer::selectCategory(int k) {
    if (!mainThumbs.contains(k)) return;
    // Order matters: select() needs the old currentCategory as the thumb to restore, and
    // SubPanelcome() needs the new one.
    categoryBar.select(k, currentCategory);
    currentCategory = k;
    SubPanelcome();
    const float lock = categoryBar.setup().look.lock;
    if (lock > 0) lockInput(lock);
}

// touchStart has to be in this layer's space too. The limit itself is excluded: from (100, 100) to
// (106, 108) is exactly 10 and no tap.
bool ActivityLayer::isTap(const engine::Touch* touch) const {
    return convertTouchToNodeSpace(touch).distance(touchStart) < kTapSlop;
}

int ActivityLayer::subThumbAt(const engine::Touch* touch) const { return itemRow.itemAt(touch); }

// Changes the look only; chooseItem() keeps the record. resetAll() comes before mark(), or it
// would clear the new mark.
void ActivityLayer::markChosenItem(int k) {
    if (!subThumbs.contains(k)) return;
    TapSound();
    itemRow.resetAll();
    lockInput(itemRow.setup().chosen.lock);
    itemRow.mark(k);
}

// With staysSelectable, tapping item 3 twice first records 3 and returns Chosen, then sets the
// record to 0 and returns TakenOff. A miss (k 0) ends at the first check.
frame::ItemChoice ActivityLayer::chooseItem(int k) {
    if (!subThumbs.contains(k)) return frame::ItemChoice::None;
    const bool takeOffAllowed = itemRow.setup().chosen.staysSelectable;
    if (categoryProgress.choose(currentCategory, k, takeOffAllowed) == frame::ItemChoice::TakenOff) {
        TapSound();
        itemRow.resetAll();
        return frame::ItemChoice::TakenOff;
    }
    markChosenItem(k);
    return frame::ItemChoice::Chosen;
}

void ActivityLayer::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    if (const int k = categoryBar.thumbAt(touch)) selectCategory(k);
}

void ActivityLayer::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    if (!isTap(touch)) return;
    const int k = subThumbAt(touch);
    switch (chooseItem(k)) {
        // The hooks run after the record and the look are updated, so onItemTakenOff() finds
        // chosen() already at 0.
        case frame::ItemChoice::Chosen: onItemChosen(currentCategory, k); break;
        case frame::ItemChoice::TakenOff: onItemTakenOff(currentCategory, k); break;
        case frame::ItemChoice::None: break;
    }
}

void frame::layOutBottomRow(ItemPanelSetup& setup, const BottomRowLayout& layout) {
    setup.panelPosition = {320, fromBottom(layout.panelY)};
    // buildItemPanel() adds this shift to the position, so subtracting the position here makes the
    // panel wait at panelStart itself, whatever fromBottom() yields.
    setup.panelStartShift = layout.panelStart - setup.panelPosition;
    // The layout is captured by value because these functions are called later, when the caller's
    // layout may be gone.
    setup.mainThumbPosition = [layout](int k) {
        return engine::Vec2{layout.mainThumbX + layout.mainThumbStepX * static_cast<float>(k - 1),
                            fromBottom(layout.mainThumbY)};
    };
    setup.viewSize = [layout](engine::Size panel) { return engine::Size{layout.rowViewWidth, panel.height}; };
    setup.contentSize = [layout](engine::Size panel) {
        return engine::Size{frame::fromLeft(layout.rowContentWidth), panel.height};
    };
    setup.subThumbPosition = [layout](int k, engine::Size content) {
        // The start is cut to whole units before the steps are added: if fromLeft() gives 150.6,
        // item 3 with the default step of 140 lies at 150 + 280 = 430.
        const float first = static_cast<float>(static_cast<int>(frame::fromLeft(layout.subThumbX)));
        return engine::Vec2{first + layout.subThumbStepX * static_cast<float>(k - 1),
                            content.height * 0.5f - layout.subThumbDrop};
    };
}
