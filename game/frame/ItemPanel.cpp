// The item panel half of ActivityLayer: building the panel, its entrance,
// filling the row, and choosing a category or an item.
#include <algorithm>
#include <string>

#include "engine/ui/ScrollView.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/Animations.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

namespace frame {

namespace {
// Replaces each "%d" of `pattern` with the next number; any other text,
// other '%' sequences included, is kept as it is.
std::string substituteNumbers(const std::string& pattern, std::initializer_list<int> numbers) {
    std::string out;
    auto next = numbers.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
}  // namespace

std::string formatPicture(const std::string& pattern, int a) { return substituteNumbers(pattern, {a}); }
std::string formatPicture(const std::string& pattern, int a, int b) { return substituteNumbers(pattern, {a, b}); }

}  // namespace frame

namespace {
constexpr int kAvailable = 255;
constexpr int kSelected = 254;
constexpr float kTapSlop = 10;  // design units a tap may move
constexpr float kThumbPopStep = 0.1f;
constexpr float kPanelWait = 0.5f;
constexpr float kPanelTravel = 0.5f;
constexpr float kThumbPop = 0.5f;
constexpr float kThumbRebound = 0.5f;
}  // namespace

void ActivityLayer::buildItemPanel(const frame::ItemPanelSetup& setup) {
    panelSetup_ = setup;
    bottomPanel = engine::Sprite::create(setup.panelPicture);
    if (!bottomPanel) return;
    bottomPanel->setName("bottomPanel");
    if (setup.entrance == frame::PanelEntrance::SlideIn) {
        bottomPanel->setPosition(setup.panelPosition + setup.panelStartShift);
    } else {
        bottomPanel->setPosition(setup.panelPosition);
        bottomPanel->setScaleX(0);
    }
    contentLayer->addChild(bottomPanel, setup.panelZ);

    mainThumbs.clear();
    for (int k = 1; k <= setup.categoryCount; ++k) {
        engine::Sprite* thumb = engine::Sprite::create(frame::formatPicture(setup.mainThumbPattern, k));
        if (!thumb) continue;
        thumb->setName("mainThumb" + std::to_string(k));
        thumb->setAnchorPoint(setup.mainThumbAnchor);
        if (setup.mainThumbPosition) thumb->setPosition(setup.mainThumbPosition(k));
        thumb->setScale(setup.mainThumbStartScale.x, setup.mainThumbStartScale.y);
        if (k == 1) {
            thumb->setOpacity(kSelected);
            thumb->runAction(frame::selectionTintPulse());
        } else {
            thumb->setOpacity(setup.closedThumbOpacity);
        }
        contentLayer->addChild(thumb, setup.mainThumbZ);
        mainThumbs.push_back(thumb);
    }

    const engine::Size panelSize = bottomPanel->getContentSize();
    const engine::Size view = setup.viewSize ? setup.viewSize(panelSize) : panelSize;
    const engine::Size content = setup.contentSize ? setup.contentSize(panelSize) : view;
    subThumbScroll = engine::ScrollView::create(view);
    if (!subThumbScroll) return;
    subThumbScroll->setName("subThumbScroll");
    subThumbScroll->setDirection(setup.direction == frame::RowDirection::Horizontal
                                     ? engine::ScrollView::Direction::Horizontal
                                     : engine::ScrollView::Direction::Vertical);
    subThumbScroll->setContentSize(content);
    subThumbScroll->setAnchorPoint({0, 0});
    subThumbScroll->setPosition(setup.rowPosition);
    subThumbScroll->setTouchEnabled(false);
    bottomPanel->addChild(subThumbScroll);

    subThumbs.clear();
    for (int k = 1; k <= setup.itemCount; ++k) {
        engine::Sprite* item = engine::Sprite::create(frame::formatPicture(setup.subThumbPattern, 1, k));
        if (!item) continue;
        item->setName("subThumb" + std::to_string(k));
        if (setup.subThumbPosition) item->setPosition(setup.subThumbPosition(k, content));
        item->setScale(setup.subThumbScale);
        item->setOpacity(0);
        subThumbScroll->getContainer()->addChild(item);
        subThumbs.push_back(item);
    }
}

void ActivityLayer::itemPanelEntrance() {
    if (!bottomPanel) return;
    const frame::ItemPanelSetup& setup = panelSetup_;
    lockInput(setup.entranceLock);
    engine::ActionInterval* arrive =
        setup.entrance == frame::PanelEntrance::SlideIn
            ? static_cast<engine::ActionInterval*>(engine::MoveTo::create(kPanelTravel, setup.panelPosition))
            : static_cast<engine::ActionInterval*>(engine::ScaleTo::create(kPanelTravel, 1, 1));
    bottomPanel->runAction(engine::Sequence::create(
        engine::DelayTime::create(kPanelWait), engine::CallFunc::create([] { frame::playSound("NewExtrySFX.mp3"); }),
        engine::EaseBackOut::create(arrive), engine::CallFunc::create([this] { popInMainThumbs(); }),
        engine::DelayTime::create(setup.subPanelDelay), engine::CallFunc::create([this] { SubPanelcome(); })));
}

void ActivityLayer::popInMainThumbs() {
    for (int k = 1; k <= mainThumbs.count(); ++k) {
        // The selection pulse keeps running alongside the pop-in.
        mainThumbs[k]->runAction(engine::Sequence::create(
            engine::DelayTime::create(kThumbPopStep * static_cast<float>(k)),
            engine::CallFunc::create([] { frame::playSound("Tool Entry & Exit 1.mp3"); }),
            engine::EaseBackOut::create(engine::ScaleTo::create(kThumbPop, 1, 1))));
    }
}

void ActivityLayer::SubPanelcome() {
    if (!subThumbScroll) return;
    const engine::Size view = subThumbScroll->getViewSize();
    const engine::Size content = subThumbScroll->getContentSize();
    subThumbScroll->setTouchEnabled(false);
    // The row starts at its far end and glides home, so the items slide in.
    const engine::Vec2 farEnd = panelSetup_.direction == frame::RowDirection::Horizontal
                                    ? engine::Vec2{-(content.width - view.width), 0}
                                    : engine::Vec2{0, -(content.height - view.height)};
    subThumbScroll->setContentOffset(farEnd);
    for (int k = 1; k <= subThumbs.count(); ++k) {
        engine::Sprite* item = subThumbs[k];
        item->setOpacity(kAvailable);
        item->setTexture(frame::formatPicture(panelSetup_.subThumbPattern, currentCategory, k));
        frame::stopAndWhiten(item);
    }
    engine::ScrollView* row = subThumbScroll;
    const float glide = panelSetup_.rowGlide;
    background->runAction(engine::Sequence::create(
        engine::CallFunc::create([row, glide] { row->setContentOffsetInDuration({0, 0}, glide); }),
        engine::DelayTime::create(panelSetup_.rowLock), engine::CallFunc::create([row] { row->setTouchEnabled(true); })));
}

int ActivityLayer::mainThumbAt(engine::Vec2 contentPoint, int first, int last) const {
    if (last <= 0 || last > mainThumbs.count()) last = mainThumbs.count();
    for (int k = std::max(first, 1); k <= last; ++k) {
        const engine::Sprite* thumb = mainThumbs[k];
        if (thumb->getOpacity() == kAvailable && thumb->getBoundingBox().containsPoint(contentPoint)) return k;
    }
    return 0;
}

void ActivityLayer::selectCategory(int k) {
    if (!mainThumbs.contains(k)) return;
    frame::playSound("NewTapSFX.mp3");
    for (engine::Sprite* thumb : mainThumbs) thumb->stopAllActions();
    if (mainThumbs.contains(currentCategory)) {
        mainThumbs[currentCategory]->setOpacity(kAvailable);
        frame::stopAndWhiten(mainThumbs[currentCategory]);
    }
    currentCategory = k;
    engine::Sprite* thumb = mainThumbs[k];
    thumb->setOpacity(kSelected);
    // Squashed along the axis it unfolds on, then back to full size.
    const engine::Vec2 start = panelSetup_.mainThumbStartScale;
    thumb->setScale(start.x == 0 ? 0.5f : 1.0f, start.y == 0 ? 0.5f : 1.0f);
    thumb->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kThumbRebound, 1, 1)));
    thumb->runAction(frame::selectionTintPulse());
    SubPanelcome();
    lockInput(panelSetup_.categoryLock);
}

