/*
 * Builds the face spa scene and runs the touch side of its ten steps. The scene is put together
 * once, with the panel before the particles because the tray receives its star from them. A touch
 * on the lit entry picks up the step's tool, moves pass to that step's treatment, and lifting the
 * finger sends the tool back with the step still open. The tray holds the current step, and
 * entry() and tool() follow it, so pick-up, move and release agree on what is in hand. A finished
 * step goes back through returnAndAdvance or returnAndTurnPage, and the level ends in
 * peelNoseStrip.
 */
#include "game/activities/spa/SpaView.h"

#include <cstdio>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/spa/SpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace spa;
using frame::kParkingPosition;

namespace {

// Numbers in names count from 1 while the arrays count from 0, so pimples[0] is named "pimple_1".
std::string numbered(const char* stem, int n) { return std::string(stem) + "_" + std::to_string(n); }

// The pattern must hold exactly one %d. Results longer than 63 characters are cut off by snprintf,
// which the short picture names used here never reach.
std::string formatted(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// The tool geometry of each step: the shared grip with the step's footprint.
frame::ToolGeometry geometryOf(int step) {
    // The grip is the same for all steps and the footprint then replaces its defaults. Step 3, for
    // instance, gets offset {0, 50} and scale 2.5 from kFootprints[2]. The step must lie in 1..10,
    // since it indexes the table without a check.
    frame::ToolGeometry g = frame::ToolGeometry::fromGrip({kMinFingerY, kToolLift});
    g.footprintOffset = kFootprints[size_t(step - 1)].offset;
    g.footprintScale = kFootprints[size_t(step - 1)].scale;
    return g;
}

// The panel's entries; they wait right of their homes and leave to the left.
std::vector<frame::TrayEntry> trayEntries() {
    std::vector<frame::TrayEntry> entries;
    // Entries are pushed in step order, so the tray's entry k is step k. The tool picture is left
    // out here; buildPanel makes the tool sprites from it.
    for (const StepEntry& step : kStepEntries) entries.push_back({step.page, step.panelPicture, step.home});
    return entries;
}

// In these steps the panel picture is the tool itself, so pickUp hides it while the tool is out.
// Steps 1, 4, 8 and 10 keep their plate or bowl in the panel, and pickUp changes just its
// contents.
bool entryIsTheTool(int step) { return step == 2 || step == 3 || step == 5 || step == 6 || step == 7 || step == 9; }
// Steps 7, 9 and 10 are done with the eyes open. release() decides whether the eyes open again
// when the tool is dropped.
bool closesEyesAtPickUp(int step) { return step <= 6 || step == 8; }

}  // namespace

SpaView::SpaView() : Activity("SpaView", ActivityOptions{"Spa_Background.png", kSceneLock, kToolEnterDelay}) {}

ParticleSystem* SpaView::addNamedParticle(const std::string& file, Vec2 position, const std::string& name) {
    ParticleSystem* p = addParticle(file, position);
    p->setName(name);
    return p;
}

void SpaView::buildScene() {
    // A starting geometry only; pickUp sets the one of the current step before each drag.
    drag = frame::ToolDrag(geometryOf(1));
    cucumberIndex = 1;

    buildFace();
    buildTreatmentTargets();
    buildPanel();
    buildIndicatorsAndBar();
    buildParticles();

    // ToolEnter runs as the first step (ViewStart) after 1.0 s.
    scheduleOnce([this](float) { WhichToolOpen(); }, kFirstHighlightDelay, "WhichToolOpen");
}

// Answers false, rather than failing, as long as no panel exists.
bool SpaView::isSettingPanelOpen() const { return settingPanel && settingPanel->isOpen(); }

void SpaView::buildFace() {
    eyeWhites = frame::addSprite(*this, "Spa_WhitePart.png", kEyeWhites, 0, "eyeWhites");
    irises = frame::addSprite(*this, "Spa_EyeBall.png", kIrises, 0, "irises");
    character = frame::addSprite(*this, "Spa_Character.png", kCharacter, 0, "character");
    eyelashes = frame::addSprite(*this, "Spa_Eye_Lesh.png", kEyelashes, 0, "eyelashes");
    for (size_t i = 0; i < pimples.size(); ++i)
        pimples[i] = frame::addSprite(*this, "Spa_Pimple.png", kPimples[i], 0, numbered("pimple", int(i) + 1));
    faceDirt = frame::addSprite(*this, "Spa_Facial_Dirt.png", kFaceDirt, 0, "faceDirt");
    soapDirt = frame::addSprite(*this, "Spa_SoapDirt.png", kSoapDirt, 0, "soapDirt");
    noseDirt = frame::addSprite(*this, "Spa_Nose_Durt.png", kNoseDirt, 0, "noseDirt");

    noseStrip = frame::addSprite(*this, "Spa_Use_Nose_Bandage.png", kNoseStrip, 2, "noseStrip");
    noseStrip->setVisible(false);
    noseStrip->setOpacity(kMarkedOpacity);
    // The pulse runs between 150 and 200, short of the 255 that onTouchesBegan asks for, so a
    // strip that merely marks the target does not react to a tap.
    noseStrip->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 150), FadeTo::create(0.5f, 200))));

    for (size_t n = 0; n < eyebrowHairs.size(); ++n)
        eyebrowHairs[n] = frame::addSprite(*this, formatted("Spa_UseEyebrow_%d.png", int(n) + 1).c_str(),
                                           kEyebrowHairs[n], 0, numbered("eyebrowHair", int(n) + 1));
}

