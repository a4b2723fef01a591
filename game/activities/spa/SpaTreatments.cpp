// What each face-spa tool does on a move event while it is in the hand, and
// how each step finishes. Targets keep their progress in their own opacity
// or visibility; a target that has counted is skipped by its state test.
// When a step finishes inside a target loop, the loop stops there.
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "game/activities/spa/SpaView.h"
#include "game/activities/spa/SpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/frame/UnsqueezeGuard.h"

using namespace engine;
using namespace spa;
using frame::kParkingPosition;
using frame::touches;

void SpaView::placeFootprint(Vec2 finger) { drag.placeFootprint(fingerMarker, finger); }

// Step 1: each touching move raises a bubble by 25; at 250 it is full.
void SpaView::latherSoap() {
    for (Sprite* b : bubbles) {
        if (b->getOpacity() == 255 || !touches(fingerMarker, b)) continue;
        frame::soundGate(fingerMarker, kSoapRubSound, kSoapRubGate);
        const int opacity = b->getOpacity() + kLatherStep;
        if (opacity < kLatherFull) {
            b->setOpacity(opacity);
            continue;
        }
        b->setOpacity(kReadyOpacity);
        ++progressCount;
        progress.add(kLatherProgress);
        if (progressCount < kLatherBubbles) continue;

        progress.fill();
        EyeOpen();
        progressCount = 0;
        for (Sprite* all : bubbles) all->setVisible(true);
        entry()->setTag(kIdleTag);
        entry()->setOpacity(kDimmedOpacity);
        plateSoap->setVisible(true);
        plateSoap->setOpacity(kDimmedOpacity);
        soapDirt->runAction(FadeTo::create(1, 0));
        hairCompleteParticle->resetSystem();
        Tool_Complete_Particle(faceDirt->getPosition(), false);
        settingPanel->play_vocal();
        returnAndAdvance();
        return;
    }
}

// Step 2: the shower washes each bubble away in ten touching moves.
void SpaView::rinseBubbles() {
    for (Sprite* b : bubbles) {
        if (!b->isVisible() || !touches(fingerMarker, b)) continue;
        const int opacity = b->getOpacity() - kRinseStep;
        b->setOpacity(opacity);
        if (opacity > kRinseGone) continue;
        b->setVisible(false);
        progress.add(kRinseProgress);
        ++progressCount;
        if (progressCount < kRinseBubbles) continue;

        progress.fill();
        EyeOpen();
        frame::stopAllSounds();
        entry()->setTag(kIdleTag);
        entry()->setOpacity(kDimmedOpacity);
        hairCompleteParticle->resetSystem();
        settingPanel->play_vocal();
        Tool_Complete_Particle(faceDirt->getPosition(), false);
        progressCount = 0;
        for (Sprite* all : bubbles) all->setVisible(false);
        for (Sprite* d : waterDrops) d->setVisible(true);
        returnAndAdvance();
        return;
    }
}

// Steps 3 and 6: the towel wipes each drop it touches.
void SpaView::dryDrops() {
    for (Sprite* d : waterDrops) {
        if (!d->isVisible() || !touches(fingerMarker, d)) continue;
        frame::soundGate(fingerMarker, kTowelSound, kTowelGate);
        d->setVisible(false);
        ++progressCount;
        progress.add(kDropProgress);
        if (progressCount < kDrops) continue;

        for (Sprite* all : waterDrops) all->setVisible(false);
        progress.fill();
        EyeOpen();
        frame::stopAllSounds();
        snapshotTaken = false;
        entry()->setTag(kIdleTag);
        entry()->setOpacity(kDimmedOpacity);
        hairCompleteParticle->resetSystem();
        Tool_Complete_Particle(faceMask->getPosition(), false);
        settingPanel->play_vocal();
        progressCount = 0;
        returnAndTurnPage();
        return;
    }
}

