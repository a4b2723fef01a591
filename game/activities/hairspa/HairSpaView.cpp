/*
 * Builds the hair spa scene once, then turns touches into tool handling for whichever step the
 * tray is on. A touch begins by testing the current tray entry and then the loose items; moves go
 * to the handler of the step in hand; the end of a touch puts back whatever is still held. Sprite
 * opacity and tags carry the state between these handlers, so changing either also changes what
 * can be touched. Picking up and releasing must mirror each other: eyes, progress bar, looped
 * sound and arrows switched on by one are switched off by the other.
 */
#include "game/activities/hairspa/HairSpaView.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/hairspa/HairSpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace hairspa;
using frame::kParkingPosition;

namespace {

// The current entry breathes: down to 0.9 and back, 0.5 s each way, no rest.
const frame::Pulse kEntryPulse{kPulseScale, kPulseHalf, kPulseHalf, 0, frame::Ease::None, frame::Ease::None};

}  // namespace

HairSpaView::HairSpaView()
    : Activity("HairSpaView", ActivityOptions{kBackground, kSceneLock, 0, /*bottomStripOnTop=*/true}) {}

Sprite* HairSpaView::addSprite(const std::string& picture, Vec2 position, int z, const std::string& name) {
    return frame::addSprite(*this, picture, position, z, name);
}

ParticleSystem* HairSpaView::addNamedParticle(const std::string& file, Vec2 position, const std::string& name) {
    ParticleSystem* p = addParticle(file, position, kParticleZ);
    // The particle may be null, and the null is passed on, so callers test the result before using
    // it.
    if (p) p->setName(name);
    return p;
}

void HairSpaView::buildScene() {
    frame::ProgressBarLook bar;
    bar.start = kProgressFrameStart;
    bar.shown = {320, frame::fromTop(kProgressFrameShownY)};
    bar.z = kOverlayZ;
    progress.build(contentLayer, bar);
    buildGirl();
    buildShampooAndHair();
    buildDropsAndBubbles();
    buildTray();
    buildSidePanel();
    buildDoneSignAndBottle();
    // This comes last because it needs the tray from buildTray and the star that buildHelpers
    // hands to it.
    buildHelpers();
    // The tray comes in at once; the start lock covers its 0.5 s slide and
    // the highlight that follows.
    ToolEnter();
}

void HairSpaView::buildGirl() {
    addSprite("HS_Body_WhitePart.png", kEyeWhites, kFigureZ, "eyeWhites");
    addSprite("HS_Body_EyeBall.png", kIrises, kFigureZ, "irises");
    body1 = addSprite("HS_Body_1.png", kBody, kFigureZ, "body1");
    addSprite("HS_EyeLesh.png", kEyelashes, kFigureZ, "eyelashes");
    blink = frame::EyeBlink(addSprite("HS_EyeBlink.png", kEyeBlink, kFigureZ, "eyeBlink"));
    blink.open();
    body2 = addSprite("HS_Body_2.png", kBody, kFigureZ, "body2");
    // Body 2 starts transparent over body 1; combing later fades from one to the other.
    body2->setOpacity(0);
}

void HairSpaView::buildShampooAndHair() {
    for (int d = 1; d <= kHairLayerCount; ++d) {
        hairLayers[d - 1] = addSprite(frame::formatPicture("HS_Body_Hair_%d.png", d), kHairLayers, kFigureZ,
                                      frame::nodeName("hairLayer", d));
        // Only layer 1, the wet hair, shows at the start. Pictures and node names count from 1,
        // the array from 0.
        if (d > 1) hairLayers[d - 1]->setOpacity(0);
    }
    for (int i = 1; i <= 4; ++i) {
        shampooSpots[i - 1] =
            addSprite("HS_Shampoo_Liq.png", kShampooSpots[i - 1], kFigureZ, frame::nodeName("shampooSpot", i));
        // Opacity is the spot's progress: pickUpEntry treats 255 as done and points an arrow at
        // anything less.
        shampooSpots[i - 1]->setOpacity(0);
    }
    const std::string firstStyle = frame::formatPicture(kBackHairPattern, 1, 1);
    // Both back hair sprites start with the same picture, style 1 in colour 1. Two are needed so
    // that the next style can fade in while the current one is still there.
    for (int n = 1; n <= 2; ++n) {
        backHair[n - 1] = addSprite(firstStyle, kBackHair, kFigureZ, frame::nodeName("backHair", n));
        backHair[n - 1]->setOpacity(0);
    }
    frontHair = addSprite(frame::formatPicture(kFrontHairPattern, 1, 1), kFrontHair, kFigureZ, "frontHair");
    frontHair->setOpacity(0);
}

