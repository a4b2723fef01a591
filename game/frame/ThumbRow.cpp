/*
 * Keeps a row of thumb sprites in a scroll view, either its own or a shared one. Building creates
 * the thumbs unseen; fill() then gives them a category's pictures and full opacity, and refill()
 * also glides the row in from its far end. Opacity doubles as the selectable flag: the touch
 * search accepts only thumbs at exactly 255, so marking a thumb can take it out of the search
 * until fill() or resetAll() restores it. Thumbs are numbered from 1, which leaves 0 to mean none.
 */
#include "game/frame/ThumbRow.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/frame/Animations.h"

namespace frame {

namespace {
// Replaces each "%d" of `pattern` with the next number; any other text,
// other '%' sequences included, is kept as it is.
std::string substituteNumbers(const std::string& pattern, std::initializer_list<int> numbers) {
    std::string out;
    auto next = numbers.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // "t%d_%d.png" with 2 and 7 becomes "t2_7.png". With one number the second "%d" stays as
        // text, and numbers left over are ignored.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

constexpr int kAvailable = 255;
constexpr float kDipScale = 0.8f;
constexpr float kDipHalf = 0.3f;  // seconds each way

// Returns null for None, which mark() checks before running it. Dip takes 0.6 s in all, down to
// 0.8 and back to 1.
engine::ActionInterval* chosenSquash(ChosenLook::Squash squash) {
    switch (squash) {
        case ChosenLook::Squash::Item: return itemSquash();
        case ChosenLook::Squash::Dip:
            return engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(kDipHalf, kDipScale)),
                                            engine::ScaleTo::create(kDipHalf, 1.0f));
        case ChosenLook::Squash::None: break;
    }
    return nullptr;
}
}  // namespace

std::string formatPicture(const std::string& pattern, int a) { return substituteNumbers(pattern, {a}); }
std::string formatPicture(const std::string& pattern, int a, int b) { return substituteNumbers(pattern, {a, b}); }

// A view 600 wide over content 1500 wide gives x = -(1500 - 600) = -900, which shows the last 600.
// Content smaller than the view gives a positive offset.
engine::Vec2 farEndOffset(const engine::ScrollView* scroll, RowDirection direction) {
    const engine::Size view = scroll->getViewSize();
    const engine::Size content = scroll->getContentSize();
    return direction == RowDirection::Horizontal ? engine::Vec2{-(content.width - view.width), 0}
                                                 : engine::Vec2{0, -(content.height - view.height)};
}

void glideRowIn(engine::ScrollView* scroll, RowDirection direction, engine::Node* lockNode, float glide, float lock) {
    if (!scroll || !lockNode) return;
    scroll->setTouchEnabled(false);
    scroll->setContentOffset(farEndOffset(scroll, direction));
    // Touch comes back only at the end of this sequence, so stopping lockNode's actions early
    // leaves the row locked. The callbacks hold a plain pointer, so the scroll view must live
    // until then. `lock` runs from the start of the glide, not from its end.
    lockNode->runAction(engine::Sequence::create(
        engine::CallFunc::create([scroll, glide] {
            scroll->setContentOffsetInDuration({0, 0}, glide);
        }),
        engine::DelayTime::create(lock), engine::CallFunc::create([scroll] { scroll->setTouchEnabled(true); })));
}

int thumbInRowAt(const engine::ScrollView* scroll, const OneBased<engine::Sprite*>& thumbs, const engine::Touch* touch,
                 int first, int last) {
    if (!scroll || !scroll->getParent()) return 0;
    // The window is tested in the parent's space, the thumbs in the
    // container's: the scroll view's own space less the content offset.
    const engine::Vec2 inParent = scroll->getParent()->convertTouchToNodeSpace(touch);
    const engine::Size view = scroll->getViewSize();
    const engine::Vec2 corner = scroll->getPosition();
    // Thumbs scrolled out of the window still have boxes in the container, so without this test a
    // touch beside the row could pick one.
    if (!engine::Rect(corner.x, corner.y, view.width, view.height).containsPoint(inParent)) return 0;
    // With a content offset of -300, a touch at x 50 in the view is at 50 + 300 = 350 in the
    // container.
    const engine::Vec2 inContainer = scroll->convertTouchToNodeSpace(touch) - scroll->getContentOffset();
    // A `last` of 0 or beyond the list means up to the final thumb. Where thumbs overlap, the
    // lowest number wins.
    if (last <= 0 || last > thumbs.count()) last = thumbs.count();
    for (int k = std::max(first, 1); k <= last; ++k) {
        const engine::Sprite* thumb = thumbs[k];
        if (thumb->isVisible() && thumb->getOpacity() == kAvailable &&
            thumb->getBoundingBox().containsPoint(inContainer))
            return k;
    }
    return 0;
}

