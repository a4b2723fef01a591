/*
 * Runs a necklace scene in two phases, with popupMode deciding which one receives the touches.
 * While the flag is set, a pop-up takes the player's choice of chain shape into chainType. Once
 * the pop-up has left, SetDiamond lays out the chain, stones, crack and dirt from that shape's
 * table row, and touches go to the towel, the welder or the item categories. Opacity doubles as
 * state: a thumb reacts to a tap while it is at kReadyOpacity. The scene must be built before
 * ViewStart, which animates nodes created there, and chainType must be settled before SetDiamond
 * reads it.
 */
#include "game/activities/necklace/NeckleshDesign.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/necklace/NeckleshDesignTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace necklace;

namespace {

// Describes a tool whose picture and pick-up point coincide with the finger, so the footprint is
// the one part that may lie elsewhere. Fields not set here keep the defaults of ToolGeometry.
frame::ToolGeometry toolGeometry(float minY, Vec2 footprint, float footprintScale) {
    frame::ToolGeometry g;
    g.minFingerY = minY;
    g.toolOffset = g.pickUpOffset = {0, 0};  // the tool sits on the finger
    g.footprintOffset = footprint;
    g.footprintScale = footprintScale;
    return g;
}

// The shape matters for chains alone, because a chain's picture is chosen by shape and item
// together. Categories without a case of their own fall back to the start pictures.
std::string subThumbPicture(int category, int item, int shape) {
    switch (category) {
        case kBigStoneCategory: return frame::formatPicture(kBigStoneSubThumbs, item);
        case kSmallStoneCategory: return frame::formatPicture(kSmallStoneSubThumbs, item);
        case kChainCategory: return frame::formatPicture(kChainSubThumbs, shape, item);
        default: return frame::formatPicture(kStartSubThumbPattern, item);
    }
}

// "Pops in as number k": waits 0.1 k s, plays its sound, springs to full
// size; then `after` runs.
FiniteTimeAction* popInAsNumber(int k, std::function<void()> after = {}) {
    // The spring goes to scale 1, so a node has to be flat beforehand for the pop to show. Calling
    // an empty std::function throws, hence the do-nothing lambda when no follow-up is given.
    return Sequence::create(DelayTime::create(kPopStep * static_cast<float>(k)),
                            CallFunc::create([] { frame::playSound(kPopInSound); }),
                            EaseElasticOut::create(ScaleTo::create(kPop, 1), kElasticPeriod),
                            CallFunc::create(after ? std::move(after) : [] {}));
}

// Pressed: down to 0.8 with back-in easing, back with elastic-out.
FiniteTimeAction* pressSpring() {
    return Sequence::create(EaseBackIn::create(ScaleTo::create(kPressDown, kPressScale)),
                            EaseElasticOut::create(ScaleTo::create(kPressUp, 1), kElasticPeriod));
}

}  // namespace

// The towel works right under the finger with a scaled footprint, whereas the welder works at its
// flame, kFlameFromFinger away, at the footprint's own size.
NeckleshDesign::NeckleshDesign()
    : Activity("NeckleshDesign", ActivityOptions{kBackground, kSceneLock, kViewStartDelay, /*bottomStripOnTop=*/true}),
      towelDrag(toolGeometry(kTowelMinY, {0, 0}, kTowelFootprintScale)),
      welderDrag(toolGeometry(kWelderMinY, kFlameFromFinger, 1)) {}

// The inverse of the welder's footprint offset: the flame is at finger + kFlameFromFinger, so
// subtracting the offset gives the finger position that puts the flame on the target. Both must
// use the same constant.
Vec2 NeckleshDesign::fingerForFlame(Vec2 target) { return target - kFlameFromFinger; }

// --- building -------------------------------------------------------------------