// Step 4: the spatula erases the face copy along its path, uncovering the
// mask beneath, and crosses checkpoints spread over the face.
void SpaView::paintMask(Vec2 finger) {
    {
        frame::UnsqueezeGuard unsqueezed;
        rubPoint = drag.clampFinger(finger);
        if (lastRubPoint.distance(rubPoint) > 2) eraseStroke(lastRubPoint, rubPoint);
    }
    lastRubPoint = rubPoint;

    if (touches(fingerMarker, faceMask)) frame::soundGate(fingerMarker, kSoapRubSound, kSoapRubGate);

    for (Sprite* c : checkPoints) {
        if (c->getOpacity() != 255 || !touches(fingerMarker, c)) continue;
        c->setOpacity(kMarkedOpacity);
        ++progressCount;
        progress.add(kMaskProgress);
        if (progressCount < kMaskCheckPoints) continue;

        progress.fill();
        EyeOpen();
        faceCopy.clear();  // the whole mask shows
        frame::stopAllSounds();
        entry()->setTag(kIdleTag);
        entry()->setOpacity(kDimmedOpacity);
        for (Sprite* all : checkPoints) all->setOpacity(kReadyOpacity);
        entry()->setTexture("Spa_Pnl_FacialTool_1.png");
        hairCompleteParticle->resetSystem();
        Tool_Complete_Particle(faceDirt->getPosition(), false);
        settingPanel->play_vocal();
        progressCount = 0;
        returnAndAdvance();
        return;
    }
}

namespace {
const frame::Brush kMaskBrush{"Sv_Brush.png", 1 /*scale*/, 1 /*unit between stamps*/};
}  // namespace

// One brush stamp per unit of distance, at the footprint's place on the
// stroke; each stamp removes the copy where the brush is opaque.
void SpaView::eraseStroke(Vec2 from, Vec2 to) {
    const Vec2 footprintOffset = kFootprints[3].offset;
    faceCopy.eraseStroke(from + footprintOffset, to + footprintOffset, kMaskBrush);
}

void SpaView::VisitMask() {
    // Hidden or transparent sprites leave nothing; the mask is still hidden.
    std::vector<Node*> face{faceMask, eyeWhites, irises, character, eyelashes};
    face.insert(face.end(), pimples.begin(), pimples.end());
    face.push_back(faceDirt);
    face.push_back(noseDirt);
    face.insert(face.end(), eyebrowHairs.begin(), eyebrowHairs.end());
    faceCopy.copy(face);
    faceMask->setVisible(true);
}

// Step 5: each touching move fades the mask and the dirt under it by one.
void SpaView::rinseMask() {
    if (faceMask->getOpacity() == 0 || !touches(fingerMarker, faceMask)) return;
    faceMask->setOpacity(faceMask->getOpacity() - 1);
    faceDirt->setOpacity(faceDirt->getOpacity() - 1);
    progress.add(kMaskRinseProgress);
    if (faceMask->getOpacity() > kMaskRinseGone) return;

    progress.fill();
    EyeOpen();
    frame::stopAllSounds();
    faceMask->setOpacity(0);
    faceDirt->setOpacity(0);
    hairCompleteParticle->resetSystem();
    Tool_Complete_Particle(faceMask->getPosition(), false);
    settingPanel->play_vocal();
    entry()->setTag(kIdleTag);
    entry()->setOpacity(kDimmedOpacity);
    for (Sprite* d : waterDrops) d->setVisible(true);
    progressCount = 0;
    returnAndAdvance();
}

// Step 7: each stray eyebrow hair the plucker touches spins away.
void SpaView::pluckHairs() {
    for (Sprite* h : eyebrowHairs) {
        if (h->getOpacity() != 255 || !touches(fingerMarker, h)) continue;
        frame::playSound("HairCutter.mp3");
        h->setOpacity(kMarkedOpacity);
        h->runAction(Spawn::create(RotateBy::create(1, 360), MoveBy::create(1, {0, -500}), FadeTo::create(1, 0)));
        ++progressCount;
        progress.add(kHairProgress);
        if (progressCount < kHairs) continue;

        progress.fill();
        EyeOpen();
        frame::stopAllSounds();
        entry()->setTag(kIdleTag);
        entry()->setOpacity(kDimmedOpacity);
        Tool_Complete_Particle(kPluckFeedback, false);
        settingPanel->play_vocal();
        progressCount = 0;
        returnAndAdvance();
        return;
    }
}