void HairSpaView::buildDropsAndBubbles() {
    for (int i = 1; i <= kDrops; ++i) {
        Sprite* d = addSprite("Spa_Water_Drop.png", kWaterDrops[i - 1], kFigureZ, frame::nodeName("waterDrop", i));
        d->setVisible(false);
        d->setScale(kDropScale);
        // The delay is inside the repeat, so it also sets the period: drop 1 falls every 1.1 s,
        // drop 10 every 2 s, and the drops drift out of step. The zero-length move puts the drop
        // back up 30, otherwise it would sink further on each round.
        d->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(i)),
                                                            MoveBy::create(1, {0, -30}), MoveBy::create(0, {0, 30}))));
        waterDrops[i - 1] = d;
    }
    // The count must match both kBubbles and the bubbles array. As with the drops, the delay is
    // repeated: bubble 64 rests 6.4 s before each 1.5 s wobble.
    for (int i = 1; i <= 64; ++i) {
        Sprite* b = addSprite("Shampoo_Bubble.png", kBubbles[i - 1], kFigureZ, frame::nodeName("bubble", i));
        b->setOpacity(0);
        b->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(i)),
                                                            EaseBackOut::create(ScaleTo::create(0.5f, 0.98f, 1.05f)),
                                                            EaseBackOut::create(ScaleTo::create(0.5f, 1.05f, 0.98f)),
                                                            EaseBackOut::create(ScaleTo::create(0.5f, 1, 1)))));
        bubbles[i - 1] = b;
    }
}

void HairSpaView::buildTray() {
    addSprite("MK_MainPanel.png", kTray, kTrayZ, "toolTray");
    std::vector<frame::TrayEntry> entries;
    // The order of kTraySteps gives the step numbers, so moving a row there also changes which
    // case of the switches below it meets.
    for (const TrayStep& step : kTraySteps) entries.push_back({step.page, step.trayPicture, step.home});
    frame::TrayPaging paging;
    // Step 4 has its home at (96, 159) and so waits at (1596, 159); step 1 leaves from (99, 192)
    // to (-901, 192).
    paging.waitOffset = kTrayWaitShift;
    paging.leaveOffset = kTrayLeaveShift;
    paging.slideSeconds = kTraySlide;
    paging.leaveEase = frame::Ease::BackIn;
    paging.arriveEase = frame::Ease::BackOut;
    paging.swapDelay = kTraySwapDelay;
    paging.hideLeaving = true;
    paging.sound = kTrayChangeSound;
    paging.arrivalSound = kTrayChangeSound;
    // Page 2 starts 0.5 s after the turn and slides for 0.5 s, so the highlight at 1.0 s meets an
    // entry that has just landed. Change the three times together.
    paging.highlightDelay = kTrayTurnHighlight;
    paging.highlightLocked = true;  // the whole page change locks input
    frame::TrayLook look;
    look.z = kTrayZ;
    look.waitingOpacity = kMarkedOpacity;
    look.pulse = kEntryPulse;
    tray.build(entries, {contentLayer, background, this, nullptr}, paging, look);

    // Stops at kTools because the comb and colour rows have a null toolPicture, which must not be
    // turned into a string.
    for (int k = 1; k <= kTools; ++k) {
        Sprite* t =
            addSprite(kTraySteps[k - 1].toolPicture, kParkingPosition, kTrayZ, frame::nodeName("toolSprite", k));
        // onTouchesBegan pours only from a bottle at opacity 255, so the bottle starts out marked
        // as waiting.
        if (k == 1) t->setOpacity(kMarkedOpacity);
        toolSprites[k - 1] = t;
    }
    // The shower's water and the dryer's air run from the start, so they blow
    // whenever the tool is on screen.
    frame::carryParticle(toolSprites[1], kShowerSpray, kShowerSprayAt);
    frame::carryParticle(toolSprites[3], kDryerAir, kDryerAirAt);
}