void NeckleshDesign::buildScene() {
    buildStand();
    frame::ItemPanelSetup setup;
    setup.panelPicture = kBottomPanel;
    // The flower decoration's row: it waits at (320, -928) whatever the device.
    frame::layOutBottomRow(setup, {kPanelY, kPanelStart, kMainThumbX, kMainThumbStepX, kMainThumbY});
    setup.categoryCount = kCategories;
    // The towel and weld categories have no case here and share the stand picture; the icons added
    // to their thumbs further down tell them apart.
    setup.mainThumbPicture = [](int k) {
        switch (k) {
            case kBigStoneCategory: return std::string(kBigStoneThumb);
            case kSmallStoneCategory: return std::string(kSmallStoneThumb);
            case kChainCategory: return std::string(kChainThumb);
            default: return std::string(kStandThumb);
        }
    };
    setup.itemCount = kItemsPerCategory;
    // Captures this rather than the current value, so chainType is read each time a picture is
    // asked for. Chain thumbs requested after the pop-up therefore match the shape chosen in it.
    setup.subThumbPicture = [this](int category, int item) { return subThumbPicture(category, item, chainType); };
    // Has to come before the two icons, which are attached to entries of mainThumbs.
    buildItemPanel(setup);  // the flower decoration's row and timings

    towelIcon = frame::addSprite(*this, kTowelIcon, kTowelIconAt, 0, "towelIcon", mainThumbs[kTowelCategory]);
    towelIcon->setOpacity(kMarkedOpacity);
    towelIcon->runAction(frame::selectionTintPulse());
    weldingIcon = frame::addSprite(*this, kWeldingIcon, kWeldingIconAt, 0, "weldingIcon", mainThumbs[kWeldCategory]);
    weldingIcon->setOpacity(kDimmedOpacity);

    buildTools();
    indicator = frame::addSprite(*this, kIndicator, frame::kParkingPosition, kIndicatorZ, "indicator");
    indicator->runAction(RepeatForever::create(RotateBy::create(kIndicatorTurn, 360)));
    buildParticles();
    fingerMarker = frame::addSprite(*this, kDummy, kFingerMarkerStart, kFingerMarkerZ, "fingerMarker");
    fingerMarker->setTag(0);  // the welding effects are idle
    buildPopup();
}

// These sprites share z 0, so the order of adding decides what covers what: stones lie over the
// chain, and crack and dirt over both. The chain and everything after it start hidden, with
// provisional pictures or places, until SetDiamond shows them.
void NeckleshDesign::buildStand() {
    frame::addSprite(*this, kStandShadow, kStandShadowAt, 0, "standShadow");
    frame::addSprite(*this, kStand, kStandAt, 0, "stand");
    chain = frame::addSprite(*this, frame::formatPicture(kChainPattern, kStartShape, 1), kChainAt, 0, "chain");
    chain->setVisible(false);
    bigStone = frame::addSprite(*this, frame::formatPicture(kBigStonePattern, 0), {}, 0, "bigStone");
    bigStone->setVisible(false);
    smallStones.clear();
    // Makes as many stones as the largest shape may need, since the shape is not known yet. A
    // shape's smallStones must not exceed kMaxSmallStones, or SetDiamond would index past the
    // list.
    for (int k = 1; k <= kMaxSmallStones; ++k) {
        Sprite* stone = frame::addSprite(*this, frame::formatPicture(kSmallStonePattern, 0), {}, 0,
                                         frame::nodeName("smallStone", k));
        stone->setVisible(false);
        smallStones.push_back(stone);
    }
    crack = frame::addSprite(*this, kCrack, {}, 0, "crack");
    crack->setVisible(false);
    dirt = frame::addSprite(*this, kDirt, {}, 0, "dirt");
    dirt->setVisible(false);
}