void SpaView::buildTreatmentTargets() {
    for (size_t e = 0; e < eyeCucumbers.size(); ++e) {
        eyeCucumbers[e] = frame::addSprite(*this, "Spa_Use_Tool_Caccumber.png", kEyeCucumbers[e], 10,
                                           numbered("eyeCucumber", int(e) + 1));
        // Visibility doubles as the record of a treated eye: pickUp and release read it to tell
        // which eyes already have a slice.
        eyeCucumbers[e]->setVisible(false);
    }
    faceMask = frame::addSprite(*this, "Spa_Facial_Mask.png", kFaceMask, 2, "faceMask");
    faceMask->setVisible(false);

    for (size_t i = 0; i < bubbles.size(); ++i) {
        Sprite* b = frame::addSprite(*this, "Shampoo_Bubble.png", kBubbles[i], 11, numbered("bubble", int(i) + 1));
        // Opacity is the bubble's progress. Starting from 0 and rising by kLatherStep (25), it
        // reaches kLatherFull (250) after ten touching moves, so another starting value would
        // change the work the step takes.
        b->setOpacity(0);
        // The delay is inside the loop, so it lengthens each round as well as staggering the
        // start: the first bubble repeats every 1.1 s, the last every 3.7 s, and they do not pulse
        // in unison.
        b->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(i + 1)),
                                                            EaseBackOut::create(ScaleTo::create(0.5f, 1.1f)),
                                                            ScaleTo::create(0.5f, 1.0f))));
        bubbles[i] = b;
    }

    // The two hair locks sway about their tips.
    const struct {
        Vec2 position, anchor;
        float seconds;
    } locks[] = {{kHairLockLeft, {0.5f, 1}, 5}, {kHairLockRight, {1, 1}, 6}};
    for (int n = 0; n < 2; ++n) {
        Sprite* lock = frame::addSprite(*this, formatted("Spa_CharHair_%d.png", n + 1).c_str(), locks[n].position, 10,
                                        numbered("hairLock", n + 1));
        lock->setAnchorPoint(locks[n].anchor);
        const float s = locks[n].seconds;
        // The four turns add up to zero, so the lock swings to -7, back, to +7 and back without
        // drifting. A full swing takes 20 s on the left and 24 s on the right.
        lock->runAction(RepeatForever::create(Sequence::create(RotateBy::create(s, -7), RotateBy::create(s, 7),
                                                               RotateBy::create(s, 7), RotateBy::create(s, -7))));
    }
}

