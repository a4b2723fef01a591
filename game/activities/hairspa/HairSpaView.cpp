#include "game/activities/hairspa/HairSpaView.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "game/activities/hairspa/HairSpaViewTables.h"
#include "game/core/SharedState.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace hairspa;
using frame::kParkingPosition;

namespace {

std::string numbered(const char* stem, int n) { return std::string(stem) + std::to_string(n); }

constexpr float kStartLock = 1.2f;  // seconds: the tray slides in meanwhile
constexpr int kWaiting = 254;       // a tray entry or tool that is not usable now

// The current entry breathes: down to 0.9 and back, 0.5 s each way, no rest.
const frame::Pulse kEntryPulse{kPulseScale, kPulseHalf, kPulseHalf, 0, frame::Ease::None, frame::Ease::None};

}  // namespace

HairSpaView::HairSpaView()
    : Activity("HairSpaView", ActivityOptions{kBackground, kStartLock, 0, /*bottomStripOnTop=*/true}) {}

Sprite* HairSpaView::addSprite(const std::string& picture, Vec2 position, int z, const std::string& name) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(position);
    s->setName(name);
    contentLayer->addChild(s, z);
    return s;
}

ParticleSystem* HairSpaView::addNamedParticle(const std::string& file, Vec2 position, const std::string& name) {
    ParticleSystem* p = addParticle(file, position, kParticleZ);
    if (p) p->setName(name);
    return p;
}

void HairSpaView::buildScene() {
    toolStep = 1;
    panelPage = 1;
    progressFrame = addSprite(kProgressFramePicture, kProgressFrameStart, kOverlayZ, "progressFrame");
    buildGirl();
    buildShampooAndHair();
    buildDropsAndBubbles();
    buildTray();
    buildSidePanel();
    buildDoneSignAndBottle();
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
    eyeBlink = addSprite("HS_EyeBlink.png", kEyeBlink, kFigureZ, "eyeBlink");
    blink = frame::EyeBlink(eyeBlink);
    blink.open();
    body2 = addSprite("HS_Body_2.png", kBody, kFigureZ, "body2");
    body2->setOpacity(0);
}

void HairSpaView::buildShampooAndHair() {
    for (int d = 1; d <= kHairLayerCount; ++d) {
        hairLayers[d - 1] = addSprite("HS_Body_Hair_" + std::to_string(d) + ".png", kHairLayers, kFigureZ,
                                      numbered("hairLayer", d));
        if (d > 1) hairLayers[d - 1]->setOpacity(0);
    }
    for (int i = 1; i <= 4; ++i) {
        shampooSpots[i - 1] = addSprite("HS_Shampoo_Liq.png", kShampooSpots[i - 1], kFigureZ, numbered("shampooSpot", i));
        shampooSpots[i - 1]->setOpacity(0);
    }
    const std::string firstStyle = frame::formatPicture(kBackHairPattern, 1, 1);
    for (int n = 1; n <= 2; ++n) {
        backHair[n - 1] = addSprite(firstStyle, kBackHair, kFigureZ, numbered("backHair", n));
        backHair[n - 1]->setOpacity(0);
    }
    frontHair = addSprite(frame::formatPicture(kFrontHairPattern, 1, 1), kFrontHair, kFigureZ, "frontHair");
    frontHair->setOpacity(0);
}

void HairSpaView::buildDropsAndBubbles() {
    for (int i = 1; i <= kDrops; ++i) {
        Sprite* d = addSprite("Spa_Water_Drop.png", kWaterDrops[i - 1], kFigureZ, numbered("waterDrop", i));
        d->setVisible(false);
        d->setScale(kDropScale);
        d->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(i)),
                                                            MoveBy::create(1, {0, -30}), MoveBy::create(0, {0, 30}))));
        waterDrops[i - 1] = d;
    }
    for (int i = 1; i <= 64; ++i) {
        Sprite* b = addSprite("Shampoo_Bubble.png", kBubbles[i - 1], kFigureZ, numbered("bubble", i));
        b->setOpacity(0);
        b->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.1f * float(i)), EaseBackOut::create(ScaleTo::create(0.5f, 0.98f, 1.05f)),
            EaseBackOut::create(ScaleTo::create(0.5f, 1.05f, 0.98f)), EaseBackOut::create(ScaleTo::create(0.5f, 1, 1)))));
        bubbles[i - 1] = b;
    }
}