bool ActivityLayer::isTap(const engine::Touch* touch) const {
    return convertTouchToNodeSpace(touch).distance(touchStart) < kTapSlop;
}

int ActivityLayer::subThumbAt(const engine::Touch* touch) const {
    if (!bottomPanel || !subThumbScroll) return 0;
    const engine::Vec2 inPanel = bottomPanel->convertTouchToNodeSpace(touch);
    const engine::Size view = subThumbScroll->getViewSize();
    const engine::Vec2 rowCorner = subThumbScroll->getPosition();
    if (!engine::Rect(rowCorner.x, rowCorner.y, view.width, view.height).containsPoint(inPanel)) return 0;
    const engine::Vec2 inRow = subThumbScroll->convertTouchToNodeSpace(touch) - subThumbScroll->getContentOffset();
    for (int k = 1; k <= subThumbs.count(); ++k) {
        const engine::Sprite* item = subThumbs[k];
        if (item->getOpacity() == kAvailable && item->getBoundingBox().containsPoint(inRow)) return k;
    }
    return 0;
}

void ActivityLayer::markChosenItem(int k) {
    if (!subThumbs.contains(k)) return;
    TapSound();
    for (engine::Sprite* item : subThumbs) {
        item->setOpacity(kAvailable);
        frame::stopAndWhiten(item);
    }
    lockInput(panelSetup_.itemLock);
    engine::Sprite* chosen = subThumbs[k];
    chosen->setOpacity(kSelected);
    chosen->runAction(frame::chosenItemTintPulse());
    chosen->runAction(frame::itemSquash());
}

void ActivityLayer::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    if (const int k = mainThumbAt(contentLayer->convertTouchToNodeSpace(touch))) selectCategory(k);
}

void ActivityLayer::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    if (!isTap(touch)) return;
    if (const int k = subThumbAt(touch)) {
        markChosenItem(k);
        onItemChosen(currentCategory, k);
    }
}
