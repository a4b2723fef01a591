// The make-up's taps and what they lead to: choosing a category, choosing
// or taking off an item, the magic star's flight, applying the item to the
// face (at once or through a wipe), the progress bar and the completion.
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/makeup/MakeUpView.h"
#include "game/activities/makeup/MakeUpViewTables.h"
#include "game/core/GameRandom.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"
#include "game/frame/ProgressBar.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace makeup;

// --- touches --------------------------------------------------------------------

void MakeUpView::onTouchesBegan(Touch* touch, Event*) { pickUpRubs(contentLayer->convertTouchToNodeSpace(touch)); }

void MakeUpView::onTouchesMoved(Touch* touch, Event*) {
    const Vec2 finger = contentLayer->convertTouchToNodeSpace(touch);
    if (isBusy(makeupItems[2])) rubEyes(finger);
    if (isBusy(makeupItems[4])) rubBareOverlay(finger);
}

// A tap chooses a category, or else an item, each only while the input is
// free; a category choice locks it, so one tap never does both.
void MakeUpView::onTouchesEnded(Touch* touch, Event*) {
    if (isTap(touch)) {
        if (!isInputLocked()) chooseCategoryAt(touch);
        if (!isInputLocked()) chooseItemAt(touch);
    }
    endRubs();
}

// --- choosing -------------------------------------------------------------------

void MakeUpView::chooseCategoryAt(Touch* touch) {
    const int k = categoryBar.thumbAt(touch);
    if (!validCategory(k)) return;
    selectCategory(k);  // the look, a 2 s lock, currentCategory = k, SubPanelcome()
    eyeRubLocked = k != 3;
}

void MakeUpView::chooseItemAt(Touch* touch) {
    const int item = itemRow.itemAt(touch);
    const int k = currentCategory;
    if (item == 0 || !validCategory(k)) return;
    TapSound();
    itemRow.resetAll();
    if (item == chosenItems[size_t(k - 1)]) {
        takeOff(k);
        return;
    }
    lockInput(kItemLock);
    chosenItems[size_t(k - 1)] = item;
    itemRow.mark(item);
    MaintainMKToDP[size_t(k)] = item;
    sendStar(k, item, touch);
}

// The face shows the bare picture again (or nothing, or keeps its
// picture); what counts as applied, the progress and what the dress-up
// reads stay as they are.
void MakeUpView::takeOff(int k) {
    chosenItems[size_t(k - 1)] = 0;
    Sprite* face = makeupItems[size_t(k - 1)];
    if (category(k).hasBarePicture)
        face->setTexture(frame::formatPicture(kFacePicturePattern, k, 0));
    else if (k == 4)
        face->setVisible(false);
}

void MakeUpView::sendStar(int k, int item, Touch* touch) {
    const Vec2 inList = subThumbScroll->convertTouchToNodeSpace(touch);
    frame::playSound("MagicSFX_" + std::to_string(uniformInt(1, 3)) + ".mp3");
    auto arrived = [this, k, item] { apply(k, item); };
    if (!magicStarParticle) {
        runAction(Sequence::create(DelayTime::create(kStarFlight), CallFunc::create(arrived)));
        return;
    }
    magicStarParticle->setPosition({sidePanel->getPositionX(), inList.y + kStarYOffset});
    magicStarParticle->resetSystem();
    frame::flyTo(magicStarParticle, makeupItems[size_t(k - 1)]->getPosition(), kStarFlight, arrived);
}

// --- applying ---------------------------------------------------------------------

void MakeUpView::apply(int k, int item) {
    if (magicStarParticle) magicStarParticle->stopSystem();
    Sprite* face = makeupItems[size_t(k - 1)];
    face->setTexture(frame::formatPicture(kFacePicturePattern, k, item));
    face->setVisible(true);
    face->setOpacity(kReadyOpacity);
    if (category(k).shownBy == ShownBy::Direct) {
        if (k == 1) {
            if (hairCompleteParticle) hairCompleteParticle->resetSystem();
            frame::playSound("particle 1.mp3");
            Tool_Complete_Particle(kCategory1Feedback, false);
        } else {
            Tool_Complete_Particle(face->getPosition(), false);
        }
        praiseOnCoinToss();
        setProgress();
    } else {
        startWipe(k, item);
    }
    // For a wipe this runs as it starts: the last category applied by a
    // wipe completes the level before the wipe has finished.
    viewComplete();
}

// The face picture hides while a copy grows over it; then the picture shows.
void MakeUpView::startWipe(int k, int item) {
    Sprite* face = makeupItems[size_t(k - 1)];
    face->setVisible(false);
    const std::string picture = frame::formatPicture(kFacePicturePattern, k, item);
    const Wipe& how = category(k).shownBy == ShownBy::CornerWipe ? kCornerWipe : kLeftToRightWipe;
    ProgressTimer* wipe = ProgressTimer::create(Sprite::create(picture));
    if (!wipe) return;
    wipe->setName("wipe");
    wipe->setType(ProgressTimer::Type::Bar);
    wipe->setMidpoint(how.midpoint);
    wipe->setBarChangeRate(how.changeRate);
    wipe->setPercentage(0);
    wipe->setPosition(face->getPosition());
    contentLayer->addChild(wipe, kWipeZ);
    wipe->runAction(Sequence::create(ProgressFromTo::create(kWipe, 0, 100), CallFunc::create([this, face, picture] {
                                         face->setTexture(picture);
                                         face->setVisible(true);
                                         stepFeedbackWithCoinPraise(face->getPosition());
                                         setProgress();
                                     }),
                                     RemoveSelf::create()));
}

// --- progress and completion -----------------------------------------------------

void MakeUpView::setProgress() {
    const int k = currentCategory;
    if (!validCategory(k) || progressCounted[size_t(k - 1)]) return;
    progressCounted[size_t(k - 1)] = true;
    frame::playSound("progress_bar.mp3");
    ProgressTimer* bar = progress.bar();
    if (!bar) return;
    const float from = bar->getPercentage();
    bar->runAction(Sequence::create(
        ProgressFromTo::create(kBarFill, from, frame::addPercent(from, kProgressStep)), CallFunc::create([this] {
            if (progress.percent() < kBarLeavesAt) return;
            frame::playSound("NewExtrySFX.mp3");
            progress.frame()->runAction(Sequence::create(
                EaseBackIn::create(MoveBy::create(kBarLeave, {0, kProgressFrameRise})), Hide::create()));
        })));
}

void MakeUpView::viewComplete() {
    if (finished) return;
    for (int k = 1; k <= kCategories; ++k)
        if (!isApplied(k)) return;
    finishOnce(0);
}
