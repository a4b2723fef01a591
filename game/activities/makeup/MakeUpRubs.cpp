// The two rubs that take make-up off again. A rub starts on an applied face
// picture (tag 1 while it lasts) and goes on with every move; neither waits
// for the input lock. The eye rub crosses the invisible checkpoints around
// the eyes; the category-5 rub fades the bare picture in over the item. Each ends
// by counting its category as not applied (marked), so a new choice
// from the list is needed before the level can complete.
#include <algorithm>

#include "game/activities/makeup/MakeUpView.h"
#include "game/activities/makeup/MakeUpViewTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace makeup;

namespace {
bool touches(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }
}  // namespace

void MakeUpView::pickUpRubs(Vec2 finger) {
    Sprite* eyes = makeupItems[2];
    if (!eyeRubLocked && eyes->getOpacity() == kReadyOpacity && eyes->getBoundingBox().containsPoint(finger))
        eyes->setTag(kBusyTag);
    Sprite* five = makeupItems[4];
    if (five->getOpacity() == kReadyOpacity && five->getBoundingBox().containsPoint(finger)) five->setTag(kBusyTag);
}

// One rub sound at most every 0.6 s: the marker's delay is the gate.
void MakeUpView::rubSound() {
    if (fingerMarker->getNumberOfRunningActions() > 0) return;
    fingerMarker->runAction(DelayTime::create(kRubSoundGate));
    frame::playSound("SpreadColor.mp3");
}

void MakeUpView::rubEyes(Vec2 finger) {
    fingerMarker->setPosition(finger);
    for (Sprite* point : checkPoints) {
        if (point->getOpacity() != 255 || !touches(point, fingerMarker)) continue;
        rubSound();
        point->setOpacity(kMarkedOpacity);
        // Counted per checkpoint, so a move over two at once still stops at 17.
        if (++rubCount < kEyeRubCheckPoints) continue;
        Sprite* eyes = makeupItems[2];
        eyes->setTag(0);
        eyes->setOpacity(kMarkedOpacity);  // still shows, no longer counts
        frame::stopAllSounds();
        for (Sprite* p : checkPoints) p->setOpacity(kReadyOpacity);
        Tool_Complete_Particle(eyes->getPosition(), false);
        if (settingPanel) settingPanel->play_vocal();
        rubCount = 0;
        setProgress();
        viewComplete();
        return;
    }
}

void MakeUpView::rubBareOverlay(Vec2 finger) {
    fingerMarker->setPosition(finger);
    if (!touches(fingerMarker, bareOverlay)) return;
    rubSound();
    const int faded = std::min(255, int(bareOverlay->getOpacity()) + kBareFadeStep);
    bareOverlay->setOpacity(uint8_t(faded));
    if (faded < kBareFadeDone) return;
    bareOverlay->setOpacity(0);
    Sprite* five = makeupItems[4];
    five->setTexture(bareOverlay->getTextureName());
    five->setTag(0);
    five->setOpacity(kMarkedOpacity);
    Tool_Complete_Particle(five->getPosition(), false);
    if (settingPanel) settingPanel->play_vocal();
    setProgress();
    viewComplete();
}

// Whatever was rubbed keeps its count and its fade for the next touch.
void MakeUpView::endRubs() {
    makeupItems[2]->setTag(0);
    makeupItems[4]->setTag(0);
}
