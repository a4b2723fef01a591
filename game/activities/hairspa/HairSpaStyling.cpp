// Steps 5 and 6 of the hair spa: the comb opens a side panel of seven
// styles, each tap cross-fading the girl's hair to it; the colour entry
// opens the same panel with seven colours, each filling a colour bottle that
// is rubbed over the hair until the new colour shows in full. The done sign
// confirms a style, and after a colouring finishes the level, handing the
// chosen style and the colour the hair shows on through storeHair and
// storeHairColor.
#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/hairspa/HairSpaView.h"
#include "game/activities/hairspa/HairSpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace hairspa;

namespace {

// The filled bottle breathes while it waits: down to 0.9 and back, 0.5 s each way.
Action* bottlePulse() {
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(kPulseHalf, kPulseScale), ScaleTo::create(kPulseHalf, 1)));
}

Vec2 sidePanelIn() { return {frame::fromLeft(kSidePanelX), kSidePanelY}; }

void setOpacityOfAll(const frame::ThumbRow& row, int opacity) {
    for (Sprite* thumb : row.items) thumb->setOpacity(opacity);
}

}  // namespace

void HairSpaView::buildSidePanel() {
    sidePanel = addSprite(kSidePanelPicture, {kSidePanelX - kSidePanelAway, kSidePanelY}, kOverlayZ, "sidePanel");
    const Size panel = sidePanel->getContentSize();
    frame::ThumbRowSetup list;
    list.direction = frame::RowDirection::Vertical;
    list.itemCount = kListItems;
    list.picturePattern = kListThumbPattern;
    list.scrollName = "itemScroll";
    list.thumbName = "styleThumb";
    list.position = kItemScrollAt;
    list.viewSize = {panel.width, kItemScrollHeight};
    list.contentSize = {panel.width - kItemContentNarrower, kItemContentHeight};
    list.itemPosition = [](int d, Size content) {
        return Vec2{content.width / 2 + 5, kListTopY - kListSpacing * float(d - 1)};
    };
    list.itemScale = 1;
    list.glide = kListGlide;
    list.glideLock = kListGlideLock;
    list.chosen.lock = kChoiceLock;
    list.chosen.staysSelectable = true;  // the same style or colour may be chosen again
    styleRow.build(sidePanel, list);
    styleRow.fill(kStyleList);

    list.thumbName = "colorThumb";
    colorRow.buildInside(styleRow.scroll, list);
    colorRow.fill(kColorList);
    setOpacityOfAll(colorRow, 0);
}

void HairSpaView::buildDoneSignAndBottle() {
    doneSign = addSprite(kDoneSignPicture, {frame::fromLeft(kDoneSignX), kDoneSignY}, kOverlayZ, "doneSign");
    doneSign->setVisible(false);
    frame::DoneButtonLook look;
    look.sound = kPickUpSound;
    look.lockSeconds = kReleaseLock;
    // The squash, then the done action, then the sign hides.
    look.press = [this] { return Sequence::create(frame::pressSquash(), CallFunc::create([this] { doneAction(); })); };
    done = frame::DoneButton(doneSign, look);
    if (ParticleSystem* sparkle = ParticleSystem::create(kDoneSignParticle)) {
        const Size size = doneSign->getContentSize();
        sparkle->setScale(frame::commonParticleScale());
        sparkle->setPosition({size.width / 2, size.height / 2});
        sparkle->resetSystem();
        doneSign->addChild(sparkle, kOverlayZ);
    }

    colorBottle = addSprite(frame::formatPicture(kBottlePattern, 1), kColorBottleStart, kOverlayZ, "colorBottle");
    colorBottle->setOpacity(kMarkedOpacity);
    colorBottle->setFlippedX(true);
    colorBottle->runAction(bottlePulse());
    for (int d = 1; d <= kListItems; ++d) {
        ParticleSystem* p = ParticleSystem::create(frame::formatPicture(kColorParticlePattern, d));
        if (!p) continue;
        p->setName("colorParticle" + std::to_string(d));
        p->setScale(frame::commonParticleScale());
        p->setPosition(kColorParticleAt);
        p->stopSystem();
        colorBottle->addChild(p);
        colorParticles[d - 1] = p;
    }
}

