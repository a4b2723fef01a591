// The two tools of the necklace: the towel wipes the dirt, the welding
// torch's flame welds the crack. Both are dragged from their main thumbs,
// hang on the finger (their y clamped while dragged), and glide back to
// their buttons when let go or when their step is done.
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/necklace/NeckleshDesign.h"
#include "game/activities/necklace/NeckleshDesignTables.h"
#include "game/core/NodeStates.h"
#include "game/frame/Animations.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace necklace;

namespace {

// The particle systems may be null, so the effects go through these two helpers and the game plays
// on without them.
void stop(ParticleSystem* p) {
    if (p) p->stopSystem();
}
void restart(ParticleSystem* p) {
    if (p) p->resetSystem();
}
}  // namespace

// Puts the towel in the hand: the busy tag is what marks it as held, and the button's icon hides
// so that the towel is not seen twice.
void NeckleshDesign::pickUpTowel(Vec2 p) {
    frame::playSound(kPickUpSound);
    indicator->setPosition(dirtPosition);
    indicator->setVisible(true);
    fingerMarker->setScale(towelDrag.geometry().footprintScale);
    towelIcon->setVisible(false);
    towelTool->stopAllActionsByTag(frame::kReturnActionTag);  // a return still under way would park it
    towelTool->setTag(kBusyTag);
    towelDrag.placeAtPickUp(towelTool, p);
}

void NeckleshDesign::pickUpWelder(Vec2 p) {
    frame::playSound(kPickUpSound);
    indicator->setPosition(crackPosition + kIndicatorOnCrack);
    indicator->setVisible(true);
    // Both tools share one footprint sprite, so each pick-up has to set its own scale again.
    fingerMarker->setScale(welderDrag.geometry().footprintScale);
    weldingIcon->setVisible(false);
    welder->stopAllActionsByTag(frame::kReturnActionTag);
    welder->setTag(kBusyTag);
    welderDrag.placeAtPickUp(welder, p);
}

// Runs for each move with the towel in hand. The towel and its footprint move first, since the
// touch test below works on the footprint's new place.
void NeckleshDesign::wipe(Vec2 p) {
    towelDrag.follow(towelTool, p);
    towelDrag.placeFootprint(fingerMarker, p);
    if (!frame::touches(fingerMarker, dirt)) return;
    frame::soundGate(fingerMarker, kTowelSound, kTowelSoundGate);
    indicator->setVisible(false);
    // From 255, 122 touching moves leave 11, still above the limit of 10; the 123rd gives 9, and
    // the dirt is cleared.
    dirt->setOpacity(dirt->getOpacity() - kDirtStep);
    if (dirt->getOpacity() > kGoneAt) return;

    dirt->setOpacity(0);
    // The rubbing sound is silenced before the completion effects and the voice start; in the
    // other order this call would cut them off too.
    frame::stopAllSounds();
    Tool_Complete_Particle(dirtPosition, false);
    settingPanel->play_vocal();
    finishToolStep(kTowelCategory, towelTool, towelIcon);
}

// Works like wipe(), but with effects that last between moves: they start when the flame reaches
// the crack and stop when it leaves or the work is done.
void NeckleshDesign::weld(Vec2 p) {
    welderDrag.follow(welder, p);
    welderDrag.placeFootprint(fingerMarker, p);
    if (!frame::touches(fingerMarker, crack)) {
        // The flame left the crack: sound and sparks stop at once.
        if (fingerMarker->getTag() == kBusyTag) {
            frame::stopAllSounds();
            stopWeldEffects();
        }
        return;
    }
    frame::soundGate(fingerMarker, kWeldSound, kWeldSoundGate);
    // The footprint's opacity is the flag for running effects. Only the first move onto the crack
    // passes here; without the test every move would restart the particles.
    if (fingerMarker->getOpacity() == kReadyOpacity) {
        if (stoneSparks) {
            stoneSparks->setPosition(bigStonePosition);
            stoneSparks->resetSystem();
        }
        fingerMarker->setTag(kBusyTag);
        fingerMarker->setOpacity(kMarkedOpacity);
        restart(weldSparks);
        restart(weldSmoke);
    }
    indicator->setVisible(false);
    // One step per touching move: after 245 moves the crack is at 10, which already counts as
    // gone.
    crack->setOpacity(crack->getOpacity() - kCrackStep);
    if (crack->getOpacity() > kGoneAt) return;

    crack->setOpacity(0);
    frame::stopAllSounds();
    Tool_Complete_Particle(crackPosition, false);
    settingPanel->play_vocal();
    // The crack is gone: the flame goes out with it rather than burning on
    // the torch on its way home.
    stopWeldEffects();
    finishToolStep(kWeldCategory, welder, weldingIcon);
}

// Tag and opacity are reset together, because the invariants require them to agree. It may be
// called when nothing is running, as releaseWelder() does whether or not the flame was on the
// crack.
void NeckleshDesign::stopWeldEffects() {
    fingerMarker->setOpacity(kReadyOpacity);
    fingerMarker->setTag(kIdleTag);
    stop(weldSparks);
    stop(weldSmoke);
    stop(stoneSparks);
}

// Both tools end here, and only once their target is at opacity 0. The tool is marked idle before
// it glides home, so it no longer counts as held, and its icon, now grey, reappears when the glide
// ends.
void NeckleshDesign::finishToolStep(int category, Sprite* tool, Sprite* icon) {
    // Running actions are stopped first, since a tint pulse still going would work against the
    // final tint.
    icon->stopAllActions();
    icon->runAction(TintTo::create(kDoneTint, kDoneTintGrey, kDoneTintGrey, kDoneTintGrey));
    icon->setOpacity(kDimmedOpacity);
    Sprite* thumb = mainThumbs[category];
    thumb->stopAllActions();
    thumb->runAction(TintTo::create(kDoneTint, 255, 255, 255));
    thumb->setOpacity(kDimmedOpacity);
    tool->setTag(kIdleTag);
    frame::returnTool(tool, thumb, kToolBack, [icon] { icon->setVisible(true); });
    // The torch's icon is a sprite of its own on the second button, so it has to be lit along with
    // that button; the big stone's button needs no such step.
    if (category == kTowelCategory) {
        weldingIcon->setOpacity(kReadyOpacity);
        weldingIcon->runAction(frame::selectionTintPulse());
    }
    currentCategory += 1;
    Sprite* next = mainThumbs[currentCategory];
    next->setOpacity(kReadyOpacity);
    next->runAction(frame::selectionTintPulse());
}

void NeckleshDesign::releaseTowel() {
    indicator->setVisible(false);
    towelTool->setTag(kIdleTag);
    // The lock of 0.6 seconds outlasts the 0.5 second glide, so the towel is back on its button
    // before input returns.
    lockInput(kToolReleaseLock);
    frame::playSound(kToolBackSound);
    frame::returnTool(towelTool, mainThumbs[kTowelCategory], kToolBack, [this] { towelIcon->setVisible(true); });
}

void NeckleshDesign::releaseWelder() {
    indicator->setVisible(false);
    welder->setTag(kIdleTag);
    lockInput(kToolReleaseLock);
    // Silences the welding before the return sound starts; swapped, the return sound would be
    // lost.
    frame::stopAllSounds();
    frame::playSound(kToolBackSound);
    stopWeldEffects();
    frame::returnTool(welder, mainThumbs[kWeldCategory], kToolBack, [this] { weldingIcon->setVisible(true); });
}
