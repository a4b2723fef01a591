// What each of the hand spa's tools does: the nail cutter, the cream, and
// the side panel's polishes and rings with their done button.
#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/handspa/HandSpaView.h"
#include "game/activities/handspa/HandSpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/Animations.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/frame/ThumbRow.h"

using namespace engine;
using namespace handspa;

namespace {

// Nails and creams have no state fields of their own: their opacity tells whether they can still
// be worked on (255) or are done (0).
constexpr uint8_t kReady = 255;
constexpr uint8_t kGone = 0;

// The four moves add up to zero (right, back, left, back), so however often the sway repeats, the
// hint stays centred on the place where it began.
Action* rubHintSway() {
    const Vec2 right{kRubHintSway, 0};
    return RepeatForever::create(
        Sequence::create(MoveBy::create(kRubHintStepSeconds, right), MoveBy::create(kRubHintStepSeconds, -right),
                         MoveBy::create(kRubHintStepSeconds, -right), MoveBy::create(kRubHintStepSeconds, right)));
}

}  // namespace

// A touch that began on the current entry while it is at 255.
void HandSpaView::takeTool(Sprite* entry, Vec2 finger) {
    frame::playSound(kPickUpSound);
    // The entry may be caught in the middle of its highlight pulse; without the reset it would
    // keep the scale it had at that moment.
    entry->stopAllActions();
    entry->setScale(1);
    fingerMarker->setScale(1);
    switch (tray.step()) {
        case 1: pickUpCutter(entry, finger); break;
        case 2:
            // Dimmed, the entry no longer passes the opacity test in onTouchesBegan, so the cream
            // cannot be picked up twice.
            entry->setOpacity(kDimmedOpacity);
            tapHint->setPosition(creamBlobs[0]->getPosition() + kTapHintOffset);
            tapHint->setVisible(true);
            // dabCream takes only blobs at 255, so this is what opens the creams to taps.
            for (Sprite* blob : creamBlobs) blob->setOpacity(kReady);  // still hidden until dabbed
            break;
        default:
            entry->setOpacity(kDimmedOpacity);
            SidePnlEnter();
            break;
    }
}

// --- the nail cutter -----------------------------------------------------------

void HandSpaView::pickUpCutter(Sprite* entry, Vec2 finger) {
    // A return still running from the last release would park the cutter
    // while it is in the hand.
    cutter->stopAllActions();
    // The busy tag marks the cutter as held. The entry is hidden below because the separate cutter
    // sprite takes its place.
    entry->setTag(kBusyTag);
    showNailIndicators();
    entry->setVisible(false);
    cutter->setVisible(true);
    drag.placeAtPickUp(cutter, finger);
}

void HandSpaView::showNailIndicators() {
    for (int k = 1; k <= kLongNails; ++k) {
        Sprite* nail = longNails[size_t(k - 1)];
        if (nail->getOpacity() != kReady) continue;
        indicators[size_t(k - 1)]->setPosition(nail->getPosition());
        indicators[size_t(k - 1)]->setVisible(true);
    }
}

// upTo may exceed the number of indicators; the minimum keeps the index inside the array.
void HandSpaView::hideIndicators(int upTo) {
    for (int k = 1; k <= std::min(upTo, kIndicators); ++k) indicators[size_t(k - 1)]->setVisible(false);
}

// The cutter's own box decides the hit, not the finger. If the box meets several long nails, the
// one with the lowest k is cut, and the return keeps it to one nail per move.
void HandSpaView::moveCutter(Vec2 finger) {
    drag.follow(cutter, finger);
    fingerMarker->setPosition(cutter->getPosition());
    for (int k = 1; k <= kLongNails; ++k) {
        Sprite* nail = longNails[size_t(k - 1)];
        if (nail->getOpacity() == kReady && nail->getBoundingBox().intersectsRect(cutter->getBoundingBox())) {
            cutNail(k);
            return;
        }
    }
}