void HairSpaView::SidePnlEnter() {
    if (tray.step() == 6) {
        setOpacityOfAll(styleRow, 0);
        setOpacityOfAll(colorRow, 255);
    } else if (tray.step() == 5) {
        setOpacityOfAll(styleRow, 255);
    }
    // The list shows its top end and glides to its bottom end; the wait
    // locks input meanwhile.
    frame::glideRowIn(styleRow.scroll, frame::RowDirection::Vertical, background, kListGlide, kListGlideLock);
    frame::playSound(kSidePanelSound);
    // The colour entry can be tapped while the panel is still leaving after
    // the style's done sign; moves add up, so the leaving one must stop or
    // the panel ends off screen and the colours cannot be reached.
    sidePanel->stopAllActions();
    sidePanel->runAction(EaseBackOut::create(MoveTo::create(kSidePanelSlide, sidePanelIn())));
}

// The comb or the colour entry was tapped: it is done at once and the list comes in.
void HairSpaView::openList() {
    entry()->setOpacity(kDimmedOpacity);
    if (tray.step() == 5) {
        hairLayers[2]->runAction(FadeTo::create(kCombFadeOut, 0));
        hairLayers[3]->runAction(FadeTo::create(kCombFadeIn, 255));
        body2->runAction(FadeTo::create(kCombFadeIn, 255));
        body1->runAction(FadeTo::create(kCombFadeOut, 0));
    }
    SidePnlEnter();
}

// A tap on the list (a drag of 10 units or more scrolls it instead). A
// release earlier in the same event has started a lock, which blocks it.
void HairSpaView::chooseFromList(Touch* touch) {
    if (!isTap(touch) || isInputLocked()) return;
    if (tray.step() == 5) {
        if (const int d = frame::thumbInRowAt(styleRow.scroll, styleRow.items, touch)) chooseStyle(d);
    } else if (tray.step() == 6) {
        if (const int d = frame::thumbInRowAt(colorRow.scroll, colorRow.items, touch)) chooseColor(d);
    }
}

void HairSpaView::chooseStyle(int d) {
    TapSound();
    styleRow.resetAll();
    lockInput(kChoiceLock);
    styleRow.mark(d);

    Sprite* current = backHair[0];
    Sprite* next = backHair[1];
    const std::string picture = frame::formatPicture(kBackHairPattern, d, 1);  // a new style shows in colour 1
    next->setTexture(picture);
    if (current->getOpacity() != 255) current->setTexture(picture);
    if (current->getOpacity() != 0) {
        // Cross-fade from the previous style, then the pair swaps roles.
        current->runAction(FadeTo::create(kStyleFadeOut, 0));
        next->runAction(Sequence::create(FadeTo::create(kStyleFadeIn, 255), CallFunc::create([current, next] {
                                             current->stopAllActions();
                                             next->setOpacity(0);
                                             current->setOpacity(kReadyOpacity);
                                             current->setTexture(next->getTextureName());
                                         })));
    } else {
        // The first style: from the combed hair.
        hairLayers[3]->runAction(FadeTo::create(kStyleFadeOut, 0));
        current->runAction(FadeTo::create(kStyleFadeIn, 255));
    }
    Tool_Complete_Particle(current->getPosition(), false);
    praiseOnCoinToss();
    chosenHair = d;
    done.show();
}

// Choosing a colour fills the bottle; the hair changes only under the bottle.
void HairSpaView::chooseColor(int d) {
    TapSound();
    colorRow.resetAll();
    lockInput(kChoiceLock);
    colorRow.mark(d);

    chosenHairColor = d;
    backHair[1]->setTexture(frame::formatPicture(kBackHairPattern, chosenHair, d));
    Tool_Complete_Particle(kColorFeedback, false);
    colorBottle->setTexture(frame::formatPicture(kBottlePattern, d));
    lockInput(kChoiceBottleLock);
    if (colorBottle->getPositionX() != kColorBottleHome.x)
        colorBottle->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(kBottleArrive, kColorBottleHome)),
                                                CallFunc::create([this] { colorBottle->setOpacity(kReadyOpacity); })));
}

void HairSpaView::pickUpBottle() {
    TapSound();
    colorBottle->setTag(kBusyTag);
    colorBottle->stopAllActions();
    colorBottle->setScale(1);
    if (ParticleSystem* p = colorParticles[std::clamp(chosenHairColor, 1, kListItems) - 1]) p->resetSystem();
    savedToolPosition = colorBottle->getPosition();
    sidePanel->setPosition({kSidePanelX - kSidePanelAway, kSidePanelY});
    frame::playLoopedSound(kColoringSound);
    doneSign->setVisible(false);
    ProgressbarEnter();
}