// Step 8: one slice per pick-up, onto an eye that has none yet.
void SpaView::placeCucumber() {
    for (Sprite* slice : eyeCucumbers) {
        if (slice->isVisible() || !touches(fingerMarker, slice)) continue;
        indicators[0]->setVisible(false);
        indicators[1]->setVisible(false);
        slice->setVisible(true);
        Tool_Complete_Particle(slice->getPosition(), false);
        settingPanel->play_vocal();
        entry()->setTag(kIdleTag);
        entry()->setVisible(true);
        frame::park(tool());
        if (cucumberIndex <= 2) plateSlices[cucumberIndex - 1]->setScale(0);
        ++cucumberIndex;

        if (!eyeCucumbers[0]->isVisible() || !eyeCucumbers[1]->isVisible()) {
            toolStarParticle->resetSystem();  // still on the plate
            frame::pulse(entry());
        } else {
            restEyesUnderCucumbers(slice->getPosition());
        }
        return;
    }
}

// Both slices are on: the bar runs as a clock while the eyes rest.
void SpaView::restEyesUnderCucumbers(Vec2 lastSlice) {
    ProgressBarEnter();
    ProgressTimer* bar = progress.bar();
    bar->runAction(Sequence::create(DelayTime::create(0.3f),
                                    CallFunc::create([] { frame::playLoopedSound("NewClockSFX.mp3"); }),
                                    ProgressFromTo::create(kCucumberClock, 0, 100), CallFunc::create([this] {
                                        frame::stopAllSounds();
                                        ProgressBarExit();
                                    }),
                                    DelayTime::create(0.3f), CallFunc::create([this] { progress.reset(); })));

    frame::stopAllSounds();
    entry()->setOpacity(kDimmedOpacity);
    settingPanel->play_vocal();
    progressCount = 0;
    background->runAction(Sequence::create(DelayTime::create(kCucumberRest),
                                           CallFunc::create([this, lastSlice] { removeCucumbers(lastSlice); }),
                                           DelayTime::create(1), CallFunc::create([this] { EyeOpen(); })));
}

void SpaView::removeCucumbers(Vec2 lastSlice) {
    Tool_Complete_Particle(lastSlice, false);
    frame::playSound("Panel Entry.mp3");
    for (Sprite* slice : eyeCucumbers)
        slice->runAction(Spawn::create(RotateBy::create(1, -360), MoveBy::create(1, {0, -700}), FadeTo::create(1, 0)));
    // The indicators move onto the pimples for the next step.
    for (size_t i = 0; i < indicators.size(); ++i) {
        indicators[i]->setPosition(pimples[i]->getPosition());
        indicators[i]->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.4f), ScaleTo::create(0.5f, 0.5f))));
    }
    tray.turnPage();
}

// Step 9: at most one pimple pops every 0.3 s.
void SpaView::popPimples() {
    for (size_t i = 0; i < pimples.size(); ++i) {
        Sprite* pimple = pimples[i];
        if (!pimple->isVisible() || !touches(fingerMarker, pimple) || fingerMarker->getNumberOfRunningActions() > 0)
            continue;
        indicators[i]->setVisible(false);
        pimple->setVisible(false);
        pimpleParticle->setPosition(pimple->getPosition());
        pimpleParticle->resetSystem();
        fingerMarker->runAction(DelayTime::create(kPimpleGate));
        frame::playSound("PimpleSFX.mp3");
        frame::soundGate(pimpleParticle, "OuchSFX.mp3", kOuchGate);
        ++progressCount;
        if (progressCount < kPimpleCount) continue;

        background->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                                   Tool_Complete_Particle(kPimpleFeedback, false);
                                                   settingPanel->play_vocal();
                                               })));
        progressCount = 0;
        // No page left: the page change is the sound alone; the bar never showed.
        frame::FinishReturn back;
        back.seconds = kReturnSeconds;
        tray.returnAndTurnPage(tool(), back);
        return;
    }
}

// Step 10: the strip sticks as soon as it touches the nose; a tap peels it.
void SpaView::applyNoseStrip() {
    if (!touches(fingerMarker, noseStrip)) return;
    noseStrip->setVisible(true);
    noseStrip->stopAllActions();
    noseStrip->setOpacity(kReadyOpacity);
    Tool_Complete_Particle(noseStrip->getPosition(), false);
    settingPanel->play_vocal();
    Sprite* e = entry();
    e->setOpacity(kDimmedOpacity);
    e->setTag(kIdleTag);
    e->setVisible(true);
    frame::park(tool());
    noseDirt->runAction(FadeTo::create(1, 0));
    background->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] {
                                               noseStrip->setOpacity(kReadyOpacity);
                                               tapHint->setVisible(true);
                                           })));
}
