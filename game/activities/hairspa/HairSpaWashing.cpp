// The four washing steps of the hair spa: shampoo poured on four spots and
// rubbed into foam, the shower that rinses the foam off, the towel that
// wipes the drops, the dryer that cross-fades the wet hair to dry hair.
// Targets keep their progress in their own opacity or visibility; when a
// step finishes inside a target loop, the loop stops there.
#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/hairspa/HairSpaView.h"
#include "game/activities/hairspa/HairSpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace hairspa;
using frame::kParkingPosition;
using frame::touches;

namespace {

constexpr int kFilled = 255;  // a shampoo spot that has had its pour

// Adds `delta` to a node's opacity, kept within 0..255.
int shiftOpacity(Node* node, int delta) {
    const int opacity = std::clamp(node->getOpacity() + delta, 0, 255);
    node->setOpacity(opacity);
    return opacity;
}

const frame::Pulse kHandPulse{kRubHandPulse, kPulseHalf, kPulseHalf, 0, frame::Ease::None, frame::Ease::None};

}  // namespace

// A finished tool glides back to its entry, where the bar empties before
// the next step is highlighted.
frame::FinishReturn HairSpaView::emptyingTheBar(frame::Ease ease) {
    frame::FinishReturn back;
    back.seconds = kReturnSeconds;
    back.easing = ease;
    back.atEntry = [this] { progress.reset(); };
    return back;
}

// --- step 1, shampoo -------------------------------------------------------------

// The bottle follows the finger; the first spot in order 1 to 4 that it
// touches and that has no shampoo yet takes it, whichever is nearest.
void HairSpaView::dragBottle(Vec2 p) {
    Sprite* bottle = toolSprites[0];
    drag.follow(bottle, p);
    drag.placeFootprint(fingerMarker, p);
    for (int i = 1; i <= 4; ++i) {
        Sprite* spot = shampooSpots[i - 1];
        if (spot->getOpacity() == kFilled || !touches(bottle, spot)) continue;
        Sprite* e = tray.entry(1);
        e->setTag(kIdleTag);  // a release no longer sends it back
        e->setOpacity(kMarkedOpacity);
        parkedSpot = i;
        for (Sprite* a : spotArrows) a->setVisible(false);
        bottle->setPosition(spot->getPosition() + kParkedBottleOffset);
        tapHint->setPosition(bottle->getPosition() - Vec2(0, kTapHintBelow));
        tapHint->setVisible(true);
        bottle->setOpacity(kReadyOpacity);  // waits for the tap
        return;
    }
}

// A tap on the parked bottle: it tilts, a drop falls on the spot, and the
// bottle goes back to the tray.
void HairSpaView::pour() {
    TapSound();
    Sprite* bottle = toolSprites[0];
    bottle->setOpacity(kMarkedOpacity);
    tapHint->setVisible(false);
    Sprite* spot = shampooSpots[parkedSpot - 1];
    auto drop = [this, bottle, spot] {
        bottle->setTexture("HS_UseTool_Shampoo_2.png");
        spot->setScale(0);
        spot->setOpacity(kFilled);
        Sprite* d = Sprite::create("HS_Shampoo_Drop.png");
        d->setName("shampooDrop");
        d->setPosition(bottle->getPosition() + kDropFromBottle);
        d->setScale(kDropStartScale);
        contentLayer->addChild(d, kDropSpriteZ);
        frame::playSound(kDropSound);
        d->runAction(Sequence::create(
            Spawn::create(ScaleTo::create(kDropSeconds, 1), MoveTo::create(kDropSeconds, spot->getPosition())),
            CallFunc::create([this, spot] {
                spot->runAction(EaseBackOut::create(ScaleTo::create(kSpotGrowSeconds, 1)));
                Tool_Complete_Particle(spot->getPosition(), false);
            }),
            RemoveSelf::create()));
    };
    bottle->runAction(Sequence::create(
        EaseBackIn::create(RotateBy::create(kPourTiltSeconds, kPourTilt)), CallFunc::create(drop),
        DelayTime::create(kPourHold), CallFunc::create([bottle] { bottle->setTexture("HS_UseTool_Shampoo.png"); }),
        EaseBackIn::create(RotateTo::create(kPourTiltSeconds, 0)), MoveTo::create(kReturnSeconds, tray.home(1)),
        CallFunc::create([this] { countPour(); }), Place::create(kParkingPosition)));
}

void HairSpaView::countPour() {
    Sprite* e = tray.entry(1);
    e->setVisible(true);
    if (++progressCount < kPours) {
        ToolEffect();  // the next spot
        return;
    }
    progressCount = 0;
    settingPanel->play_vocal();
    e->setOpacity(kDimmedOpacity);
    rubHand->runAction(EaseBackOut::create(MoveTo::create(kReturnSeconds, kRubHandHome)));
    frame::pulse(rubHand, kHandPulse);
    rubHand->setOpacity(kReadyOpacity);
}

void HairSpaView::pickUpRubHand() {
    drag.setGeometry(kRubHandGeometry);
    EyeClose();
    ProgressbarEnter();
    TapSound();
    rubHand->setTag(kBusyTag);
    rubHand->stopAllActions();
    rubHand->setScale(1);
    savedToolPosition = rubHand->getPosition();
}

// At most one bubble changes per move: ten rubs take it from 0 to 250.
void HairSpaView::rub(Vec2 p) {
    drag.follow(rubHand, p);
    drag.placeFootprint(fingerMarker, p);
    for (Sprite* b : bubbles) {
        if (b->getOpacity() == 255 || !touches(fingerMarker, b)) continue;
        frame::soundGate(fingerMarker, kRubSound, kRubSoundGate);
        if (shiftOpacity(b, kRubStep) < kRubFull) return;
        b->setOpacity(kReadyOpacity);
        progress.add(kRubProgress);
        if (++progressCount == kFoamBubbles) finishShampoo();
        return;
    }
}