void HairSpaView::buildHelpers() {
    // Starts 1000 to the right of its home at x 556, and stays marked until it may be picked up,
    // which takes opacity 255.
    rubHand = addSprite("Rub_Hand.png", kRubHandStart, kTrayZ, "rubHand");
    rubHand->setOpacity(kMarkedOpacity);

    hairCompleteParticle = addNamedParticle("HairCompltParticle.plist", kHairCompleteParticle, "hairCompleteParticle");
    toolCompleteParticle = addNamedParticle("ToolCompleteParticle.plist", kParkingPosition, "toolCompleteParticle");
    if (toolCompleteParticle) toolCompleteParticle->setGlobalZOrder(2);
    viewCompleteParticle = addNamedParticle("ViewCompltParticle.plist", kViewCompleteParticle, "viewCompleteParticle");
    toolStarParticle = addNamedParticle("ToolStarParticle.plist", kParkingPosition, "toolStarParticle");
    // Grouped particles move along with their emitter, so the stars already in the air follow when
    // it is moved.
    if (toolStarParticle) toolStarParticle->setPositionType(ParticlePositionType::Grouped);
    tray.setStar(toolStarParticle);

    for (int i = 1; i <= 4; ++i) {
        Sprite* a = addSprite("common_ArrowIndication.png", kParkingPosition, kTrayZ, frame::nodeName("spotArrow", i));
        a->setVisible(false);
        a->setScale(kSpotArrowScale);
        // The moves are relative and run even while the arrow is hidden, so pickUpEntry can set a
        // new position and the bobbing carries on from there.
        a->runAction(RepeatForever::create(
            Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, {0, -30})), MoveBy::create(0.4f, {0, 30}))));
        spotArrows[i - 1] = a;
    }
    tapHint = frame::addTapHint(*this, kTapHintStart, kTrayZ);
    fingerMarker = addSprite("Dummy.png", kParkingPosition, kFootprintZ, "fingerMarker");
}

// --- the tray ------------------------------------------------------------------

// Page 1 slides in and its first entry is highlighted 0.5 s later; page 2
// (after the towel) sends page 1 out and arrives on the input lock.
void HairSpaView::ToolEnter() {
    tray.enterPage();
    // Only page 1 needs its highlight scheduled here; for page 2 the delay is part of the paging
    // set up in buildTray.
    if (tray.page() == 1)
        background->runAction(
            Sequence::create(DelayTime::create(kTrayHighlightWait), CallFunc::create([this] { ToolEffect(); })));
}

void HairSpaView::ToolEffect() { tray.highlight(); }

void HairSpaView::ProgressbarEnter() { progress.enter(); }
void HairSpaView::ProgressbarExit() { progress.exit(); }
void HairSpaView::EyeClose() { blink.close(); }
void HairSpaView::EyeOpen() { blink.open(); }

float HairSpaView::getProgressPercentage() const { return progress.percent(); }

// --- touches -------------------------------------------------------------------

void HairSpaView::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    if (frame::ToolDrag::canPickUp(entry(), p)) {
        pickUpEntry(p);
        // The tap that opened the side panel ends here, so it cannot also hit the colour bottle or
        // the done sign. Steps 1 to 4 go on to the tests below.
        if (tray.step() >= 5) return;
    }
    Sprite* bottle = toolSprites[0];
    // These tests are not exclusive: where two ready items overlap, one tap reaches both.
    if (bottle->getOpacity() == 255 && bottle->getBoundingBox().containsPoint(p)) pour();
    if (rubHand->getOpacity() == 255 && rubHand->getBoundingBox().containsPoint(p)) pickUpRubHand();
    if (colorBottle->getOpacity() == 255 && colorBottle->getBoundingBox().containsPoint(p)) pickUpBottle();
    done.tap(p, background, [this] { pressDoneSign(); });
}

