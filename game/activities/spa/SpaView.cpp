#include "game/activities/spa/SpaView.h"

#include <cstdio>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/ProgressTimer.h"
#include "game/activities/spa/SpaViewTables.h"
#include "game/core/SharedState.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace spa;
using frame::kParkingPosition;

namespace {

std::string numbered(const char* stem, int n) { return std::string(stem) + "_" + std::to_string(n); }

std::string formatted(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

bool entryIsTheTool(int step) { return step == 2 || step == 3 || step == 5 || step == 6 || step == 7 || step == 9; }
bool closesEyesAtPickUp(int step) { return step <= 6 || step == 8; }

}  // namespace

SpaView::SpaView() : Activity("SpaView", ActivityOptions{"Spa_Background.png", kSceneLock, kToolEnterDelay}) {}

Sprite* SpaView::addSprite(const std::string& picture, Vec2 position, int z, const std::string& name) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(position);
    s->setName(name);
    contentLayer->addChild(s, z);
    return s;
}

ParticleSystem* SpaView::addNamedParticle(const std::string& file, Vec2 position, const std::string& name) {
    ParticleSystem* p = addParticle(file, position);
    p->setName(name);
    return p;
}

void SpaView::buildScene() {
    drag = frame::ToolDrag({kMinFingerY, kToolLift});
    panelPage = 1;
    toolStep = 1;
    cucumberIndex = 1;

    buildFace();
    buildTreatmentTargets();
    buildPanel();
    buildIndicatorsAndBar();
    buildParticles();

    // ToolEnter runs as the first step (ViewStart) after 1.0 s.
    scheduleOnce([this](float) { WhichToolOpen(); }, kFirstHighlightDelay, "WhichToolOpen");
}

bool SpaView::isSettingPanelOpen() const { return settingPanel && settingPanel->isOpen(); }

void SpaView::buildFace() {
    eyeWhites = addSprite("Spa_WhitePart.png", kEyeWhites, 0, "eyeWhites");
    irises = addSprite("Spa_EyeBall.png", kIrises, 0, "irises");
    character = addSprite("Spa_Character.png", kCharacter, 0, "character");
    eyelashes = addSprite("Spa_Eye_Lesh.png", kEyelashes, 0, "eyelashes");
    for (size_t i = 0; i < pimples.size(); ++i)
        pimples[i] = addSprite("Spa_Pimple.png", kPimples[i], 0, numbered("pimple", int(i) + 1));
    faceDirt = addSprite("Spa_Facial_Dirt.png", kFaceDirt, 0, "faceDirt");
    soapDirt = addSprite("Spa_SoapDirt.png", kSoapDirt, 0, "soapDirt");
    noseDirt = addSprite("Spa_Nose_Durt.png", kNoseDirt, 0, "noseDirt");

    noseStrip = addSprite("Spa_Use_Nose_Bandage.png", kNoseStrip, 2, "noseStrip");
    noseStrip->setVisible(false);
    noseStrip->setOpacity(254);
    noseStrip->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 150), FadeTo::create(0.5f, 200))));

    for (size_t n = 0; n < eyebrowHairs.size(); ++n)
        eyebrowHairs[n] = addSprite(formatted("Spa_UseEyebrow_%d.png", int(n) + 1).c_str(), kEyebrowHairs[n], 0,
                                    numbered("eyebrowHair", int(n) + 1));
}