void NeckleshDesign::buildTools() {
    towelTool = frame::addSprite(*this, kTowelTool, frame::kParkingPosition, kToolZ, "towelTool");
    towelTool->setTag(kIdleTag);
    welder = frame::addSprite(*this, kWelderTool, frame::kParkingPosition, kToolZ, "welder");
    welder->setTag(kIdleTag);
    const float scale = frame::commonParticleScale();
    // Both emitters are carried by the welder, so they follow it without being moved themselves.
    // Either can be null, which is why each is tested before use.
    weldSparks = frame::carryParticle(welder, kWeldSparksFile, kWeldParticlesAt, -1);
    weldSmoke = frame::carryParticle(welder, kWeldSmokeFile, kWeldParticlesAt, -1);
    if (weldSparks) {
        weldSparks->setName("weldSparks");
        weldSparks->setScale(scale * kWeldSparksScale);
        // Keeps the emitter quiet while the welder is parked.
        weldSparks->stopSystem();
    }
    if (weldSmoke) {
        weldSmoke->setName("weldSmoke");
        weldSmoke->setScale(scale);
        weldSmoke->stopSystem();
    }
}

void NeckleshDesign::buildParticles() {
    hairCompleteParticle = addParticle(kHairCompleteFile, kHairCompleteAt);
    if (hairCompleteParticle) hairCompleteParticle->setName("hairCompleteParticle");
    stoneParticles.clear();
    for (int k = 1; k <= kMaxSmallStones; ++k) {
        ParticleSystem* p = addParticle(kStoneParticleFile, frame::kParkingPosition);
        if (p) p->setName(frame::nodeName("stoneParticle", k));
        // A null is stored too, so that entry k still belongs to small stone k. Code that uses the
        // list has to test the entry first, as SetDiamond does.
        stoneParticles.push_back(p);
    }
    stoneSparks = addParticle(kStoneSparksFile, kStoneSparksAt);
    if (stoneSparks) stoneSparks->setName("stoneSparks");
}

void NeckleshDesign::buildPopup() {
    // The pop-up is a child of the scene itself, not of the content layer, so it needs that
    // layer's origin set by hand, and ViewStart opens it to frame::layerScale() instead of 1.
    popupLayer = Layer::create();
    popupLayer->setName("popupLayer");
    popupLayer->setPosition(frame::contentLayerOrigin());
    popupLayer->setScale(0);
    addChild(popupLayer, 0);  // after the content layer: above it, below the overlay panel
    popupBackdrop = frame::addSprite(*this, kPopupBackdrop, kPopupCentre, 0, "popupBackdrop", popupLayer);
    popupBackdrop->setOpacity(0);
    frame::addSprite(*this, kPopupFrame, kPopupCentre, 0, "popupFrame", popupLayer)->setScale(kPopupFrameScale);
    chainTypeThumbs.clear();
    for (int j = 1; j <= kShapes; ++j) {
        Sprite* thumb = frame::addSprite(*this, frame::formatPicture(kShapeThumbPattern, j),
                                         kShapeThumbsAt[static_cast<size_t>(j - 1)], 0,
                                         frame::nodeName("chainTypeThumb", j), popupLayer);
        // Not ready yet: popupTouch ignores a thumb until its pop-in in ViewStart has finished and
        // raised the opacity.
        thumb->setOpacity(kMarkedOpacity);
        thumb->setScale(0);
        chainTypeThumbs.push_back(thumb);
    }
    chainTick = frame::addSprite(*this, kChainTick, kTickAt, 0, "chainTick", popupLayer);
    chainTick->setVisible(false);
    popupDoneButton = frame::addSprite(*this, kPopupDone, kPopupDoneAt, 0, "popupDoneButton", popupLayer);
    popupDoneButton->setVisible(false);
    // The pulse already runs while the button is hidden, and it drives the scale, so closePopup
    // has to stop it before the press animation.
    popupDoneButton->runAction(frame::pulseForever(
        {kDonePulseLow, kDonePulseDown, kDonePulseUp, 0, frame::Ease::BackIn, frame::Ease::BackOut}));
}

// --- the entrance and the pop-up --------------------------------------------------