void SpaView::buildPanel() {
    frame::addSprite(*this, "MK_MainPanel.png", kBottomPanel, 5, "bottomPanel");
    frame::TrayPaging paging;
    // The first entry, at home on {101, 143}, waits at {1601, 143} and leaves to {-1399, 143}.
    paging.waitOffset = kPanelSlide;
    paging.leaveOffset = -kPanelSlide;
    paging.swapDelay = kPageSwapDelay;
    paging.highlightDelay = kNextHighlightDelay;
    frame::TrayLook look;
    look.entryName = [](int k) { return numbered("toolThumb", k); };
    // The star is made with the other particles, after the panel.
    tray.build(trayEntries(), {contentLayer, background, this, nullptr}, paging, look);
    auto plateChild = [](Sprite* plate, const char* picture, Vec2 position, const std::string& name) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(position);
        s->setName(name);
        plate->addChild(s, 10);
        return s;
    };
    // The contents are children of their plates, so they slide along with the page. They need the
    // tray's entries and therefore come after tray.build.
    plateSoap = plateChild(tray.entry(1), "Spa_PnlSoap.png", kPlateSoap, "plateSoap");
    for (int n = 1; n <= 2; ++n)
        plateSlices[n - 1] = plateChild(tray.entry(8), formatted("Spa_CuccumberInPlat_%d.png", n).c_str(),
                                        kPlateSlices[n - 1], numbered("plateSlice", n));
    plateNoseStrip = plateChild(tray.entry(10), "Spa_Pnl_Nose.png", kPlateNoseStrip, "plateNoseStrip");

    for (int k = 1; k <= kSteps; ++k)
        toolSprites[k - 1] =
            frame::addSprite(*this, kStepEntries[k - 1].toolPicture, kParkingPosition, 15, numbered("toolSprite", k));

    // What the tools carry: the soap foams, the showers spray, the plucker snaps.
    Sprite* soap = toolSprites[0];
    frame::carryParticle(soap, "SoapParticle.plist",
                         {soap->getContentSize().width / 2, soap->getContentSize().height / 2}, -1);
    for (int k : {2, 5}) frame::carryParticle(toolSprites[size_t(k - 1)], "spa_shower.plist", kShowerSpray, 0);
    // Index 6 is step 7, the plucker.
    toolSprites[6]->runAction(
        RepeatForever::create(Animate::create({"Spa_Use_Plucker_1.png", "Spa_Use_Plucker_2.png"}, 0.3f)));
}

void SpaView::buildIndicatorsAndBar() {
    for (int i = 0; i < 18; ++i) {
        Sprite* d = frame::addSprite(*this, "Spa_Water_Drop.png", kWaterDrops[i], 5, numbered("waterDrop", i + 1));
        d->setVisible(false);
        d->setScale(0.8f);
        // A drop slides down 30 in one second and jumps back in no time, so its moves cancel out.
        // As with the bubbles, the delay repeats each round, which keeps the 18 drops out of step.
        d->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(i + 1)),
                                                            MoveBy::create(1, {0, -30}), MoveBy::create(0, {0, 30}))));
        waterDrops[i] = d;
    }
    // These stay invisible and serve as places to test on the face. There are 30, while
    // kMaskCheckPoints is 25, so a few missed spots do not hold up the mask step.
    for (int i = 0; i < 30; ++i) {
        checkPoints[i] = frame::addSprite(*this, "Dummy.png", kCheckPoints[i], 15, numbered("checkPoint", i + 1));
        checkPoints[i]->setVisible(false);
    }
    // Eight indicators, one for each pimple; step 8 borrows the first two for the eyes.
    for (size_t i = 0; i < indicators.size(); ++i)
        indicators[i] =
            frame::addIndicator(*this, "round_Indicator.png", kParkingPosition, 10, numbered("indicator", int(i) + 1));
    tapHint = frame::addTapHint(*this, kTapHint, 5);

    frame::ProgressBarLook bar;
    bar.start = kProgressFrameStart;
    bar.shown = {320, frame::fromTop(kProgressFrameShownY)};
    progress.build(contentLayer, bar);

    eyeBlink = frame::addSprite(*this, "Spa_EyeBlink.png", kEyeBlink, 10, "eyeBlink");
    // The blink helper wraps the sprite, so the sprite has to exist first. Opening it here sets
    // the state the scene starts in.
    blink = frame::EyeBlink(eyeBlink);
    blink.open();

    // The face copy for the mask step, over the whole content layer. A
    // screen too odd for a render target plays the step without the copy.
    faceCopy.create(contentLayer, 2, "maskTexture");

    fingerMarker = frame::addSprite(*this, "Dummy.png", kFingerMarkerStart, -50, "fingerMarker");
}

