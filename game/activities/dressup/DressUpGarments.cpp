// The garment rules of the dress-up: a top and a bottom are worn together,
// a dress replaces both. What each new garment does to the other two, to
// the default dress and to MaintainDPToPhoto.
#include "engine/particles/ParticleSystem.h"
#include "game/activities/dressup/DressUp.h"
#include "game/activities/dressup/DressUpTables.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"

using namespace engine;

namespace {

constexpr int kFullyShown = 255;

int32_t& worn(int category) { return MaintainDPToPhoto[static_cast<size_t>(category)]; }

}  // namespace

void DressUp::fadeOutAfter(Node* node, float wait) {
    if (!node) return;
    node->runAction(Sequence::create(DelayTime::create(wait), FadeTo::create(dressup::kGarmentFade, 0)));
}

// A top needs a bottom and a bottom a top: the partner that is not fully
// shown comes in from 200, with the picture it holds (item 1 when none was
// chosen), and MaintainDPToPhoto records that picture when it held none.
void DressUp::bringPartnerIn(int category) {
    Sprite* partner = useItem(category);
    if (!partner || partner->getOpacity() == kFullyShown) return;
    partner->setOpacity(dressup::kPartnerFadeFrom);
    partner->runAction(FadeTo::create(dressup::kGarmentFade, kFullyShown));
}

void DressUp::changeGarment(int category, int item) {
    Sprite* garment = useItem(category);
    if (!garment) return;
    heldGarment[static_cast<size_t>(category)] = item;
    const std::string picture = frame::formatPicture(dressup::kUseItemPattern, category, item);
    if (garment->getOpacity() != kFullyShown) {
        garment->setTexture(picture);
        garment->runAction(FadeTo::create(dressup::kGarmentFade, kFullyShown));
        return;
    }
    const dressed::Placed& place = dressup::kGirl.outfit[static_cast<size_t>(category - 1)];
    frame::CrossFade how;
    how.position = place.position;
    how.z = place.z;
    ParticleSystem* sparkle = category == dressed::kTop ? nullptr : dressParticle;
    frame::crossFade(garment, picture, how, [sparkle] {
        if (sparkle) sparkle->resetSystem();
    });
}

void DressUp::putOnTop(int item) {
    worn(dressed::kDress) = 0;
    if (worn(dressed::kBottom) == 0) worn(dressed::kBottom) = heldGarment[dressed::kBottom];
    fadeOutAfter(girl.defaultDress, dressup::kTopOthersWait);
    fadeOutAfter(useItem(dressed::kDress), dressup::kTopOthersWait);
    bringPartnerIn(dressed::kBottom);
    changeGarment(dressed::kTop, item);
}

void DressUp::putOnBottom(int item) {
    if (worn(dressed::kTop) == 0) worn(dressed::kTop) = heldGarment[dressed::kTop];
    worn(dressed::kDress) = 0;
    fadeOutAfter(girl.defaultDress, dressup::kTopOthersWait);
    fadeOutAfter(useItem(dressed::kDress), dressup::kBottomDressWait);
    bringPartnerIn(dressed::kTop);
    changeGarment(dressed::kBottom, item);
}

void DressUp::putOnDress(int item) {
    worn(dressed::kTop) = 0;
    worn(dressed::kBottom) = 0;
    fadeOutAfter(girl.defaultDress, dressup::kDressOthersWait);
    fadeOutAfter(useItem(dressed::kTop), dressup::kDressOthersWait);
    fadeOutAfter(useItem(dressed::kBottom), dressup::kDressOthersWait);
    changeGarment(dressed::kDress, item);
}