bool ThumbRow::build(engine::Node* parent, const ThumbRowSetup& setup) {
    setup_ = setup;
    marked_ = 0;
    items.clear();
    scroll = parent ? engine::ScrollView::create(setup.viewSize) : nullptr;
    if (!scroll) return false;
    scroll->setName(setup.scrollName);
    scroll->setDirection(setup.direction == RowDirection::Horizontal ? engine::ScrollView::Direction::Horizontal
                                                                     : engine::ScrollView::Direction::Vertical);
    scroll->setContentSize(setup.contentSize);
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition(setup.position);
    // Scrolling stays off until the lock of a glideRowIn() call has run out.
    scroll->setTouchEnabled(false);
    parent->addChild(scroll, setup.z);
    return addItems();
}

bool ThumbRow::buildInside(engine::ScrollView* shared, const ThumbRowSetup& setup) {
    setup_ = setup;
    marked_ = 0;
    items.clear();
    scroll = shared;
    if (!scroll) return false;
    // The shared view's own geometry replaces the caller's, so itemPosition is given the real
    // content size. The direction still comes from the caller and must fit the view, as the glide
    // uses it.
    setup_.scrollName = scroll->getName();
    setup_.position = scroll->getPosition();
    setup_.viewSize = scroll->getViewSize();
    setup_.contentSize = scroll->getContentSize();
    return addItems();
}

bool ThumbRow::addItems() {
    for (int k = 1; k <= setup_.itemCount; ++k) {
        // Category 1 supplies the first pictures. If one is missing, building stops with the
        // earlier thumbs already in the row.
        engine::Sprite* item = engine::Sprite::create(pictureOf(1, k));
        if (!item) return false;
        item->setName(setup_.thumbName + std::to_string(k));
        if (setup_.itemPosition) item->setPosition(setup_.itemPosition(k, setup_.contentSize));
        item->setScale(setup_.itemScale);
        // Unseen and not selectable until fill() or resetAll() raises the opacity.
        item->setOpacity(0);
        scroll->getContainer()->addChild(item);
        items.push_back(item);
    }
    return true;
}

std::string ThumbRow::pictureOf(int category, int item) const {
    return setup_.pictureFor ? setup_.pictureFor(category, item) : formatPicture(setup_.picturePattern, category, item);
}

void ThumbRow::fill(int category, int chosenItem) {
    marked_ = 0;
    for (int k = 1; k <= items.count(); ++k) {
        engine::Sprite* item = items[k];
        item->setOpacity(kAvailable);
        item->setTexture(pictureOf(category, k));
        // A pulse has no end of its own, so the old one is cleared here before the chosen thumb
        // may start a new one.
        stopAndWhiten(item);
    }
    // The chosen thumb only pulses and keeps full opacity, so it can be picked again. A number
    // outside the row, such as 0, pulses none.
    if (setup_.chosen.remarkOnRefill && items.contains(chosenItem)) pulse(chosenItem);
}

void ThumbRow::refill(int category, engine::Node* lockNode, int chosenItem) {
    if (!scroll) return;
    fill(category, chosenItem);
    glideRowIn(scroll, setup_.direction, lockNode, setup_.glide, setup_.glideLock);
}

// Thumbs beyond `n` are hidden, not removed, so a later call can show them again. The far end is
// worked out from the content size, so call this before refill() for the glide to start in the
// right place.
void ThumbRow::showItems(int n, engine::Size content) {
    if (!scroll) return;
    scroll->setContentSize(content);
    for (int k = 1; k <= items.count(); ++k) {
        items[k]->setVisible(k <= n);
        if (setup_.itemPosition) items[k]->setPosition(setup_.itemPosition(k, content));
    }
}

int ThumbRow::itemAt(const engine::Touch* touch) const { return thumbInRowAt(scroll, items, touch); }

void ThumbRow::resetAll() {
    marked_ = 0;
    for (engine::Sprite* item : items) {
        item->setOpacity(kAvailable);
        stopAndWhiten(item);
    }
}

// The thumb marked before is left as it is; resetAll() or fill() has to clear it, or both will
// pulse.
void ThumbRow::pulse(int k) {
    if (!items.contains(k)) return;
    marked_ = k;
    const ChosenLook& look = setup_.chosen;
    items[k]->runAction(tintPulseForever(look.pulseTint, look.pulseRest));
}

void ThumbRow::mark(int k) {
    if (!items.contains(k)) return;
    if (!setup_.chosen.staysSelectable) items[k]->setOpacity(kMarkedOpacity);
    pulse(k);
    // The squash changes scale and the pulse changes colour, so both can run on the thumb at once.
    if (engine::ActionInterval* squash = chosenSquash(setup_.chosen.squash)) items[k]->runAction(squash);
}

}  // namespace frame