void HairSpaView::buildTray() {
    addSprite("MK_MainPanel.png", kTray, kTrayZ, "toolTray");
    for (int k = 1; k <= kSteps; ++k) {
        thumbHomes[k - 1] = kTrayEntries[k - 1].home;
        Sprite* e = addSprite(kTrayEntries[k - 1].trayPicture, thumbHomes[k - 1] + kTrayWaitShift, kTrayZ,
                              numbered("toolThumb", k));
        e->setOpacity(kWaiting);
        toolThumbs[k - 1] = e;
    }
    for (int k = 1; k <= kTools; ++k) {
        Sprite* t = addSprite(kTrayEntries[k - 1].toolPicture, kParkingPosition, kTrayZ, numbered("toolSprite", k));
        if (k == 1) t->setOpacity(kWaiting);
        toolSprites[k - 1] = t;
    }
    // The shower's water and the dryer's air run from the start, so they blow
    // whenever the tool is on screen.
    auto carried = [](Sprite* tool, const char* file, Vec2 at) {
        ParticleSystem* p = ParticleSystem::create(file);
        if (!p) return;
        p->setScale(frame::commonParticleScale());
        p->setPosition(at);
        p->resetSystem();
        tool->addChild(p);
    };
    carried(toolSprites[1], kShowerSpray, kShowerSprayAt);
    carried(toolSprites[3], kDryerAir, kDryerAirAt);
}

void HairSpaView::buildHelpers() {
    rubHand = addSprite("Rub_Hand.png", kRubHandStart, kTrayZ, "rubHand");
    rubHand->setOpacity(kWaiting);

    hairCompleteParticle = addNamedParticle("HairCompltParticle.plist", kHairCompleteParticle, "hairCompleteParticle");
    toolCompleteParticle = addNamedParticle("ToolCompleteParticle.plist", kParkingPosition, "toolCompleteParticle");
    if (toolCompleteParticle) toolCompleteParticle->setGlobalZOrder(2);
    viewCompleteParticle = addNamedParticle("ViewCompltParticle.plist", kViewCompleteParticle, "viewCompleteParticle");
    toolStarParticle = addNamedParticle("ToolStarParticle.plist", kParkingPosition, "toolStarParticle");
    if (toolStarParticle) toolStarParticle->setPositionType(ParticlePositionType::Grouped);

    for (int i = 1; i <= 4; ++i) {
        Sprite* a = addSprite("common_ArrowIndication.png", kParkingPosition, kTrayZ, numbered("spotArrow", i));
        a->setVisible(false);
        a->setScale(kSpotArrowScale);
        a->runAction(RepeatForever::create(
            Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, {0, -30})), MoveBy::create(0.4f, {0, 30}))));
        spotArrows[i - 1] = a;
    }
    tapHint = addSprite("head_click1.png", kTapHintStart, kTrayZ, "tapHint");
    tapHint->setVisible(false);
    tapHint->runAction(RepeatForever::create(Animate::create({"head_click1.png", "head_click2.png"}, 0.5f)));

    fingerMarker = addSprite("Dummy.png", kParkingPosition, kFootprintZ, "fingerMarker");

    progressBar = ProgressTimer::create(Sprite::create(kProgressBarPicture));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setMidpoint({0, 1});
    progressBar->setBarChangeRate({1, 0});
    progressBar->setPercentage(0);
    progressBar->setName("progressBar");
    const Size frameSize = progressFrame->getContentSize();
    progressBar->setPosition({frameSize.width / 2, frameSize.height / 2});
    progressFrame->addChild(progressBar, 1);
    progressSlide = frame::ProgressSlide(progressFrame, {320, kProgressFrameShownY + GameLayerPositionY});
}

// --- the tray ------------------------------------------------------------------

void HairSpaView::ToolEnter() {
    frame::playSound(kTrayChangeSound);
    auto slideIn = [this](int page) {
        for (int k = 1; k <= kSteps; ++k) {
            if (kTrayEntries[k - 1].page != page) continue;
            toolThumbs[k - 1]->setVisible(true);
            toolThumbs[k - 1]->runAction(EaseBackOut::create(MoveTo::create(kTraySlide, thumbHomes[k - 1])));
        }
    };
    auto highlight = CallFunc::create([this] { ToolEffect(); });
    if (panelPage == 1) {
        slideIn(1);
        background->runAction(Sequence::create(DelayTime::create(kTrayHighlightWait), highlight));
    } else if (panelPage == 2) {
        for (int k = 1; k <= 3; ++k)
            toolThumbs[k - 1]->runAction(Sequence::create(
                EaseBackIn::create(MoveTo::create(kTraySlide, thumbHomes[k - 1] + kTrayLeaveShift)), Hide::create()));
        background->runAction(Sequence::create(DelayTime::create(kTrayHighlightWait), CallFunc::create([slideIn] {
                                                   frame::playSound(kTrayChangeSound);
                                                   slideIn(2);
                                               }),
                                               DelayTime::create(kTraySlide), highlight));
    }
    // Any other page: the sound alone.
}

