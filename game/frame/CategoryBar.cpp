/*
 * Builds a numbered row of picture buttons and moves a selection along it, reading what a thumb
 * may do back from its sprite's opacity. build() comes first, since it stores the setup and fills
 * the thumb list the rest work on. A touch goes through thumbAt(), whose number (0 for a miss) the
 * caller hands to select() together with the thumb selected before, because the bar does not
 * remember it. openAfter() and popIn() leave the selection where it is.
 */
#include "game/frame/CategoryBar.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/core/NodeStates.h"
#include "game/frame/Sounds.h"
#include "game/frame/ThumbRow.h"

namespace frame {

namespace {
constexpr int kAvailable = 255;
constexpr float kPopStep = 0.1f;  // seconds between two thumbs popping in
constexpr float kPop = 0.5f;      // seconds
constexpr float kRebound = 0.5f;  // seconds
constexpr float kUnfoldSquash = 0.5f;
}  // namespace

bool CategoryBar::build(engine::Node* parent, const CategoryBarSetup& setup) {
    setup_ = setup;
    thumbs.clear();
    scroll = nullptr;
    if (!parent) return false;
    engine::Node* holder = parent;
    int thumbZ = setup.z;
    if (setup.scrollViewSize.width > 0 && setup.scrollViewSize.height > 0) {
        scroll = engine::ScrollView::create(setup.scrollViewSize);
        if (!scroll) return false;
        scroll->setName(setup.scrollName);
        scroll->setDirection(setup.scrollDirection == RowDirection::Horizontal
                                 ? engine::ScrollView::Direction::Horizontal
                                 : engine::ScrollView::Direction::Vertical);
        scroll->setContentSize(setup.scrollContentSize);
        scroll->setAnchorPoint({0, 0});
        scroll->setPosition(setup.scrollPosition);
        scroll->setTouchEnabled(false);
        parent->addChild(scroll, setup.scrollZ);
        holder = scroll->getContainer();
        thumbZ = 0;
    }
    for (int k = 1; k <= setup.count; ++k) {
        const bool selected = k == setup.startSelected;
        const bool selectedLook = selected && !setup.look.selectedPattern.empty();
        engine::Sprite* thumb =
            engine::Sprite::create(selectedLook ? formatPicture(setup.look.selectedPattern, k) : pictureOf(k));
        // Thumbs made before a missing picture stay in the parent and in the list, so after false
        // the bar is shorter than count.
        if (!thumb) return false;
        thumb->setName(setup.thumbName + std::to_string(k));
        thumb->setAnchorPoint(setup.anchor);
        if (setup.position) thumb->setPosition(setup.position(k));
        thumb->setScale(setup.startScale.x, setup.startScale.y);
        if (selected) {
            thumb->setOpacity(kMarkedOpacity);
            if (setup.look.tintPulse) thumb->runAction(tintPulseForever(setup.look.pulseTint, setup.look.pulseRest));
        } else {
            thumb->setOpacity(setup.startOpen || setup.startSelected == 0 ? kAvailable : setup.closedOpacity);
        }
        holder->addChild(thumb, thumbZ);
        thumbs.push_back(thumb);
    }
    return true;
}

// select() calls this again to restore the previous thumb, so whatever pictureFor captures must
// live as long as the bar.
std::string CategoryBar::pictureOf(int k) const {
    return setup_.pictureFor ? setup_.pictureFor(k) : formatPicture(setup_.picturePattern, k);
}

// Takes the lowest matching number, so of two overlapping thumbs the first wins. With 6 thumbs and
// reactingCount 4, a last of 0 or 5 becomes 4, and a first below 1 becomes 1; a first beyond last
// finds nothing and gives 0.
int CategoryBar::thumbAt(engine::Vec2 point, int first, int last) const {
    const int reacting = setup_.reactingCount > 0 ? std::min(setup_.reactingCount, thumbs.count()) : thumbs.count();
    if (last <= 0 || last > reacting) last = reacting;
    for (int k = std::max(first, 1); k <= last; ++k) {
        const engine::Sprite* thumb = thumbs[k];
        if (thumb->getOpacity() == kAvailable && thumb->getBoundingBox().containsPoint(point)) return k;
    }
    return 0;
}

int CategoryBar::thumbAt(const engine::Touch* touch) const {
    const int reacting = setup_.reactingCount > 0 ? std::min(setup_.reactingCount, thumbs.count()) : thumbs.count();
    if (scroll) return thumbInRowAt(scroll, thumbs, touch, 1, reacting);
    // Thumb 1's parent stands for all, since build() puts every thumb in the same holder; an empty
    // bar has no space to convert into.
    if (thumbs.count() == 0 || !thumbs[1]->getParent()) return 0;
    return thumbAt(thumbs[1]->getParent()->convertTouchToNodeSpace(touch));
}

void CategoryBar::select(int k, int previous) {
    if (!thumbs.contains(k)) return;
    const SelectedLook& look = setup_.look;
    if (look.sound) playSound(look.sound);
    // Stopped before any colour or scale is set, or a running pulse would overwrite the values
    // below on its next step.
    for (engine::Sprite* thumb : thumbs) thumb->stopAllActions();
    // A previous of 0 means nothing was selected and is skipped. Restoring comes before marking,
    // so with previous equal to k the thumb still ends up marked.
    if (thumbs.contains(previous)) {
        engine::Sprite* before = thumbs[previous];
        before->setOpacity(kAvailable);
        before->setColor(engine::Color3B::white());
        before->setScale(1);
        if (!look.selectedPattern.empty()) before->setTexture(pictureOf(previous));
    }
    engine::Sprite* thumb = thumbs[k];
    thumb->setOpacity(kMarkedOpacity);
    if (!look.selectedPattern.empty()) thumb->setTexture(formatPicture(look.selectedPattern, k));
    switch (look.squash) {
        case SelectedLook::Squash::Unfold: {
            // Squashed along the axis it unfolds on, then back to full size.
            const engine::Vec2 start = setup_.startScale;
            // A startScale of {1, 0} gives (1, 0.5), a vertical squash; with no zero in it the
            // scale is (1, 1) and no squash is seen.
            thumb->setScale(start.x == 0 ? kUnfoldSquash : 1.0f, start.y == 0 ? kUnfoldSquash : 1.0f);
            thumb->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kRebound, 1, 1)));
            break;
        }
        case SelectedLook::Squash::Flatten:
            thumb->setScale(1, kUnfoldSquash);
            thumb->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kRebound, 1, 1)));
            break;
        case SelectedLook::Squash::Item: thumb->runAction(itemSquash()); break;
        case SelectedLook::Squash::None: break;
    }
    if (look.scalePulse) thumb->runAction(pulseForever(look.pulse));
    if (look.tintPulse) thumb->runAction(tintPulseForever(look.pulseTint, look.pulseRest));
}