void NeckleshDesign::ViewStart() {
    lockInput(kEntranceLock);
    popupMode = true;
    frame::playSound(kEntrySound);
    popupLayer->runAction(
        Sequence::create(EaseElasticOut::create(ScaleTo::create(kPopupOpen, frame::layerScale()), kElasticPeriod),
                         CallFunc::create([this] {
                             popupBackdrop->runAction(FadeTo::create(kBackdropFade, 255));
                             // Started from the callback so that the thumbs spring up inside a
                             // layer that is already at full size. Thumbs become tappable one by
                             // one, since each turns ready at the end of its own spring.
                             for (int j = 1; j <= kShapes; ++j) {
                                 Sprite* thumb = chainTypeThumbs[j];
                                 thumb->runAction(popInAsNumber(j, [thumb] { thumb->setOpacity(kReadyOpacity); }));
                             }
                         })));
    // The panel comes in; its buttons stay flat until the pop-up has left.
    bottomPanel->runAction(
        Sequence::create(DelayTime::create(kPanelWait), CallFunc::create([] { frame::playSound(kEntrySound); }),
                         EaseBackOut::create(MoveTo::create(kPanelTravel, {320, frame::fromBottom(kPanelY)})),
                         DelayTime::create(kPanelWait)));
}

// Expects p in popupLayer's space. The chosen thumb is at kMarkedOpacity, so tapping it again does
// nothing, and the loop stops at the first hit so that one touch picks at most one shape.
void NeckleshDesign::popupTouch(Vec2 p) {
    for (int j = 1; j <= kShapes; ++j) {
        Sprite* thumb = chainTypeThumbs[j];
        if (thumb->getOpacity() != kReadyOpacity || !thumb->getBoundingBox().containsPoint(p)) continue;
        chooseShape(j);
        break;
    }
    // The opacity test keeps a second tap from closing the pop-up twice, because closePopup marks
    // the button at once while the button itself stays visible.
    if (popupDoneButton->isVisible() && popupDoneButton->getOpacity() == kReadyOpacity &&
        popupDoneButton->getBoundingBox().containsPoint(p))
        closePopup();
}

void NeckleshDesign::chooseShape(int j) {
    TapSound();
    // Makes the earlier choice selectable again before the new one is marked. Going from shape 1
    // to shape 2, thumb 1 returns to ready, thumb 2 becomes marked and chainType ends as 2. The
    // choice can change this way until Done is tapped.
    for (Sprite* thumb : chainTypeThumbs) thumb->setOpacity(kReadyOpacity);
    chainTick->setVisible(false);
    Sprite* thumb = chainTypeThumbs[j];
    thumb->setOpacity(kMarkedOpacity);
    chainTick->setPosition(thumb->getPosition() + kTickFromThumb);
    chainType = j;
    lockInput(kShapeLock);
    thumb->runAction(Sequence::create(pressSpring(), CallFunc::create([this] {
                                          chainTick->setVisible(true);
                                          popupDoneButton->setVisible(true);
                                      })));
}

void NeckleshDesign::closePopup() {
    TapSound();
    for (Sprite* thumb : chainTypeThumbs) thumb->setOpacity(kClosedShapeOpacity);
    popupDoneButton->setOpacity(kMarkedOpacity);
    // The endless pulse and the press both animate the scale, so the pulse must end first and the
    // size return to 1. Stopping actions after the press has started would cancel the press and,
    // with it, the whole closing chain.
    popupDoneButton->stopAllActions();
    popupDoneButton->setScale(1);
    lockInput(kPopupDoneLock);
    popupDoneButton->runAction(
        Sequence::create(pressSpring(), CallFunc::create([this] {
                             // The steps run on different nodes, so each is started from the
                             // callback of the one before: button press, backdrop fade, layer
                             // leaving, popupLeft. popupMode stays set throughout, which keeps
                             // touches away from the scene until the layer is gone.
                             popupBackdrop->runAction(Sequence::create(
                                 FadeTo::create(kBackdropFade, 0), CallFunc::create([this] {
                                     frame::playSound(kPopupCloseSound);
                                     popupLayer->runAction(Sequence::create(
                                         EaseBackIn::create(MoveTo::create(
                                             kPopupLeave, frame::contentLayerOrigin() + Vec2{0, kPopupLeaveRise})),
                                         CallFunc::create([this] { popupLeft(); })));
                                 })));
                         })));
}