void HairSpaView::ToolEffect() {
    Sprite* e = entry();
    e->setVisible(true);
    e->setOpacity(frame::kCurrentOpacity);
    if (toolStarParticle) {
        toolStarParticle->setPosition(thumbHomes[toolStep - 1]);
        toolStarParticle->resetSystem();
    }
    frame::pulse(e, kEntryPulse);
}

void HairSpaView::ProgressbarEnter() { progressSlide.enter(); }
void HairSpaView::ProgressbarExit() { progressSlide.exit(); }
void HairSpaView::EyeClose() { blink.close(); }
void HairSpaView::EyeOpen() { blink.open(); }

float HairSpaView::getProgressPercentage() const { return progressBar->getPercentage(); }

void HairSpaView::addProgress(double percent) {
    progressBar->setPercentage(frame::addPercent(progressBar->getPercentage(), percent));
}

// --- touches -------------------------------------------------------------------

void HairSpaView::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    if (frame::ToolDrag::canPickUp(entry(), p)) {
        pickUpEntry(p);
        if (toolStep >= 5) return;
    }
    Sprite* bottle = toolSprites[0];
    if (bottle->getOpacity() == 255 && bottle->getBoundingBox().containsPoint(p)) pour();
    if (rubHand->getOpacity() == 255 && rubHand->getBoundingBox().containsPoint(p)) pickUpRubHand();
    if (colorBottle->getOpacity() == 255 && colorBottle->getBoundingBox().containsPoint(p)) pickUpBottle();
    if (doneSign->isVisible() && doneSign->getOpacity() == 255 && doneSign->getBoundingBox().containsPoint(p))
        pressDoneSign();
}

void HairSpaView::onTouchesMoved(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    if (frame::ToolDrag::inHand(entry())) {
        switch (toolStep) {
            case 1: dragBottle(p); break;
            case 2: shower(p); break;
            case 3: towel(p); break;
            case 4: dry(p); break;
            default: break;
        }
    }
    if (rubHand->getTag() == frame::kInHandTag) rub(p);
    if (colorBottle->getTag() == frame::kInHandTag) color(p);
}

void HairSpaView::onTouchesEnded(Touch* touch, Event*) {
    if (frame::ToolDrag::inHand(entry())) releaseEntry();
    if (rubHand->getTag() == frame::kInHandTag) releaseRubHand();
    if (colorBottle->getTag() == frame::kInHandTag) releaseBottle();
    chooseFromList(touch);
}

void HairSpaView::pickUpEntry(Vec2 p) {
    Sprite* e = entry();
    frame::playSound(kPickUpSound);
    e->stopAllActions();
    e->setScale(1);
    if (toolStarParticle) toolStarParticle->stopSystem();
    if (toolStep >= 5) {
        openList();
        return;
    }
    e->setTag(frame::kInHandTag);
    fingerMarker->setScale(1);
    e->setVisible(false);
    switch (toolStep) {
        case 1:
            for (int i = 0; i < 4; ++i) {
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
            fingerMarker->setScale(kTowelFootprintScale);
            break;
        case 4:
            EyeClose();
            ProgressbarEnter();
            tool()->setScaleX(1);
            frame::playLoopedSound(kDryerSound);
            break;
        default: break;
    }
    // A return still on its way from an earlier release would park the tool
    // in the hand.
    tool()->stopAllActionsByTag(frame::kReturnActionTag);
    tool()->setPosition(p);
}

// The tool is let go before its step is done: it glides back and the entry
// is usable again, with the step's counters and the bar as they are.
void HairSpaView::releaseEntry() {
    const int k = toolStep;
    Sprite* e = entry();
    e->setTag(frame::kRestingTag);
    if (k >= 2) {
        EyeOpen();
        ProgressbarExit();
    }
    if (k == 2 || k == 4) frame::stopAllSounds();
    for (Sprite* a : spotArrows) a->setVisible(false);
    lockInput(kReleaseLock);
    frame::playSound(kPutBackSound);
    frame::returnTool(tool(), e, kReturnSeconds, [this] { ToolEffect(); }, frame::Ease::BackOut);
}

void HairSpaView::returnFinishedTool(frame::Ease ease, std::function<void()> next) {
    Sprite* e = entry();
    frame::returnTool(
        tool(), e, kReturnSeconds,
        [this, e, next = std::move(next)] {
            progressBar->setPercentage(0);
            e->setVisible(true);
            next();
        },
        ease);
}