bool CategoryBar::isClosed(int k) const {
    return thumbs.contains(k) && thumbs[k]->getOpacity() == setup_.closedOpacity;
}

// isClosed() is false for a number outside the row, so on a bar of 6 openAfter(6) asks about thumb
// 7 and returns false without indexing the list.
bool CategoryBar::openAfter(int k) {
    if (!isClosed(k + 1)) return false;
    thumbs[k + 1]->setOpacity(kAvailable);
    return true;
}

// All the sequences start together and the call returns at once; thumb 3 waits 0.3 s and reaches
// full size at 0.8 s.
void CategoryBar::popIn() {
    for (int k = 1; k <= thumbs.count(); ++k) {
        // A running selection pulse keeps going alongside the pop-in.
        thumbs[k]->runAction(
            engine::Sequence::create(engine::DelayTime::create(kPopStep * static_cast<float>(k)),
                                     engine::CallFunc::create([] { playSound("Tool Entry & Exit 1.mp3"); }),
                                     engine::EaseBackOut::create(engine::ScaleTo::create(kPop, 1, 1))));
    }
}

void CategoryBar::glideIn(engine::Node* lockNode, float glide, float lock) {
    glideRowIn(scroll, setup_.scrollDirection, lockNode, glide, lock);
}

}  // namespace frame