void SpaView::buildTreatmentTargets() {
    for (size_t e = 0; e < eyeCucumbers.size(); ++e) {
        eyeCucumbers[e] =
            addSprite("Spa_Use_Tool_Caccumber.png", kEyeCucumbers[e], 10, numbered("eyeCucumber", int(e) + 1));
        eyeCucumbers[e]->setVisible(false);
    }
    faceMask = addSprite("Spa_Facial_Mask.png", kFaceMask, 2, "faceMask");
    faceMask->setVisible(false);

    for (size_t i = 0; i < bubbles.size(); ++i) {
        Sprite* b = addSprite("Shampoo_Bubble.png", kBubbles[i], 11, numbered("bubble", int(i) + 1));
        b->setOpacity(0);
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
        Sprite* lock = addSprite(formatted("Spa_CharHair_%d.png", n + 1).c_str(), locks[n].position, 10,
                                 numbered("hairLock", n + 1));
        lock->setAnchorPoint(locks[n].anchor);
        const float s = locks[n].seconds;
        lock->runAction(RepeatForever::create(Sequence::create(RotateBy::create(s, -7), RotateBy::create(s, 7),
                                                               RotateBy::create(s, 7), RotateBy::create(s, -7))));
    }
}

void SpaView::buildPanel() {
    addSprite("MK_MainPanel.png", kBottomPanel, 5, "bottomPanel");
    for (int k = 1; k <= kSteps; ++k) {
        const StepEntry& step = kStepEntries[k - 1];
        thumbHomes[k - 1] = step.home;
        Sprite* entrySprite = addSprite(step.panelPicture, step.home + kPanelSlide, 5, numbered("toolThumb", k));
        entrySprite->setOpacity(frame::kDoneOpacity);
        entrySprite->setTag(frame::kRestingTag);
        toolThumbs[k - 1] = entrySprite;
    }
    auto plateChild = [](Sprite* plate, const char* picture, Vec2 position, const std::string& name) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(position);
        s->setName(name);
        plate->addChild(s, 10);
        return s;
    };
    plateSoap = plateChild(toolThumbs[0], "Spa_PnlSoap.png", kPlateSoap, "plateSoap");
    for (int n = 1; n <= 2; ++n)
        plateSlices[n - 1] = plateChild(toolThumbs[7], formatted("Spa_CuccumberInPlat_%d.png", n).c_str(),
                                        kPlateSlices[n - 1], numbered("plateSlice", n));
    plateNoseStrip = plateChild(toolThumbs[9], "Spa_Pnl_Nose.png", kPlateNoseStrip, "plateNoseStrip");

    for (int k = 1; k <= kSteps; ++k)
        toolSprites[k - 1] = addSprite(kStepEntries[k - 1].toolPicture, kParkingPosition, 15, numbered("toolSprite", k));

    // What the tools carry: the soap foams, the showers spray, the plucker snaps.
    Sprite* soap = toolSprites[0];
    auto carried = [](Sprite* tool, const char* file, Vec2 position, int z) {
        ParticleSystem* p = ParticleSystem::create(file);
        p->setScale(frame::commonParticleScale());
        p->setPosition(position);
        p->resetSystem();
        tool->addChild(p, z);
    };
    carried(soap, "SoapParticle.plist", {soap->getContentSize().width / 2, soap->getContentSize().height / 2}, -1);
    for (int k : {2, 5}) carried(toolSprites[k - 1], "spa_shower.plist", kShowerSpray, 0);
    toolSprites[6]->runAction(
        RepeatForever::create(Animate::create({"Spa_Use_Plucker_1.png", "Spa_Use_Plucker_2.png"}, 0.3f)));
}