// The cutter leaves the finger and works on nail k on its own: it closes on
// the nail, snaps three times while the nail falls, waits, and goes back to
// its entry. The entry stays marked (not selectable) all the while.
void HandSpaView::cutNail(int k) {
    Sprite* nail = longNails[size_t(k - 1)];
    Sprite* entry = tray.entry(1);
    hideIndicators(kLongNails);
    // Once marked, the nail is skipped by moveCutter and showNailIndicators. The idle tag set on
    // the entry makes later moves and the lift of the finger leave the cutter alone, so they
    // cannot disturb the sequence below.
    nail->setOpacity(kMarkedOpacity);
    entry->setOpacity(kMarkedOpacity);
    entry->setTag(kIdleTag);
    nailCutParticle->setPosition(nail->getPosition() + Vec2{0, 50});
    // afterCut runs when the cutter is back at its entry and just before it is parked, so the
    // entry reappears as the cutter goes.
    cutter->runAction(Sequence::create(
        MoveTo::create(kCutterApproach, kCutPositions[size_t(k - 1)]), CallFunc::create([this, nail] {
            frame::playSound(kCutSound);
            // The snapping runs as a second action beside the sequence, which goes on to its own
            // wait meanwhile.
            cutter->runAction(
                Animate::create({kCutterFrame1, kCutterFrame2}, kCutterFrameSeconds, kCutterAnimationLoops));
            nail->setOpacity(kGone);
            nailCutParticle->resetSystem();
        }),
        DelayTime::create(kCutterWork),
        CallFunc::create([this, nail] { Tool_Complete_Particle(nail->getPosition(), false); }),
        EaseBackIn::create(MoveTo::create(kCutterReturn, tray.home(1))), CallFunc::create([this] { afterCut(); }),
        frame::jumpToPark()));
}

void HandSpaView::afterCut() {
    Sprite* entry = tray.entry(1);
    entry->setVisible(true);
    // Counting here and not at the snap makes the next highlight or the change of step wait for
    // the cutter's return.
    ++stepCount;
    if (stepCount < kLongNails) {
        tray.highlight();  // the cutter again, for the next nail
        return;
    }
    settingPanel->play_vocal();
    // The cream step counts with the same field, so it must start from 0.
    stepCount = 0;
    entry->setOpacity(kDimmedOpacity);
    tray.advance();  // the cream
}

// Reached only when the finger lifts before the cutter has met a long nail; otherwise cutNail has
// already dropped the busy tag.
void HandSpaView::releaseCutter() {
    hideIndicators(kIndicatorsHiddenOnRelease);
    frame::ReleaseOptions back;
    back.seconds = kReleaseReturn;
    back.lockSeconds = kReleaseLock;
    frame::putBack(cutter, tray.entry(1), back, background, [this] { tray.restore(1); });
}

// --- the cream -------------------------------------------------------------------

// True when this dab was the third (the touch does nothing more).
bool HandSpaView::dabCream(Vec2 point) {
    // Outside the dabbing no blob is at 255: they start out marked and end at 0. The loop then
    // finds nothing and the touch passes on to the caller's other checks.
    for (Sprite* blob : creamBlobs) {
        if (blob->getOpacity() != kReady || !blob->getBoundingBox().containsPoint(point)) continue;
        lockInput(kDabLock);
        // No longer at 255, the blob ignores a second tap, so it is counted once.
        blob->setOpacity(kMarkedOpacity);
        blob->setVisible(true);
        blob->runAction(frame::wobble());
        frame::playSound(kCreamSound);
        if (++stepCount == kCreams) {
            // The rubbing counts the same creams again from 0.
            stepCount = 0;
            tapHint->setVisible(false);
            pointRubHintAt(0);
            creamRubPhase = true;
            return true;
        }
        // The hint goes to the first blob in array order that still waits: after dabs on 3 and
        // then 1 it points at 2.
        for (Sprite* waiting : creamBlobs)
            if (waiting->getOpacity() == kReady) {
                tapHint->setPosition(waiting->getPosition() + kTapHintOffset);
                break;
            }
        return false;
    }
    return false;
}