void SpaView::buildParticles() {
    toolStarParticle = addNamedParticle("ToolStarParticle.plist", kParkingPosition, "toolStarParticle");
    toolStarParticle->setPositionType(ParticlePositionType::Grouped);
    // tray.build was given no star, so this must happen before the first highlight, 1.5 s after
    // init.
    tray.setStar(toolStarParticle);
    hairCompleteParticle = addNamedParticle("HairCompltParticle.plist", kHairCompleteParticle, "hairCompleteParticle");
    toolCompleteParticle = addNamedParticle("ToolCompleteParticle.plist", kParkingPosition, "toolCompleteParticle");
    viewCompleteParticle = addNamedParticle("ViewCompltParticle.plist", {320, 568}, "viewCompleteParticle");
    pimpleParticle = addNamedParticle("PimpleCrackPart.plist", kParkingPosition, "pimpleParticle");
}

// --- panel pages and highlight ---------------------------------------------

void SpaView::ToolEnter() { tray.enterPage(); }

void SpaView::WhichToolOpen() { tray.highlight(); }

void SpaView::ProgressBarEnter() { progress.enter(); }
void SpaView::ProgressBarExit() { progress.exit(); }
void SpaView::EyeClose() { blink.close(); }
void SpaView::EyeOpen() { blink.open(); }

float SpaView::getProgressPercentage() const { return progress.percent(); }

// --- touches -----------------------------------------------------------------

void SpaView::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    if (frame::ToolDrag::canPickUp(entry(), p)) pickUp(p);
    // Checked apart from the tool pick-up, because the strip is peeled by a tap on the face with
    // no tool in hand.
    if (noseStrip->getOpacity() == 255 && noseStrip->getBoundingBox().containsPoint(p)) peelNoseStrip();
}

void SpaView::onTouchesMoved(Touch* touch, Event*) {
    if (!frame::ToolDrag::inHand(entry())) return;
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    drag.follow(tool(), p);
    // The footprint moves before the treatment runs, since the treatments find their targets by
    // it; the other way round they would work with the previous event's place.
    placeFootprint(p);
    // The two towels share one treatment, but the two showers do not: step 2 washes off bubbles,
    // step 5 the mask.
    switch (tray.step()) {
        case 1: latherSoap(); break;
        case 2: rinseBubbles(); break;
        case 3:
        case 6: dryDrops(); break;
        case 4: paintMask(p); break;
        case 5: rinseMask(); break;
        case 7: pluckHairs(); break;
        case 8: placeCucumber(); break;
        case 9: popPimples(); break;
        case 10: applyNoseStrip(); break;
        default: break;
    }
}

void SpaView::onTouchesEnded(Touch*, Event*) {
    if (!frame::ToolDrag::inHand(entry())) return;
    release();
}

// Starts the drag for the current step: takes the tool from the panel, shows the step's markers
// and bar, and shuts the eyes where needed. It runs again each time a dropped tool is picked up,
// so it must keep the progress the step already has.
void SpaView::pickUp(Vec2 p) {
    const int k = tray.step();
    Sprite* e = entry();
    Sprite* t = tool();
    drag.setGeometry(geometryOf(k));
    drag.pickUp(e, t, fingerMarker);
    if (k == 1) plateSoap->setVisible(false);
    if (k == 10) {
        plateNoseStrip->setVisible(false);
        noseStrip->setVisible(true);
    }
    if (entryIsTheTool(k)) {
        e->setVisible(false);
        t->setVisible(true);
    }
    if (k == 2 || k == 5) frame::playLoopedSound("Shower.mp3");
    if (k == 4) {
        e->setTexture("Spa_Pnl_FacialTool_2.png");
        // The face is copied at the first pick-up only. Copying again after a drop would put back
        // what the spatula has already erased.
        if (!snapshotTaken) {
            snapshotTaken = true;
            VisitMask();
        }
        // Both ends of the stroke start at the touch, so the first stroke does not run across the
        // face from where the last drag ended.
        rubPoint = lastRubPoint = p;
    }
    if (k == 8) {
        // cucumberIndex counts from 1 and can pass 2, hence the guard before it indexes the two
        // slices.
        if (cucumberIndex <= 2) plateSlices[cucumberIndex - 1]->setVisible(false);
        for (size_t eye = 0; eye < eyeCucumbers.size(); ++eye) {
            if (eyeCucumbers[eye]->isVisible()) continue;
            indicators[eye]->setPosition(eyeCucumbers[eye]->getPosition());
            indicators[eye]->setVisible(true);
        }
    }
    // Popped pimples are invisible and get no marker, so a second pick-up points at the remaining
    // ones.
    if (k == 9)
        for (size_t i = 0; i < pimples.size(); ++i)
            if (pimples[i]->isVisible()) indicators[i]->setVisible(true);
    drag.placeAtPickUp(t, p);
    // Steps 8 to 10 do not bring in the bar at pick-up.
    if (k <= 7) ProgressBarEnter();
    toolStarParticle->stopSystem();
    if (closesEyesAtPickUp(k)) EyeClose();
}