// One opacity unit of the new colour per move over the hair.
void HairSpaView::color(Vec2 p) {
    const Vec2 finger{p.x, std::max(p.y, kColorMinFingerY)};
    colorBottle->setPosition(finger);
    fingerMarker->setPosition(finger + kColorFootprint);
    Sprite* next = backHair[1];
    if (!frame::touches(fingerMarker, next)) return;
    next->setOpacity(std::min(next->getOpacity() + kColorStep, 255));
    progress.add(kColorProgress);
    if (next->getOpacity() >= kColorFull) finishColoring();
}

void HairSpaView::finishColoring() {
    progress.fill();
    ProgressbarExit();
    frame::stopAllSounds();
    if (hairCompleteParticle) hairCompleteParticle->resetSystem();
    Tool_Complete_Particle(kColorFeedback, false);
    settingPanel->play_vocal();
    backHair[0]->setTexture(backHair[1]->getTextureName());
    backHair[1]->setOpacity(0);
    colorBottle->setTag(kIdleTag);
    colorBottle->setOpacity(kMarkedOpacity);
    if (ParticleSystem* p = colorParticles[std::clamp(chosenHairColor, 1, kListItems) - 1]) p->stopSystem();
    frontHair->setTexture(frame::formatPicture(kFrontHairPattern, chosenHair, chosenHairColor));
    appliedHairColor = chosenHairColor;
    lockInput(kReleaseLock);
    frame::playSound(kPutBackSound);
    // Back to where it was picked up, then off screen to the right of where
    // the colouring ended; the next colour choice brings it back.
    const Vec2 away = colorBottle->getPosition() + kBottleLeave;
    colorBottle->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(kBottleBack, savedToolPosition)),
                                            MoveTo::create(kBottleAway, away), CallFunc::create([this] {
                                                progress.reset();
                                                SidePnlEnter();
                                            }),
                                            DelayTime::create(kDoneSignReturn),
                                            CallFunc::create([this] { done.show(); })));
}

// Let go before the colour is complete: the partial colour stays, and the
// list and the done sign stay away until a colouring completes.
void HairSpaView::releaseBottle() {
    ProgressbarExit();
    colorBottle->setTag(kIdleTag);
    frame::stopAllSounds();
    if (ParticleSystem* p = colorParticles[std::clamp(chosenHairColor, 1, kListItems) - 1]) p->stopSystem();
    lockInput(kReleaseLock);
    frame::playSound(kPutBackSound);
    colorBottle->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(kBottleBack, savedToolPosition)),
                                            CallFunc::create([this] { colorBottle->runAction(bottlePulse()); })));
}

// The sign took the tap; the list is dead at once, while the panel is still
// on screen.
void HairSpaView::pressDoneSign() { setOpacityOfAll(tray.step() == 5 ? styleRow : colorRow, kMarkedOpacity); }

void HairSpaView::doneAction() {
    const int step = tray.step();
    if (hairCompleteParticle) hairCompleteParticle->resetSystem();
    settingPanel->play_vocal();
    sidePanel->runAction(
        EaseBackIn::create(MoveTo::create(kSidePanelSlide, sidePanel->getPosition() - Vec2(kSidePanelAway, 0))));
    if (step == 5) {
        tray.advance();  // the colour entry is highlighted
        return;
    }
    colorBottle->setOpacity(kDimmedOpacity);
    colorBottle->runAction(
        EaseBackIn::create(MoveTo::create(kSidePanelSlide, colorBottle->getPosition() + kBottleLeave)));
    body2->runAction(FadeTo::create(kFinishBodyOut, 0));
    body1->runAction(FadeTo::create(kFinishBodyIn, 255));
    backHair[0]->runAction(FadeTo::create(kFinishBodyOut, 0));
    frontHair->runAction(FadeTo::create(kFinishBodyIn, 255));
    // The later levels show the hair as it leaves here: the colour of the
    // last completed colouring, not a colour chosen afterwards and never
    // rubbed in.
    storeHair = chosenHair;
    storeHairColor = std::max(appliedHairColor, 1);
    background->runAction(Sequence::create(DelayTime::create(kFinishFeedbackWait), CallFunc::create([this] {
                                               Tool_Complete_Particle(kFinishFeedback, false);
                                               settingPanel->play_vocal();
                                           })));
    finishOnce(kFinishFeedbackWait + kFinishCompleteWait);
}
