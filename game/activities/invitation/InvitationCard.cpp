/*
 * Builds the invitation scene, answers the choice of an item in each of four categories and runs
 * the rub that uncovers the pattern. A tap on a sub-thumb arrives in onItemChosen, which swaps the
 * item's picture and passes control to that category's method; raising a main thumb's opacity
 * opens the next category. choosePattern arms the rub and lays the copy of the card, after which
 * touches pass through startRub, rubTo and endRub until completeRub. The preview's tag, rubArmed,
 * rubCount and the checkpoints' opacities carry the rub's state from one touch to the next.
 */
#include "game/activities/invitation/InvitationCard.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/activities/invitation/InvitationCardTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/frame/ToolDrag.h"

using namespace engine;
using namespace invitation;

namespace {
const frame::Brush kRubBrush{kBrush, 1 /*scale*/, 1 /*unit between stamps*/};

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

// Compares bounding boxes alone, so visibility and opacity play no part: the hidden checkpoints
// can still be hit. Both nodes need to share a parent space for the result to mean anything.
bool overlaps(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

}  // namespace

InvitationCard::InvitationCard()
    : Activity("InvitationCard", ActivityOptions{kBackground, kSceneLock, kViewStartDelay, /*bottomStripOnTop=*/true}) {
}

// The preview's tag is the one record that a rub is active. The null test answers false until
// buildScene has made the preview.
bool InvitationCard::isRubbing() const { return rubPreview && rubPreview->getTag() == kBusyTag; }

// --- building -------------------------------------------------------------------

void InvitationCard::buildScene() {
    // Must come before the loop below: it adds items 1 and 2 to the one-based cardItems and the
    // loop adds 3 and 4, so that cardItems[k] is the item of category k. The position and z tables
    // count from zero, hence k - 1: item 3 stands at kCardItemPositions[2].
    buildCard();
    buildItemPanel(panelSetup());
    // Above the panel: the item that comes with the open card, the closed
    // card and the item placed as it closes.
    for (int k = kOpenCardCategory; k <= kCloseCategory; ++k) {
        if (k == kCloseCategory)
            closedCard = frame::addSprite(*this, frame::formatPicture(kClosedCardPattern, 1), kClosedCardPosition,
                                          kClosedCardZ, "closedCard");
        Sprite* item = frame::addSprite(*this, frame::formatPicture(kItemPattern, k, kStartItem),
                                        kCardItemPositions[k - 1], kCardItemZ[k - 1], frame::nodeName("cardItem", k));
        cardItems.push_back(item);
    }
    closedCard->setOpacity(0);
    cardItems[kCloseCategory]->setOpacity(0);
    buildRubArea();
    hairCompleteParticle = addParticle(kHairCompleteParticle, kHairCompleteAt);
    if (hairCompleteParticle) hairCompleteParticle->setName("hairCompleteParticle");
    // Stands in for the finger: rubTo moves it to the touch and tests its box against the
    // checkpoints.
    fingerMarker = frame::addSprite(*this, kDummy, kFingerMarkerStart, kFingerMarkerZ, "fingerMarker");
}

void InvitationCard::buildCard() {
    openCard = frame::addSprite(*this, frame::formatPicture(kOpenCardPattern, 1), kOpenCardStart, 0, "openCard");
    openCard->setOpacity(0);
    cardItems.clear();
    for (int k = kCardCategory; k <= kPatternCategory; ++k)
        cardItems.push_back(frame::addSprite(*this, frame::formatPicture(kItemPattern, k, kStartItem),
                                             kCardItemPositions[k - 1], kCardItemZ[k - 1],
                                             frame::nodeName("cardItem", k)));
    // The card is hidden by opacity because chooseCard fades it in; the pattern is hidden by its
    // visible flag because VisitMask shows it in one step.
    cardItems[kCardCategory]->setOpacity(0);
    cardItems[kPatternCategory]->setVisible(false);
    // A screen too odd for a render target plays the rub without the copy.
    mask.create(contentLayer, kMaskZ, "maskTexture");

    rubPreview = frame::addSprite(*this, frame::formatPicture(kItemPattern, kPatternCategory, 1), kRubPreviewPosition,
                                  kRubPreviewZ, "rubPreview");
    rubPreview->setVisible(false);
    // The pulse is started once, here; startRub, completeRub and endRub only switch the preview's
    // visibility.
    rubPreview->runAction(RepeatForever::create(Sequence::create(FadeTo::create(kRubPreviewFade, kRubPreviewLow),
                                                                 FadeTo::create(kRubPreviewFade, kRubPreviewHigh))));
}

void InvitationCard::buildRubArea() {
    rubHint = frame::addSprite(*this, kRubHintPicture, kRubHintPosition, kRubHintZ, "rubHint");
    rubHint->setVisible(false);
    rubHint->runAction(frame::toAndFroForever(kRubHintSwing, kRubHintOut, kRubHintBack, frame::Ease::BackOut));
    checkPoints.clear();
    for (int i = 1; i <= kCheckPoints; ++i) {
        Sprite* c = frame::addSprite(*this, kDummy, kCheckPointPositions[static_cast<size_t>(i - 1)], kCheckPointZ,
                                     frame::nodeName("checkPoint", i));
        c->setVisible(false);
        checkPoints.push_back(c);
    }
}

// --- the rub ---------------------------------------------------------------------

void InvitationCard::VisitMask() {
    openCard->setVisible(false);
    // The pattern is hidden: the copy holds the card alone.
    mask.copy({cardItems[kPatternCategory], cardItems[kCardCategory]});
    // Shown only after the copy is taken, otherwise the new pattern would be part of the very
    // layer that is to be rubbed away.
    cardItems[kPatternCategory]->setVisible(true);
    openCard->setVisible(true);
}

void InvitationCard::startRub(Vec2 point) {
    TapSound();
    rubPreview->setTag(kBusyTag);
    rubPreview->setVisible(true);
    // Both points start at the touch, so the first stroke in rubTo runs from there and not from
    // where an earlier rub stopped.
    lastRubPoint = rubPoint = point;
    rubHint->setVisible(false);
}

void InvitationCard::rubTo(Vec2 point) {
    // The marker has to move before the loop below, which tests its box at the new place.
    fingerMarker->setPosition(point);
    rubPoint = point;
    // One brush stamp per unit of distance, each removing the copy where
    // the brush is opaque; the stroke runs unsqueezed.
    if (lastRubPoint.distance(rubPoint) > kMinStroke) mask.eraseStroke(lastRubPoint, rubPoint, kRubBrush);
    lastRubPoint = rubPoint;

    for (Sprite* c : checkPoints) {
        // A checkpoint's opacity is a flag, not a look: ready means not yet crossed, marked means
        // counted. Going back over a marked one therefore adds nothing to the count.
        if (c->getOpacity() != kReadyOpacity || !overlaps(c, fingerMarker)) continue;
        frame::soundGate(fingerMarker, kRubSound, kRubSoundGate);
        c->setOpacity(kMarkedOpacity);
        if (++rubCount == kRubCheckPointsNeeded) completeRub();
        // The loop goes on: a checkpoint still under the finger starts the
        // count again, and a fresh pattern resets it.
    }
}

// Ends the rub from inside a move. With the tag idle, later moves of the same touch are ignored
// and endRub returns early, so the hint stays hidden; with rubArmed false, a new touch on the
// preview starts nothing until a pattern is chosen again. The last line opens category 3.
void InvitationCard::completeRub() {
    rubPreview->setTag(kIdleTag);
    rubPreview->setVisible(false);
    rubArmed = false;
    mask.clear();  // the whole pattern shows
    frame::stopAllSounds();
    for (Sprite* c : checkPoints) c->setOpacity(kReadyOpacity);
    Tool_Complete_Particle(cardItems[kCardCategory]->getPosition(), false);
    settingPanel->play_vocal();
    rubCount = 0;
    mainThumbs[kOpenCardCategory]->setOpacity(kReadyOpacity);
}

// Runs at the end of every touch, hence the test. It leaves rubArmed, rubCount and the checkpoints
// alone, so a lifted finger only pauses the rub: with 10 checkpoints crossed, the next touch on
// the preview goes on from 10.
void InvitationCard::endRub() {
    if (!isRubbing()) return;
    rubPreview->setTag(kIdleTag);
    rubPreview->setVisible(false);
    rubHint->setVisible(true);
}

// --- touches -------------------------------------------------------------------------

void InvitationCard::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    // mainThumbAt gives 0 when no thumb is hit. A hit drops the waiting rub, so this same touch
    // cannot start one below, and only choosing a pattern arms it again.
    if (const int k = mainThumbAt(p)) {
        rubHint->setVisible(false);
        rubArmed = false;
        selectCategory(k);
    }
    // The preview is still invisible here; its bounding box serves as the touch area, and startRub
    // then shows it.
    if (rubArmed && rubPreview->getBoundingBox().containsPoint(p)) startRub(p);
}

