/*
 * Walks the player through a row of tools, one step at a time. build() parks the entries off to
 * the side, enterPage() slides a page in, and highlight() makes the current step's entry usable. A
 * finished tool goes through returnFinished(), whose callback moves on with advance() or
 * turnPage(). The step and page counters drive all of this, and delayed callbacks read the step
 * when they fire, not when they are made.
 */
#include "game/frame/ToolTray.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "game/core/NodeStates.h"
#include "game/frame/Placement.h"
#include "game/frame/Sounds.h"
#include "game/frame/ToolDrag.h"

namespace frame {

using namespace engine;

void ToolTray::build(const std::vector<TrayEntry>& entries, const TrayNodes& nodes, const TrayPaging& paging,
                     const TrayLook& look) {
    entries_ = entries;
    nodes_ = nodes;
    paging_ = paging;
    look_ = look;
    step_ = 1;
    page_ = 1;
    sprites_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        Sprite* s = Sprite::create(entries_[i].picture);
        // With the default offset, an entry whose home is (100, 200) waits at (1600, 200).
        s->setPosition(entries_[i].home + paging_.waitOffset);
        s->setName(look_.entryName ? look_.entryName(k) : "toolThumb" + std::to_string(k));
        s->setOpacity(static_cast<uint8_t>(look_.waitingOpacity));
        s->setTag(kIdleTag);
        nodes_.parent->addChild(s, look_.z);
        sprites_.push_back(s);
    }
}

void ToolTray::slide(int page, Vec2 offset, Ease ease, bool show) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].page != page) continue;
        Sprite* s = sprites_[i];
        if (show) s->setVisible(true);
        ActionInterval* move = eased(MoveTo::create(paging_.slideSeconds, entries_[i].home + offset), ease);
        if (!show && paging_.hideLeaving)
            s->runAction(Sequence::create(move, Hide::create()));
        else
            s->runAction(move);
    }
}

std::function<void()> ToolTray::arrival(int page) {
    // The page is captured by value, so the callback brings in the page it was made for even if
    // page_ has moved on.
    return [this, page] {
        if (!paging_.arrivalSound.empty()) playSound(paging_.arrivalSound);
        slide(page, {}, paging_.arriveEase, true);
    };
}

void ToolTray::enterPage() {
    if (!paging_.sound.empty()) playSound(paging_.sound);
    const int page = page_;
    bool pageExists = false;
    for (const TrayEntry& e : entries_) pageExists = pageExists || e.page == page;
    if (!pageExists) return;  // past the last page: the sound alone announces the step
    if (page == 1) {
        slide(1, {}, paging_.arriveEase, true);
        return;
    }
    slide(page - 1, paging_.leaveOffset, paging_.leaveEase, false);
    std::vector<FiniteTimeAction*> steps{DelayTime::create(paging_.swapDelay), CallFunc::create(arrival(page))};
    if (paging_.highlightLocked) {
        // highlightDelay counts from the page turn, so the swap delay already spent is taken off:
        // 1.0 - 0.7 leaves 0.3 s. A shorter highlight delay gives 0, not a negative wait.
        steps.push_back(DelayTime::create(std::max(0.0f, paging_.highlightDelay - paging_.swapDelay)));
        steps.push_back(CallFunc::create([this] { highlight(); }));
    }
    // The arrival itself is part of this sequence, so any page after the first needs a lock node
    // to come in.
    if (nodes_.lockNode) nodes_.lockNode->runAction(Sequence::create(steps));
}

void ToolTray::highlight() {
    Sprite* e = current();
    if (!e) return;
    e->setVisible(true);
    e->setOpacity(kReadyOpacity);
    if (nodes_.star) {
        nodes_.star->setPosition(home(step_));
        nodes_.star->resetSystem();
    }
    pulse(e, look_.pulse);
}

void ToolTray::restore(int k) {
    Sprite* e = entry(k);
    if (!e) return;
    if (nodes_.star) nodes_.star->resetSystem();
    e->setVisible(true);
    pulse(e, look_.pulse);
}

void ToolTray::advance() {
    // After the last step current() is null, and highlight() then does nothing.
    ++step_;
    highlight();
}

void ToolTray::turnPage() {
    ++page_;
    // Both counters move before enterPage(), which reads the page, and before the highlight, which
    // looks up its entry by the step.
    ++step_;
    enterPage();
    const bool lockedHighlightScheduled = paging_.highlightLocked && nodes_.lockNode;
    bool pageExists = false;
    for (const TrayEntry& e : entries_) pageExists = pageExists || e.page == page_;
    // Page 1 never turns in; a locked highlight rides on the arrival above
    // unless there was no page to bring in.
    if (lockedHighlightScheduled && pageExists) return;
    if (nodes_.scheduler)
        nodes_.scheduler->scheduleOnce([this](float) { highlight(); }, paging_.highlightDelay, "WhichToolOpen");
    else
        highlight();
}

void ToolTray::returnFinished(Node* tool, const FinishReturn& how, std::function<void()> next) {
    Sprite* e = current();
    if (!e || !tool) return;
    e->setTag(kIdleTag);
    // Dimmed before the glide starts, so canPickUp() refuses the entry while its tool is still on
    // the way.
    e->setOpacity(kDimmedOpacity);
    // The entry is captured because `next` may advance the step, after which current() is another
    // sprite. The callbacks are held by the sequence, since `how` need not outlive this call.
    // `next` runs before the tool jumps to the parking position.
    std::vector<FiniteTimeAction*> steps{eased(MoveTo::create(how.seconds, e->getPosition()), how.easing),
                                         CallFunc::create([e, atEntry = how.atEntry, next = std::move(next)] {
                                             e->setVisible(true);
                                             if (atEntry) atEntry();
                                             if (next) next();
                                         }),
                                         jumpToPark()};
    if (how.afterPark) {
        steps.push_back(DelayTime::create(how.afterParkDelay));
        steps.push_back(CallFunc::create(how.afterPark));
    }
    // This sequence carries no kReturnActionTag, so ToolDrag::pickUp() does not cancel it.
    tool->runAction(Sequence::create(steps));
}

void ToolTray::returnAndAdvance(Node* tool, const FinishReturn& how) {
    returnFinished(tool, how, [this] { advance(); });
}

void ToolTray::returnAndTurnPage(Node* tool, const FinishReturn& how) {
    returnFinished(tool, how, [this] { turnPage(); });
}

}  // namespace frame