void SpaView::buildIndicatorsAndBar() {
    for (int i = 0; i < 18; ++i) {
        Sprite* d = addSprite("Spa_Water_Drop.png", kWaterDrops[i], 5, numbered("waterDrop", i + 1));
        d->setVisible(false);
        d->setScale(0.8f);
        d->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(i + 1)),
                                                            MoveBy::create(1, {0, -30}), MoveBy::create(0, {0, 30}))));
        waterDrops[i] = d;
    }
    for (int i = 0; i < 30; ++i) {
        checkPoints[i] = addSprite("Dummy.png", kCheckPoints[i], 15, numbered("checkPoint", i + 1));
        checkPoints[i]->setVisible(false);
    }
    for (int i = 0; i < 8; ++i) {
        Sprite* ind = addSprite("round_Indicator.png", kParkingPosition, 10, numbered("indicator", i + 1));
        ind->setVisible(false);
        ind->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.6f), ScaleTo::create(0.5f, 0.7f))));
        indicators[i] = ind;
    }
    tapHint = addSprite("head_click1.png", kTapHint, 5, "tapHint");
    tapHint->setVisible(false);
    tapHint->runAction(RepeatForever::create(Animate::create({"head_click1.png", "head_click2.png"}, 0.5f)));

    progressFrame = addSprite("MK_ProgressBar_1.png", kProgressFrameStart, 15, "progressFrame");
    progressBar = ProgressTimer::create(Sprite::create("MK_ProgressBar_2.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setMidpoint({0, 1});
    progressBar->setBarChangeRate({1, 0});
    progressBar->setPercentage(0);
    progressBar->setName("progressBar");
    progressBar->setPosition({progressFrame->getContentSize().width / 2, progressFrame->getContentSize().height / 2});
    progressFrame->addChild(progressBar, 1);
    progressSlide = frame::ProgressSlide(progressFrame, {320, kProgressFrameShownY + GameLayerPositionY});

    eyeBlink = addSprite("Spa_EyeBlink.png", kEyeBlink, 10, "eyeBlink");
    blink = frame::EyeBlink(eyeBlink);
    blink.open();

    // The face copy for the mask step, over the whole content layer. A
    // screen too odd for a render target plays the step without the copy.
    faceCopy.create(contentLayer, 2, "maskTexture");

    fingerMarker = addSprite("Dummy.png", kFingerMarkerStart, -50, "fingerMarker");
}

void SpaView::buildParticles() {
    toolStarParticle = addNamedParticle("ToolStarParticle.plist", kParkingPosition, "toolStarParticle");
    toolStarParticle->setPositionType(ParticlePositionType::Grouped);
    hairCompleteParticle = addNamedParticle("HairCompltParticle.plist", kHairCompleteParticle, "hairCompleteParticle");
    toolCompleteParticle = addNamedParticle("ToolCompleteParticle.plist", kParkingPosition, "toolCompleteParticle");
    viewCompleteParticle = addNamedParticle("ViewCompltParticle.plist", {320, 568}, "viewCompleteParticle");
    pimpleParticle = addNamedParticle("PimpleCrackPart.plist", kParkingPosition, "pimpleParticle");
}

// --- panel pages and highlight ---------------------------------------------

void SpaView::ToolEnter() {
    frame::playSound("Tool Entry & Exit 1.mp3");
    auto moveEntries = [this](int page, Vec2 shift) {
        for (int k = 1; k <= kSteps; ++k)
            if (kStepEntries[k - 1].page == page)
                toolThumbs[k - 1]->runAction(EaseBackOut::create(MoveTo::create(0.5f, thumbHomes[k - 1] + shift)));
    };
    if (panelPage == 1) {
        moveEntries(1, {});
    } else if (panelPage >= 2 && panelPage <= 4) {
        const int page = panelPage;
        moveEntries(page - 1, -kPanelSlide);
        background->runAction(Sequence::create(DelayTime::create(kPageSwapDelay),
                                                 CallFunc::create([moveEntries, page] { moveEntries(page, {}); })));
    }
    // Past the last page nothing moves; the sound alone announces the step.
}

void SpaView::WhichToolOpen() {
    Sprite* e = entry();
    e->setOpacity(frame::kCurrentOpacity);
    toolStarParticle->setPosition(thumbHomes[toolStep - 1]);
    toolStarParticle->resetSystem();
    frame::pulse(e);
}

void SpaView::ProgressBarEnter() { progressSlide.enter(); }
void SpaView::ProgressBarExit() { progressSlide.exit(); }
void SpaView::EyeClose() { blink.close(); }
void SpaView::EyeOpen() { blink.open(); }

float SpaView::getProgressPercentage() const { return progressBar->getPercentage(); }

// --- touches -----------------------------------------------------------------

void SpaView::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    if (frame::ToolDrag::canPickUp(entry(), p)) pickUp(p);
    if (noseStrip->getOpacity() == 255 && noseStrip->getBoundingBox().containsPoint(p)) peelNoseStrip();
}