void HairSpaView::onTouchesMoved(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    if (frame::ToolDrag::inHand(entry())) {
        switch (tray.step()) {
            case 1: dragBottle(p); break;
            case 2: shower(p); break;
            case 3: towel(p); break;
            case 4: dry(p); break;
            default: break;
        }
    }
    // The rub hand and the colour bottle are not tray tools, so their own busy tag decides, not
    // the tray step.
    if (rubHand->getTag() == kBusyTag) rub(p);
    if (colorBottle->getTag() == kBusyTag) color(p);
}

void HairSpaView::onTouchesEnded(Touch* touch, Event*) {
    if (frame::ToolDrag::inHand(entry())) releaseEntry();
    if (rubHand->getTag() == kBusyTag) releaseRubHand();
    if (colorBottle->getTag() == kBusyTag) releaseBottle();
    // Called at the end of every touch, with the touch itself instead of a point, after anything
    // held has been let go.
    chooseFromList(touch);
}

void HairSpaView::pickUpEntry(Vec2 p) {
    const int k = tray.step();
    Sprite* e = entry();
    // This branch must return before tool() and kToolGeometries are used: both are indexed by step
    // - 1 and have four elements, so step 5 would read past their end.
    if (k >= 5) {
        // The comb and the colour entry open the side panel instead.
        frame::playSound(kPickUpSound);
        e->stopAllActions();
        // The pulse may have been stopped anywhere between 0.9 and 1, so the scale is restored by
        // hand.
        e->setScale(1);
        if (toolStarParticle) toolStarParticle->stopSystem();
        openList();
        return;
    }
    // The geometry of this step has to be in place before the tool is picked up and placed with
    // it.
    drag.setGeometry(kToolGeometries[k - 1]);
    drag.pickUp(e, tool(), fingerMarker);
    if (toolStarParticle) toolStarParticle->stopSystem();
    e->setVisible(false);
    switch (k) {
        case 1:
            for (int i = 0; i < 4; ++i) {
                // Spots already full get no arrow, so a second pick-up points only to what is
                // left. For the spot at (229, 893) the arrow goes to (229, 943).
                if (shampooSpots[i]->getOpacity() == 255) continue;
                spotArrows[i]->setPosition(shampooSpots[i]->getPosition() + kSpotArrowOffset);
                spotArrows[i]->setVisible(true);
            }
            break;
        case 2:
            EyeClose();
            ProgressbarEnter();
            frame::playLoopedSound(kShowerSound);
            break;
        case 3:
            EyeClose();
            ProgressbarEnter();
            break;
        case 4:
            EyeClose();
            ProgressbarEnter();
            // Clears a mirroring left over from an earlier drag across the centre line.
            tool()->setScaleX(1);
            frame::playLoopedSound(kDryerSound);
            break;
        default: break;
    }
    drag.placeAtPickUp(tool(), p);
}

// The tool is let go before its step is done: it glides back and the entry
// is usable again, with the step's counters and the bar as they are.
void HairSpaView::releaseEntry() {
    const int k = tray.step();
    // Step 1 neither closes the eyes nor brings in the bar, so there is nothing to undo for it.
    if (k >= 2) {
        EyeOpen();
        ProgressbarExit();
    }
    // Only the shower and the dryer start a looped sound; without this it would play on after the
    // release.
    if (k == 2 || k == 4) frame::stopAllSounds();
    for (Sprite* a : spotArrows) a->setVisible(false);
    frame::ReleaseOptions back;
    back.seconds = kReturnSeconds;
    back.easing = frame::Ease::BackOut;
    // The lock of 0.6 s outlasts the 0.5 s glide, so the entry cannot be grabbed while its tool is
    // still on the way back.
    back.lockSeconds = kReleaseLock;
    back.sound = kPutBackSound;
    frame::putBack(tool(), entry(), back, background, [this] { ToolEffect(); });
}