// Puts down the tool of an unfinished step. Neither the bar's value nor progressCount is reset
// here, so the next pick-up goes on from the same point.
void SpaView::release() {
    const int k = tray.step();
    Sprite* e = entry();
    if (k == 8) {
        // With a slice already on one eye the eyes stay shut; they open only when neither eye is
        // covered.
        if (!eyeCucumbers[0]->isVisible() && !eyeCucumbers[1]->isVisible()) EyeOpen();
        indicators[0]->setVisible(false);
        indicators[1]->setVisible(false);
    } else if (k != 6) {
        EyeOpen();  // the second towel leaves the eyes shut
    }
    if (k == 10) noseStrip->setVisible(false);
    if (k == 9)
        for (Sprite* ind : indicators) ind->setVisible(false);
    if (k == 2 || k == 3 || k == 5 || k == 6 || k == 9) frame::stopAllSounds();
    ProgressBarExit();
    frame::ReleaseOptions back;
    back.seconds = kReturnSeconds;
    // The step is captured by value because the callback runs after the glide, and must restore
    // the entry that was released.
    frame::putBack(tool(), e, back, background, [this, k] { restoreEntry(k); });
}

// Undoes pickUp's changes to the panel picture once the tool is back. For step 8, a slice dropped
// while cucumberIndex is still 1 reappears as plateSlices[0]; if the index has moved to 2, the
// first slice stays gone and the second is shown.
void SpaView::restoreEntry(int step) {
    Sprite* e = tray.entry(step);
    if (step == 4) e->setTexture("Spa_Pnl_FacialTool_1.png");
    if (step == 1) plateSoap->setVisible(true);
    if (step == 10) plateNoseStrip->setVisible(true);
    if (step == 8 && cucumberIndex <= 2) plateSlices[cucumberIndex - 1]->setVisible(true);
    tray.restore(step);
}

frame::FinishReturn SpaView::finishReturn() {
    frame::FinishReturn how;
    how.seconds = kReturnSeconds;
    how.atEntry = [this] { ProgressBarExit(); };
    // The bar is emptied here and not in release(), as only a finished step may lose its progress.
    // The delay lets the bar leave before its value drops.
    how.afterPark = [this] { progress.reset(); };
    how.afterParkDelay = 0.3f;  // seconds
    return how;
}

void SpaView::returnAndAdvance() { tray.returnAndAdvance(tool(), finishReturn()); }

// For a step that is the last on its page; by kStepEntries, pages 1 to 3 end with steps 3, 6 and
// 8.
void SpaView::returnAndTurnPage() { tray.returnAndTurnPage(tool(), finishReturn()); }

// Ends the level. After the tap the strip waits 1 s, spins away to the right while fading for 1 s,
// and the feedback plays; 1 s later, about 3 s after the tap, the setting panel opens.
void SpaView::peelNoseStrip() {
    TapSound();
    noseStrip->setOpacity(kMarkedOpacity);  // a peeled strip cannot be peeled again
    tapHint->setVisible(false);
    const Size layer = contentLayer->getContentSize();
    // Captured by value below, because the callback runs long after this method has returned.
    const Vec2 centre{layer.width / 2, layer.height / 2};
    noseStrip->runAction(
        Sequence::create(DelayTime::create(1), CallFunc::create([] { frame::playSound("Bandage.mp3"); }),
                         Spawn::create(RotateBy::create(1, 250), MoveBy::create(1, kPeelMove), FadeTo::create(1, 0)),
                         CallFunc::create([this] {
                             Tool_Complete_Particle(kPeelFeedback, false);
                             settingPanel->play_vocal();
                         }),
                         DelayTime::create(1), CallFunc::create([this, centre] {
                             Tool_Complete_Particle(centre, true);
                             settingPanel->OpenSettingPanel();
                         })));
}
