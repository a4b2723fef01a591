#include "game/activities/boydressup/BoyDressUp.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/boydressup/BoyDressUpTables.h"
#include "game/activities/dressed/DressingPanel.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"

using namespace engine;

namespace {

frame::ItemPanelSetup sidePanelSetup() {
    dressed::DressingPanel panel;
    panel.panelPosition = {frame::fromLeft(boydressup::kSidePanelX), dressed::kSidePanelY};
    panel.mainThumbX = frame::fromLeft(boydressup::kMainThumbX);
    panel.mainThumbAnchor = {0, 0.5f};  // they unfold from their left edge
    panel.mainThumbs = boydressup::kCategories;
    panel.categories = boydressup::kCategories;
    panel.panelPicture = boydressup::kSidePanel;
    panel.mainThumbPattern = boydressup::kMainThumbPattern;
    panel.selectedPattern = boydressup::kMainThumbSelectedPattern;
    panel.subThumbPattern = boydressup::kSubThumbPattern;
    return dressed::dressingPanelSetup(panel);
}

// Categories whose arrival also bursts the hair sparkle.
bool arrivesWithHairSparkle(int k) { return k == 2 || k == 3 || k == 4; }
// Categories that are hidden until chosen (their default picture is not worn).
bool hiddenByDefault(int k) { return k == 4 || k == 6; }
constexpr int kUnrolls = 6;  // the category that unrolls downwards from its top edge

}  // namespace

BoyDressUp::BoyDressUp() : Activity("BoyDressUp", {boydressup::kBackground, boydressup::kStartLock, 1.0f, true}) {}

// Null when the outfit has no sprite for the category, as when the boy's own picture did not load
// and he was not dressed.
Sprite* BoyDressUp::boyItem(int category) const {
    return outfit.items.contains(category) ? outfit.items[category] : nullptr;
}

void BoyDressUp::buildScene() {
    using namespace boydressup;
    boy = Sprite::create(kBoy);
    if (boy) {
        boy->setName("boy");
        boy->setAnchorPoint(kBoyAnchor);
        boy->setPosition(frame::layerPoint(kBoyStart.x, kBoyStart.y));
        // One second out and one back to scale 1, so the loop repeats without a jump. It changes
        // only the scale and can run alongside the entrance, which changes the position.
        boy->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kBreathHalf, kBreathIn.x, kBreathIn.y),
                                                              ScaleTo::create(kBreathHalf, 1, 1))));
        contentLayer->addChild(boy, kBoyZ);
        outfit = dressed::dressBoy(boy, dressed::BoyOutfit::Defaults);
    }
    buildItemPanel(sidePanelSetup());
    hairCompleteParticle = addParticle(kHairCompleteParticle, frame::kParkingPosition, kParticleZ);
    if (hairCompleteParticle) hairCompleteParticle->setName("hairCompleteParticle");
}

void BoyDressUp::ViewStart() {
    // MoveBy is relative: a second call would carry him another 1000 to the left.
    if (boy) boy->runAction(EaseBackOut::create(MoveBy::create(boydressup::kEntrance, boydressup::kBoyEntrance)));
    itemPanelEntrance();
}

void BoyDressUp::onTouchesEnded(Touch* touch, Event* event) {
    // The copy of a chosen item starts beside the panel, a little above
    // the finger (the point in the list's own space, raised).
    if (subThumbScroll) flyFromY = subThumbScroll->convertTouchToNodeSpace(touch).y + boydressup::kFlyRise;
    ActivityLayer::onTouchesEnded(touch, event);
}

void BoyDressUp::onItemChosen(int category, int item) {
    using namespace boydressup;
    Sprite* worn = boyItem(category);
    if (!worn) return;
    if (!hiddenByDefault(category)) worn->setVisible(true);  // still with its previous picture
    BoyDressupStore[static_cast<size_t>(category)] = item;

    frame::FlyCopy how;
    how.seconds = kFlySeconds;
    how.startScale = kFlyStartScale;
    how.endScale = 1;
    how.z = kFlyZ;
    const Vec2 from{bottomPanel ? bottomPanel->getPositionX() : 0, flyFromY};
    frame::flyCopy(contentLayer, frame::formatPicture(kUseItemPattern, category, item), from,
                   kLandingPoints[static_cast<size_t>(category - 1)], how,
                   [this, category, item] { arrive(category, item); });

    praiseOnCoinToss();
    if (categoryProgress.allUsed()) finishOnce(0);  // before the copy lands
}

void BoyDressUp::arrive(int category, int item) {
    const Vec2 landing = boydressup::kLandingPoints[static_cast<size_t>(category - 1)];
    if (arrivesWithHairSparkle(category) && hairCompleteParticle) {
        hairCompleteParticle->setPosition(landing);
        hairCompleteParticle->resetSystem();
    }
    Tool_Complete_Particle(landing, false);
    Sprite* worn = boyItem(category);
    if (!worn) return;
    worn->stopAllActions();
    worn->setOpacity(kReadyOpacity);
    worn->setTexture(frame::formatPicture(boydressup::kUseItemPattern, category, item));
    worn->setVisible(true);
    if (category == kUnrolls) {
        worn->setScaleY(0);
        worn->runAction(EaseBackOut::create(ScaleTo::create(boydressup::kUnroll, 1, 1)));
    }
}

// The boy goes back to his default for the category, and so does the photo
// shoot's boy: an empty store entry dresses him in that default.
void BoyDressUp::onItemTakenOff(int category, int) {
    dressed::wearBoyDefault(boyItem(category), category);
    BoyDressupStore[static_cast<size_t>(category)] = 0;
}