void InvitationCard::onTouchesMoved(Touch* touch, Event*) {
    if (isRubbing()) rubTo(contentLayer->convertTouchToNodeSpace(touch));
}

void InvitationCard::onTouchesEnded(Touch* touch, Event* event) {
    ActivityLayer::onTouchesEnded(touch, event);  // a tap on a sub-thumb chooses it
    endRub();
}

// --- choosing an item -----------------------------------------------------------------

void InvitationCard::onItemChosen(int category, int item) {
    // Categories without a card item are ignored. The picture is changed before the switch, so the
    // methods below work with the new item already in place.
    if (!cardItems.contains(category)) return;
    cardItems[category]->setTexture(frame::formatPicture(kItemPattern, category, item));
    switch (category) {
        case kCardCategory: chooseCard(); break;
        case kPatternCategory: choosePattern(item); break;
        case kOpenCardCategory: chooseOpenCardItem(item); break;
        case kCloseCategory: closeCard(); break;
        default: break;
    }
}

void InvitationCard::chooseCard() {
    // Category 2 opens at once, without waiting for the card's fade; the feedback comes when the
    // fade is over.
    mainThumbs[kPatternCategory]->setOpacity(kReadyOpacity);
    Sprite* card = cardItems[kCardCategory];
    card->setOpacity(0);
    card->runAction(Sequence::create(FadeTo::create(kCardFadeIn, 255), CallFunc::create([this, card] {
                                         if (hairCompleteParticle) hairCompleteParticle->resetSystem();
                                         const Vec2 at = card->getPosition();
                                         stepFeedbackWithCoinPraise({at.x + kOffScreenShift, at.y});
                                     })));
}