void HandSpaView::pointRubHintAt(int i) {
    // The old sway ends before the position is set; two sways running at once would add up their
    // moves.
    rubHint->stopAllActions();
    rubHint->setPosition(creamBlobs[size_t(i)]->getPosition() + kRubHintOffset);
    rubHint->setVisible(true);
    rubHint->runAction(rubHintSway());
}

void HandSpaView::rubCream(Vec2 finger) {
    fingerMarker->setPosition(drag.clampFinger(finger));
    for (int i = 0; i < kCreams; ++i) {
        Sprite* blob = creamBlobs[size_t(i)];
        if (blob->getOpacity() == kGone || !frame::touches(fingerMarker, blob)) continue;
        frame::soundGate(fingerMarker, kRubSound, kRubSoundGate);
        rubHint->setVisible(false);
        Sprite* spot = eczemaSpots[size_t(i)];
        // The maximum is taken in int, before the cast: a difference of -1 put straight into a
        // uint8_t would wrap to 255 and bring the cream back.
        blob->setOpacity(uint8_t(std::max(0, blob->getOpacity() - kRubStep)));
        spot->setOpacity(uint8_t(std::max(0, spot->getOpacity() - kRubStep)));
        if (blob->getOpacity() <= kRubGone) creamRubbedIn(i);
        // One move may fade several blobs under the marker, so the loop goes on unless the last
        // cream has just ended the phase.
        if (!creamRubPhase) return;
    }
}

void HandSpaView::creamRubbedIn(int i) {
    Sprite* blob = creamBlobs[size_t(i)];
    frame::stopAllSounds();
    Tool_Complete_Particle(blob->getPosition(), false);
    // Dropping the faint rest to 0 takes the blob out of rubCream's loop, so it cannot be counted
    // again.
    blob->setOpacity(kGone);
    eczemaSpots[size_t(i)]->setOpacity(kGone);
    if (++stepCount < kCreams) {
        for (int next = 0; next < kCreams; ++next)
            if (creamBlobs[size_t(next)]->getOpacity() != kGone) {
                pointRubHintAt(next);
                break;
            }
        return;
    }
    settingPanel->play_vocal();
    stepCount = 0;
    // The finger is usually still down here, and onTouchesEnded clears the tag only while
    // creamRubPhase is set, so the tag must be cleared before the phase ends or it would stay
    // busy.
    hand->setTag(kIdleTag);
    creamRubPhase = false;
    tray.turnPage();  // page 2 comes in; the polish is highlighted 1.0 s later
}

// --- the side panel ----------------------------------------------------------------

void HandSpaView::chooseSideItem(int n) {
    markChosenItem(n);
    // Either branch may run again before the done button is pressed: a new choice only swaps the
    // texture of the same sprite.
    if (tray.step() == 4) {
        ring->setTexture(frame::formatPicture(kRingPattern, n));
        ring->setVisible(true);
        ring->runAction(frame::wobble());
        Tool_Complete_Particle(ringFinger(n), false);
    } else {
        for (ParticleSystem* shine : nailShineParticles)
            if (shine) shine->resetSystem();
        Tool_Complete_Particle(kPolishFeedback, false);
        polishOverlay->setTexture(frame::formatPicture(kPolishPattern, n));
        polishOverlay->setVisible(true);
    }
    praiseOnCoinToss();
    doneButton.show();
}

void HandSpaView::donePressed() {
    settingPanel->play_vocal();
    frame::playSound(kPanelSound);
    // This slide is relative, so where it ends depends on where the panel stands; SidePnlEnter
    // therefore sets the position afresh.
    sidePanel->runAction(EaseBackIn::create(MoveBy::create(kSidePanelSlide, {1000, 0})));
    // Marked thumbs are not open to choice, so none can be picked while the panel leaves.
    for (Sprite* thumb : subThumbs) thumb->setOpacity(kMarkedOpacity);
    if (tray.step() == kSteps)
        finishOnce(kFinishDelay);
    else
        tray.advance();  // the ring stand
}
