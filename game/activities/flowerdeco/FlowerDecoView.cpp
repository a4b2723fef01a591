/*
 * Builds the flower table and carries a chosen item through to its feedback. The scene starts with
 * one invisible spot per category, kept in flowerItems and counted from 1. Choosing an item opens
 * the next category at once and cross-fades the spot to the new picture; the end of that fade
 * calls placed(), which gives the feedback and, for the last category, asks for the finish. The
 * spots must therefore exist before any item can be chosen.
 */
#include "game/activities/flowerdeco/FlowerDecoView.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/flowerdeco/FlowerDecoViewTables.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"

using namespace engine;
using namespace flowerdeco;

namespace {

// 1 + 2 x (a 32-bit draw of the shared twister) / 2^32: uniform in [1, 3).
float drawWaterPause() {
    // Dividing by 2^32 maps the draw to a fraction from 0 up to 1: a draw of 2147483648 gives 0.5,
    // so the pause is 1 + 2 x 0.5 = 2 seconds.
    const double unit = static_cast<double>(sharedRandom()()) / 4294967296.0;
    return kWaterPauseMin + kWaterPauseSpread * static_cast<float>(unit);
}

frame::ItemPanelSetup panelSetup() {
    frame::ItemPanelSetup setup;
    setup.panelPicture = kBottomPanel;
    frame::layOutBottomRow(setup, {kPanelY, kPanelStart, kMainThumbX, kMainThumbStepX, kMainThumbY, kRowViewWidth,
                                   kRowContentWidth, kSubThumbX, kSubThumbStepX, kSubThumbDrop});
    setup.categoryCount = kCategories;
    setup.mainThumbPattern = kMainThumbPattern;
    setup.itemCount = kItemsPerCategory;
    setup.subThumbPattern = kSubThumbPattern;
    setup.rowPosition = kRowCorner;
    setup.subThumbScale = kSubThumbScale;
    return setup;  // timings, looks and locks: the frame's defaults are this scene's
}

}  // namespace

FlowerDecoView::FlowerDecoView()
    : Activity("FlowerDecoView", ActivityOptions{kBackground, kSceneLock, kViewStartDelay, /*bottomStripOnTop=*/true}) {
}

void FlowerDecoView::buildScene() {
    buildTable();
    buildItemPanel(panelSetup());
    // Still empty, the row glides to its far end while the scene builds.
    if (subThumbScroll)
        subThumbScroll->setContentOffsetInDuration(frame::farEndOffset(subThumbScroll, frame::RowDirection::Horizontal),
                                                   kRowGlideOut);
    hairCompleteParticle = addParticle(kHairCompleteParticle, kHairCompleteAt);
    if (hairCompleteParticle) hairCompleteParticle->setName("hairCompleteParticle");
}

void FlowerDecoView::buildTable() {
    std::vector<std::string> frames;
    for (int f = 1; f <= kWaterFrames; ++f) frames.push_back(frame::formatPicture(kWaterFramePattern, f));
    waterAnimation = frame::addSprite(*this, frames.front(), kWater, 0, "waterAnimation");
    // Drawn once, before the endless action is built, so each rest in this scene has the same
    // length; twelve frames of 0.1 s plus a 2 s pause repeat every 3.2 s.
    waterPause = drawWaterPause();
    waterAnimation->runAction(RepeatForever::create(
        Sequence::create(Animate::create(frames, kWaterFrameSeconds), DelayTime::create(waterPause))));

    frame::addSprite(*this, kTable, kTablePosition, 0, "table");

    flowerItems.clear();
    for (int k = 1; k <= kCategories; ++k) {
        Sprite* item = frame::addSprite(*this, frame::formatPicture(kItemPattern, k, 1),
                                        kItemSpots[static_cast<size_t>(k - 1)], 0, frame::nodeName("flowerItem", k));
        if (k == 1) item->setAnchorPoint(kFirstItemAnchor);
        // Each spot already holds its category's item 1 picture but stays invisible until a choice
        // fades one in.
        item->setOpacity(0);
        flowerItems.push_back(item);
    }
    // The shadow is a child of spot 1, so the loop above must have filled flowerItems first. It
    // starts invisible and has its own fade in bringIn().
    itemShadow = frame::addSprite(*this, kShadow, kShadowInFirstItem, kShadowZ, "itemShadow", flowerItems[1]);
    itemShadow->setOpacity(0);
}

void FlowerDecoView::onItemChosen(int category, int item) {
    if (category < kLastCategory) categoryBar.openAfter(category);
    bringIn(category, item);
}

void FlowerDecoView::bringIn(int category, int item) {
    if (!flowerItems.contains(category)) return;
    if (category == 1 && itemShadow) itemShadow->runAction(FadeTo::create(kShadowFade, 255));
    frame::CrossFade how;
    how.oldDelay = 0;  // the spot fades out while the new picture fades in above it
    how.oldFade = kOldItemFade;
    how.newFade = kNewItemFade;
    how.z = kNewItemZ;
    Sprite* incoming = frame::crossFade(flowerItems[category], frame::formatPicture(kItemPattern, category, item), how,
                                        [this, category] { placed(category); });
    if (incoming) incoming->setName("incomingItem");
}

// Runs when the cross-fade ends. Categories 1 to 3 restart the shared sparkle and send the other
// burst off screen: category 2 at x 302 puts it at 10302. Categories 4 and 5 show the burst at one
// fixed point, and the spot shrinks from 1.5 back to 1, the range checkInvariants() accepts.
void FlowerDecoView::placed(int category) {
    Sprite* spot = flowerItems[category];
    if (sparklesOverFlowers(category)) {
        if (hairCompleteParticle) hairCompleteParticle->resetSystem();
        const Vec2 at = category == 1 ? kHairCompleteAt : spot->getPosition();
        Tool_Complete_Particle({at.x + kOffScreenShift, at.y}, false);
    } else {
        Tool_Complete_Particle(kLowItemsFeedback, false);
        spot->setScale(kLowItemPopScale);
        spot->runAction(ScaleTo::create(kLowItemPopSeconds, 1));
    }
    praiseOnCoinToss();
    // Reached each time an item lands in category 5, also on later choices, hence the call that
    // finishes only once.
    if (category == kLastCategory) finishOnce(kFinishDelay);
}