void InvitationCard::choosePattern(int item) {
    // A fresh rub: the count and every checkpoint start again, so a rub
    // left half done under another pattern cannot keep it from finishing.
    rubCount = 0;
    for (Sprite* c : checkPoints) c->setOpacity(kReadyOpacity);
    // Has to precede VisitMask, which relies on the pattern being hidden while it copies the card.
    cardItems[kPatternCategory]->setVisible(false);
    rubPreview->setTexture(frame::formatPicture(kItemPattern, kPatternCategory, item));
    rubArmed = true;
    VisitMask();
    rubHint->setVisible(true);
    praiseOnCoinToss();
}

void InvitationCard::chooseOpenCardItem(int item) {
    // Changed even while the card is open, so that the closed card already matches the chosen item
    // when closeCard fades it in.
    closedCard->setTexture(frame::formatPicture(kClosedCardPattern, item));
    Sprite* cardItem = cardItems[kOpenCardCategory];
    // Category 4's item starts at 0 and reaches 255 only at the end of closeCard's fade, which
    // makes its opacity the sign that the card is closed.
    if (cardItems[kCloseCategory]->getOpacity() == 255) {
        // The card is closed already: only its pictures change.
        if (hairCompleteParticle) hairCompleteParticle->resetSystem();
        const Vec2 at = cardItem->getPosition();
        stepFeedbackWithCoinPraise({at.x + kOffScreenShift, at.y});
        return;
    }
    openCard->setTexture(frame::formatPicture(kOpenCardPattern, item));
    // Item and open card go back to their starting points, so choosing another item replays the
    // whole entrance. The item sets off at once, the open card after its wait.
    cardItem->setPosition(kCardItemPositions[kOpenCardCategory - 1]);
    openCard->setPosition(kOpenCardStart);
    openCard->setOpacity(0);
    frame::playSound(kCardEntrySound);
    cardItem->runAction(MoveTo::create(kCardItem3Travel, kCardItem3Home));
    openCard->runAction(Sequence::create(
        DelayTime::create(kOpenCardWait),
        Spawn::create(MoveTo::create(kOpenCardTravel, kOpenCardHome), FadeTo::create(kOpenCardTravel, 255)),
        CallFunc::create([this] {
            if (hairCompleteParticle) hairCompleteParticle->resetSystem();
            stepFeedbackWithCoinPraise(kOpenCardFeedback);
            // Category 4 opens only here, once the open card has arrived, so a first closing
            // cannot overtake the first entrance.
            mainThumbs[kCloseCategory]->setOpacity(kReadyOpacity);
        })));
}

// The open card fades out while the closed card and the item fade in, all started together. The
// feedback and the finish hang on the item's fade alone.
void InvitationCard::closeCard() {
    openCard->runAction(FadeTo::create(kOpenCardFadeOut, 0));
    closedCard->runAction(FadeTo::create(kClosedCardFadeIn, 255));
    Sprite* item = cardItems[kCloseCategory];
    item->setOpacity(0);
    item->runAction(Sequence::create(FadeTo::create(kCardFadeIn, 255), CallFunc::create([this, item] {
                                         stepFeedbackWithCoinPraise(item->getPosition());
                                         // Later choices in category 4 still get their feedback
                                         // but stop here, so the thumbs are closed and the finish
                                         // is requested only while the level is unfinished.
                                         if (finished) return;
                                         mainThumbs[kCardCategory]->setOpacity(kClosedForGood);
                                         mainThumbs[kPatternCategory]->setOpacity(kClosedForGood);
                                         finishOnce(kFinishDelay);
                                     })));
}