void HairSpaView::finishShampoo() {
    EyeOpen();
    progress.fill();
    ProgressbarExit();
    for (Sprite* spot : shampooSpots) spot->runAction(FadeTo::create(1, 0));
    for (Sprite* b : bubbles) b->setOpacity(kReadyOpacity);
    for (Sprite* d : waterDrops) d->setVisible(true);
    progressCount = 0;
    if (hairCompleteParticle) hairCompleteParticle->resetSystem();
    Tool_Complete_Particle(kShampooFeedback, false);
    settingPanel->play_vocal();
    rubHand->setTag(kIdleTag);
    rubHand->setOpacity(kMarkedOpacity);
    rubHand->runAction(
        Sequence::create(EaseBackIn::create(MoveTo::create(kReturnSeconds, rubHand->getPosition() + kRubHandLeave)),
                         CallFunc::create([this] { progress.reset(); })));
    lockInput(kAfterShampooLock);
    tray.advance();
}

void HairSpaView::releaseRubHand() {
    EyeOpen();
    ProgressbarExit();
    rubHand->setTag(kIdleTag);
    frame::stopAllSounds();
    frame::playSound(kPutBackSound);
    rubHand->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(kReturnSeconds, savedToolPosition)),
                                        CallFunc::create([this] { frame::pulse(rubHand, kHandPulse); })));
}

// --- step 2, shower --------------------------------------------------------------------

// Each pass takes 25 off every bubble under the spray: ten passes wash one away.
void HairSpaView::shower(Vec2 p) {
    drag.follow(tool(), p);
    drag.placeFootprint(fingerMarker, p);
    for (Sprite* b : bubbles) {
        if (!b->isVisible() || !touches(fingerMarker, b)) continue;
        if (shiftOpacity(b, -kRinseStep) > kRinseGone) continue;
        b->setVisible(false);
        progress.add(kRinseProgress);
        if (++progressCount < kRinsedBubbles) continue;

        ProgressbarExit();
        EyeOpen();
        frame::stopAllSounds();
        entry()->setTag(kIdleTag);
        entry()->setOpacity(kDimmedOpacity);
        settingPanel->play_vocal();
        if (hairCompleteParticle) hairCompleteParticle->resetSystem();
        Tool_Complete_Particle(kShowerFeedback, false);
        progressCount = 0;
        for (Sprite* all : bubbles) all->setVisible(false);
        for (Sprite* d : waterDrops) d->setVisible(true);
        tray.returnAndAdvance(tool(), emptyingTheBar(frame::Ease::None));
        return;
    }
}

// --- step 3, towel ------------------------------------------------------------------------

void HairSpaView::towel(Vec2 p) {
    drag.follow(tool(), p);
    drag.placeFootprint(fingerMarker, p);
    for (Sprite* d : waterDrops) {
        if (!d->isVisible() || !touches(fingerMarker, d)) continue;
        frame::soundGate(fingerMarker, kTowelSound, kTowelSoundGate);
        d->setVisible(false);
        progress.add(kDropProgress);
        if (++progressCount < kDrops) continue;

        for (Sprite* all : waterDrops) all->setVisible(false);
        progress.fill();
        ProgressbarExit();
        EyeOpen();
        frame::stopAllSounds();
        entry()->setTag(kIdleTag);
        entry()->setOpacity(kDimmedOpacity);
        if (hairCompleteParticle) hairCompleteParticle->resetSystem();
        Tool_Complete_Particle(kTowelFeedback, false);
        settingPanel->play_vocal();
        progressCount = 0;
        // Page 2 comes in (ToolEnter) and highlights the dryer.
        tray.returnAndTurnPage(tool(), emptyingTheBar(frame::Ease::None));
        return;
    }
}

// --- step 4, dryer ---------------------------------------------------------------------------

// The dryer faces the hair from either side: left of the centre line it is
// mirrored, so the air point always lies in front of the nozzle.
void HairSpaView::dry(Vec2 p) {
    drag.follow(tool(), p);
    drag.placeFootprint(fingerMarker, p);
    if (!touches(fingerMarker, hairLayers[2])) return;  // layer 3's box, seen or not

    Sprite* wet = hairLayers[0];
    Sprite* halfDry = hairLayers[1];
    Sprite* dryHair = hairLayers[2];
    progress.add(kDryProgress);
    if (wet->getOpacity() != 0) {
        shiftOpacity(wet, -kDryFade);
        if (shiftOpacity(halfDry, kDryGain) >= kDryFull) {
            halfDry->setOpacity(kReadyOpacity);
            wet->setOpacity(0);
        }
        return;
    }
    shiftOpacity(halfDry, -kDryFade);
    if (shiftOpacity(dryHair, kDryGain) >= kDryFull) finishDrying();
}

void HairSpaView::finishDrying() {
    ProgressbarExit();
    EyeOpen();
    hairLayers[2]->setOpacity(kReadyOpacity);
    hairLayers[1]->setOpacity(0);
    frame::stopAllSounds();
    if (hairCompleteParticle) hairCompleteParticle->resetSystem();
    Tool_Complete_Particle(kDryerFeedback, false);
    settingPanel->play_vocal();
    Sprite* e = entry();
    e->setTag(kIdleTag);
    e->setOpacity(kDimmedOpacity);
    frame::FinishReturn back = emptyingTheBar(frame::Ease::BackOut);
    back.atEntry = [this, e] {
        progress.reset();
        frame::stopAllSounds();
        e->stopAllActions();
        e->setScale(1);
    };
    tray.returnAndAdvance(tool(), back);  // the comb is highlighted
}
