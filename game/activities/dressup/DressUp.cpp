#include "game/activities/dressup/DressUp.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/dressup/DressUpTables.h"
#include "game/core/SharedState.h"
#include "game/frame/Placement.h"
#include "game/frame/ThumbRow.h"

using namespace engine;

namespace {

frame::ItemPanelSetup sidePanelSetup() {
    using namespace dressup;
    frame::ItemPanelSetup setup;
    setup.panelPicture = kSidePanel;
    setup.panelName = "sidePanel";
    setup.panelPosition = {frame::fromRight(kSidePanelX), kSidePanelY};
    setup.entrance = frame::PanelEntrance::Unfold;
    setup.panelZ = kSidePanelZ;

    setup.categoryCount = kMainThumbs;
    setup.reactingCategories = kCategories;
    setup.mainThumbsStartOpen = true;
    setup.mainThumbPattern = kMainThumbPattern;
    setup.mainThumbPosition = [](int k) {
        return Vec2{frame::fromRight(kMainThumbX), kMainThumbTopY - kMainThumbStep * static_cast<float>(k - 1)};
    };
    setup.mainThumbAnchor = {1, 0.5f};  // unfolds from its right edge
    setup.mainThumbStartScale = {0, 1};
    setup.mainThumbZ = kMainThumbZ;

    setup.direction = frame::RowDirection::Vertical;
    setup.itemCount = kItems;
    setup.subThumbPattern = kSubThumbPattern;
    setup.rowPosition = kListPosition;
    setup.viewSize = [](Size panel) { return Size{panel.width, kListViewHeight}; };
    setup.contentSize = [](Size panel) { return Size{panel.width - kListContentWidthLess, kListContentHeight}; };
    setup.subThumbPosition = [](int i, Size content) {
        return Vec2{content.width / 2 + kSubThumbXPlus, kSubThumbTopY - kSubThumbStep * static_cast<float>(i - 1)};
    };
    setup.subThumbScale = 1;

    setup.entranceLock = kEntranceLock;
    setup.subPanelDelay = 0;  // the list fills as the thumbs start to unfold

    // The selected category shows its own picture, squashed sideways.
    setup.categoryLook.tintPulse = false;
    setup.categoryLook.selectedPattern = kMainThumbSelectedPattern;
    setup.categoryLook.lock = kCategoryLock;
    // The worn item pulses and stays tappable: a second tap takes it off.
    setup.chosenLook.staysSelectable = true;
    setup.chosenLook.remarkOnRefill = true;
    setup.chosenLook.lock = kChoiceLock;
    return setup;
}

}  // namespace

DressUp::DressUp() : Activity("DressUp", {dressup::kBackground, dressup::kStartLock, 1.0f, true}) {}

Sprite* DressUp::useItem(int category) const {
    return girl.useItems.contains(category) ? girl.useItems[category] : nullptr;
}

void DressUp::buildScene() {
    girl = dressed::buildDressedGirl(contentLayer, dressup::kGirl);
    buildItemPanel(sidePanelSetup());
    if (subThumbScroll) {
        // While the scene builds, the list glides to its top.
        subThumbScroll->setContentOffsetInDuration(frame::farEndOffset(subThumbScroll, frame::RowDirection::Vertical),
                                                   dressup::kFirstGlide);
    }
    viewCompleteParticle = addParticle("ViewCompltParticle.plist", frame::layerPoint(320, 568), dressup::kParticleZ);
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
    worn->setVisible(true);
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
    MaintainDPToPhoto[static_cast<size_t>(category)] = 0;
    if (category <= dressed::kDress) {
        // The plain garment stays on the girl, at the opacity it had.
        worn->setTexture(frame::formatPicture(dressup::kUseItemPattern, category, 1));
    } else {
        worn->setVisible(false);
    }
}