void NeckleshDesign::popupLeft() {
    popupMode = false;
    SetDiamond();
    for (int k = 1; k <= mainThumbs.count(); ++k) mainThumbs[k]->runAction(popInAsNumber(k));
}

// Copies the chosen shape's row into the members and places the parts by it. With 3 small stones,
// for example, stones 1 to 3 take positions 0 to 2, while the rest stay hidden as buildStand left
// them. Nothing here hides a stone, so the method relies on that starting state.
void NeckleshDesign::SetDiamond() {
    const ChainShape& shape = chainShape(chainType);
    smallStoneCount = shape.smallStones;
    bigStonePosition = shape.bigStone;
    dirtPosition = shape.dirt;
    crackPosition = shape.crack;
    smallStonePositions = shape.smallStonesAt;
    for (int k = 1; k <= smallStoneCount; ++k)
        if (stoneParticles[k]) stoneParticles[k]->setPosition(smallStonePositions[static_cast<size_t>(k - 1)]);

    chain->setTexture(frame::formatPicture(kChainPattern, chainType, 1));
    chain->setVisible(true);
    bigStone->setVisible(true);
    bigStone->setPosition(bigStonePosition);
    for (int k = 1; k <= smallStoneCount; ++k) {
        smallStones[k]->setPosition(smallStonePositions[static_cast<size_t>(k - 1)]);
        smallStones[k]->setVisible(true);
    }
    crack->setVisible(true);
    crack->setPosition(crackPosition);
    dirt->setVisible(true);
    dirt->setPosition(dirtPosition);

    Tool_Complete_Particle(chain->getPosition(), false);
    settingPanel->play_vocal();
    // Opens the current category for play: onTouchesBegan ignores a towel or weld thumb that is
    // not at kReadyOpacity.
    mainThumbs[currentCategory]->setOpacity(kReadyOpacity);
}

// --- touches -------------------------------------------------------------------------

void NeckleshDesign::onTouchesBegan(Touch* touch, Event*) {
    if (popupMode) {
        popupTouch(popupLayer->convertTouchToNodeSpace(touch));
        return;
    }
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    auto reacts = [&](int k) {
        return mainThumbs[k]->getOpacity() == kReadyOpacity && mainThumbs[k]->getBoundingBox().containsPoint(p);
    };
    if (reacts(kTowelCategory)) {
        pickUpTowel(p);
    } else if (reacts(kWeldCategory)) {
        pickUpWelder(p);
    } else if (const int k = mainThumbAt(p, kBigStoneCategory, kChainCategory)) {
        selectCategory(k);
    }
}

// Moves matter only with a tool in hand, and the towel is asked first, so a single move never
// drives both tools.
void NeckleshDesign::onTouchesMoved(Touch* touch, Event*) {
    if (popupMode) return;
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    if (frame::ToolDrag::inHand(towelTool))
        wipe(p);
    else if (frame::ToolDrag::inHand(welder))
        weld(p);
}

// The early return also skips the base class, so no sub-thumb can be chosen while the pop-up is
// up. The releases follow whatever the base class did with the touch, and do nothing when no tool
// is held.
void NeckleshDesign::onTouchesEnded(Touch* touch, Event* event) {
    if (popupMode) return;
    ActivityLayer::onTouchesEnded(touch, event);  // a tap on a sub-thumb chooses it
    if (frame::ToolDrag::inHand(towelTool)) releaseTowel();
    if (frame::ToolDrag::inHand(welder)) releaseWelder();
}