void SpaView::onTouchesMoved(Touch* touch, Event*) {
    if (!frame::ToolDrag::inHand(entry())) return;
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    drag.follow(tool(), p);
    placeFootprint(p);
    switch (toolStep) {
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

void SpaView::pickUp(Vec2 p) {
    const int k = toolStep;
    Sprite* e = entry();
    Sprite* t = tool();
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
    if (k == 3) fingerMarker->setScale(kFootprints[2].scale);
    if (k == 4) {
        e->setTexture("Spa_Pnl_FacialTool_2.png");
        if (!snapshotTaken) {
            snapshotTaken = true;
            VisitMask();
        }
        rubPoint = lastRubPoint = p;
    }
    if (k == 8) {
        if (cucumberIndex <= 2) plateSlices[cucumberIndex - 1]->setVisible(false);
        for (size_t eye = 0; eye < eyeCucumbers.size(); ++eye) {
            if (eyeCucumbers[eye]->isVisible()) continue;
            indicators[eye]->setPosition(eyeCucumbers[eye]->getPosition());
            indicators[eye]->setVisible(true);
        }
    }
    if (k == 9)
        for (size_t i = 0; i < pimples.size(); ++i)
            if (pimples[i]->isVisible()) indicators[i]->setVisible(true);
    t->setPosition(p + Vec2(0, kToolLift));
    if (k <= 7) ProgressBarEnter();
    toolStarParticle->stopSystem();
    if (closesEyesAtPickUp(k)) EyeClose();
}

void SpaView::release() {
    const int k = toolStep;
    Sprite* e = entry();
    if (k == 8) {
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
    e->setTag(frame::kRestingTag);
    frame::returnTool(tool(), e, kReturnSeconds, [this, k] { restoreEntry(k); });
}

void SpaView::restoreEntry(int step) {
    Sprite* e = toolThumbs[step - 1];
    if (step == 4) e->setTexture("Spa_Pnl_FacialTool_1.png");
    if (step == 1) plateSoap->setVisible(true);
    if (step == 10) plateNoseStrip->setVisible(true);
    if (step == 8 && cucumberIndex <= 2) plateSlices[cucumberIndex - 1]->setVisible(true);
    toolStarParticle->resetSystem();
    e->setVisible(true);
    frame::pulse(e);
}

void SpaView::returnAndAdvance() {
    returnFinishedTool([this] {
        ++toolStep;
        WhichToolOpen();
    });
}

void SpaView::returnAndTurnPage() {
    returnFinishedTool([this] {
        ++panelPage;
        ++toolStep;
        ToolEnter();
        scheduleOnce([this](float) { WhichToolOpen(); }, kNextHighlightDelay, "WhichToolOpen");
    });
}

void SpaView::returnFinishedTool(std::function<void()> next) {
    Sprite* e = entry();
    e->setTag(frame::kRestingTag);
    e->setOpacity(frame::kDoneOpacity);
    tool()->runAction(Sequence::create(MoveTo::create(kReturnSeconds, e->getPosition()),
                                       CallFunc::create([this, e, next = std::move(next)] {
                                           ProgressBarExit();
                                           e->setVisible(true);
                                           next();
                                       }),
                                       Place::create(kParkingPosition), DelayTime::create(0.3f),
                                       CallFunc::create([this] { progressBar->setPercentage(0); })));
}

void SpaView::peelNoseStrip() {
    TapSound();
    noseStrip->setOpacity(254);  // a peeled strip cannot be peeled again
    tapHint->setVisible(false);
    const Size layer = contentLayer->getContentSize();
    const Vec2 centre{layer.width / 2, layer.height / 2};
    noseStrip->runAction(Sequence::create(
        DelayTime::create(1), CallFunc::create([] { frame::playSound("Bandage.mp3"); }),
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
