/*
 * Runs the dress-up scene: builds the girl from the shared globals, sets up the side panel and
 * turns item choices into changes on her sprites. buildScene() has to create the girl before
 * useItem() can find a layer, and it seeds heldGarment, which the garment rules read when a
 * partner returns. A choice or a take-off changes the sprite and MaintainDPToPhoto together;
 * categories 1 to 3 go through putOnTop(), putOnBottom() and putOnDress(), while 4 to 6 are
 * handled here without affecting other categories.
 */
#include "game/activities/dressup/DressUp.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/dressed/DressingPanel.h"
#include "game/activities/dressup/DressUpTables.h"
#include "game/core/SharedState.h"
#include "game/frame/Placement.h"
#include "game/frame/ThumbRow.h"

using namespace engine;

namespace {

frame::ItemPanelSetup sidePanelSetup() {
    dressed::DressingPanel panel;
    panel.panelPosition = {frame::fromRight(dressup::kSidePanelX), dressed::kSidePanelY};
    panel.mainThumbX = frame::fromRight(dressup::kMainThumbX);
    panel.mainThumbAnchor = {1, 0.5f};  // they unfold from their right edge
    panel.mainThumbs = dressup::kMainThumbs;
    panel.categories = dressup::kCategories;
    panel.panelPicture = dressup::kSidePanel;
    panel.mainThumbPattern = dressup::kMainThumbPattern;
    panel.selectedPattern = dressup::kMainThumbSelectedPattern;
    panel.subThumbPattern = dressup::kSubThumbPattern;
    return dressed::dressingPanelSetup(panel);
}

}  // namespace

DressUp::DressUp() : Activity("DressUp", {dressup::kBackground, dressup::kStartLock, 1.0f, true}) {}

Sprite* DressUp::useItem(int category) const {
    return girl.useItems.contains(category) ? girl.useItems[category] : nullptr;
}

void DressUp::buildScene() {
    girl = dressed::buildDressedGirl(contentLayer, dressup::kGirl);
    for (int k = dressed::kTop; k <= dressed::kDress; ++k) {
        const int stored = MaintainDPToPhoto[static_cast<size_t>(k)];
        // A garment that was not worn was built with picture 1, so 1 is what it holds; a stored 7
        // stays 7. Index 0 is unused.
        heldGarment[static_cast<size_t>(k)] = stored != 0 ? stored : 1;
    }
    buildItemPanel(sidePanelSetup());
    if (subThumbScroll) {
        // While the scene builds, the list glides to its top.
        subThumbScroll->setContentOffsetInDuration(frame::farEndOffset(subThumbScroll, frame::RowDirection::Vertical),
                                                   dressup::kFirstGlide);
    }
    dressParticle = addParticle(dressup::kDressParticle, dressup::kDressParticleAt, dressup::kParticleZ);
    if (dressParticle) {
        dressParticle->setName("dressParticle");
        dressParticle->setGlobalZOrder(2);
    }
}

void DressUp::ViewStart() { itemPanelEntrance(); }

void DressUp::onItemChosen(int category, int item) {
    Sprite* worn = useItem(category);
    if (!worn) return;
    // An accessory taken off earlier was hidden, and raising its opacity alone would not bring it
    // back.
    worn->setVisible(true);
    // Recorded before the switch; the garment rules then clear or fill the slots of the other
    // garments and leave this one alone.
    MaintainDPToPhoto[static_cast<size_t>(category)] = item;
    switch (category) {
        case dressed::kTop: putOnTop(item); break;
        case dressed::kBottom: putOnBottom(item); break;
        case dressed::kDress: putOnDress(item); break;
        default:
            worn->setTexture(frame::formatPicture(dressup::kUseItemPattern, category, item));
            worn->setOpacity(0);
            worn->runAction(FadeTo::create(dressup::kAccessoryFade, 255));
            break;
    }
    stepFeedbackWithCoinPraise(category == dressed::kDress ? dressup::kDressFeedbackAt : worn->getPosition());
    if (categoryProgress.allUsed()) finishOnce(0);
}

void DressUp::onItemTakenOff(int category, int) {
    Sprite* worn = useItem(category);
    if (!worn) return;
    if (category <= dressed::kDress) {
        // The plain garment stays on the girl, at the opacity it had; the
        // photo shoot and the next visit show it too when it can be seen.
        worn->setTexture(frame::formatPicture(dressup::kUseItemPattern, category, 1));
        heldGarment[static_cast<size_t>(category)] = 1;
        // What is recorded depends on what can be seen: a fully shown top is stored as 1, but one
        // already faded to opacity 0 under a dress is stored as 0, so the array does not list it
        // beside that dress.
        const bool seen = worn->isVisible() && worn->getOpacity() > 0;
        MaintainDPToPhoto[static_cast<size_t>(category)] = seen ? 1 : 0;
    } else {
        worn->setVisible(false);
        MaintainDPToPhoto[static_cast<size_t>(category)] = 0;
    }
}
