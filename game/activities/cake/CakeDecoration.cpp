/*
 * Runs the cake level from the first pick to the eating. A touch going down is tried on the done
 * button, then on the category buttons, and then goes to the paint stroke and, in eat mode, to a
 * bite; a tap released on a row thumb reaches applyItem, which picks the handler by
 * currentCategory. SubPanelcome refills the one shared row of thumbs for that category and sets
 * itemCount, the limit the tap handling relies on. Once no category is unused the level finishes
 * and the done button appears, and pressing it clears the panels before TapToEat takes over.
 */
#include "game/activities/cake/CakeDecoration.h"

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/cake/CakeDecorationTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace cake;

namespace {

constexpr int kSelectable = 255;
constexpr float kNoLock = 0;  // the frame's own locks stay off: every lock here is the cake's

Vec2 mainThumbPosition(int k) {
    // Buttons stand one step apart and only the second is nudged: k = 3 gives kMainThumbX0 plus
    // two steps.
    const float x = kMainThumbX0 + kMainThumbStep * float(k - 1) + (k == 2 ? kMainThumb2Nudge : 0);
    return {x, frame::fromBottom(kMainThumbY)};
}

// Sub-thumb k (1-based) in the row's container.
Vec2 subThumbPosition(int k, Size content) {
    return {std::floor(frame::fromLeft(kSubThumbX0)) + kSubThumbStep * float(k - 1),
            content.height / 2 - kSubThumbBelowMiddle};
}

// Where a flying copy starts: left of the finger (in the row's space),
// above the panel's middle.
Vec2 flightStart(const Sprite* panel, Vec2 rowPoint) {
    // The finger's height is ignored: y comes from the panel, so copies leave at one height
    // wherever in the row the tap fell.
    return {rowPoint.x - kFlyFromLeft, panel->getPositionY() + kFlyFromAbove};
}

frame::ItemPanelSetup panelSetup() {
    frame::ItemPanelSetup setup;
    setup.panelPicture = kBottomPanel;
    setup.panelPosition = {kBottomPanelAt.x, frame::fromBottom(kBottomPanelAt.y)};
    setup.panelStartShift = kBottomPanelShift;
    setup.panelZ = kBottomPanelZ;

    setup.categoryCount = kCategories;
    setup.mainThumbPattern = kMainThumbPattern;
    setup.mainThumbPosition = mainThumbPosition;
    setup.mainThumbAnchor = kMainThumbAnchor;
    setup.mainThumbZ = kMainThumbZ;
    setup.mainThumbsStartOpen = true;  // every category can be used from the start

    // The row's thumbs are made by buildPanel (category 1 has only five).
    setup.itemCount = 0;
    setup.rowPosition = kRowAt;
    setup.viewSize = [](Size panel) { return Size{kRowViewWidth, panel.height}; };
    setup.contentSize = [](Size panel) { return Size{frame::fromLeft(kItemRowWidth), panel.height}; };
    setup.subThumbPosition = subThumbPosition;
    setup.subThumbScale = kSubThumbScale;
    setup.rowGlide = kRowGlide;
    setup.rowLock = kRowLock;

    setup.categoryLook.pulseTint = kMainThumbTint;
    setup.categoryLook.pulseRest = kMainThumbRest;
    setup.categoryLook.squash = frame::SelectedLook::Squash::None;
    setup.categoryLook.lock = kNoLock;  // SubPanelcome locks
    setup.categoryLook.sound = kCategorySound;
    setup.chosenLook.pulseTint = kSubThumbTint;
    setup.chosenLook.pulseRest = kSubThumbRest;
    setup.chosenLook.lock = kNoLock;  // each category locks for its own time
    return setup;
}

}  // namespace

CakeDecoration::CakeDecoration()
    : Activity("CakeDecoration", ActivityOptions{kBackground, /*startLockSeconds=*/0, /*firstStepDelay=*/0}) {}

Rect CakeDecoration::eatArea() { return Rect(kEatAreaX, kEatAreaY, kEatAreaWidth, kEatAreaHeight); }

// A stroke counts as running while the cake node itself is busy, so the state lives on the node;
// without a cake the answer is false.
bool CakeDecoration::isStrokeActive() const { return cake && isBusy(cake); }

void CakeDecoration::buildScene() {
    cakeNumber = 1;
    itemCount = kCakes;
    buildCake();
    buildPanel();

    hairCompleteParticle = addParticle(kHairCompleteParticle, kHairCompleteAt, kParticleZ);
    if (hairCompleteParticle) hairCompleteParticle->setName("hairCompleteParticle");
    eatParticle = addParticle(kEatParticle, frame::kParkingPosition, kParticleZ);
    if (eatParticle) {
        eatParticle->setName("eatParticle");
        eatParticle->setScale(1);  // the only particle at its own size
    }
    brush = frame::addSprite(*this, kBrush, kBrushAt, kBrushZ, "brush");
    soundThrottle = frame::addSprite(*this, kSoundThrottle, frame::kParkingPosition, kSoundThrottleZ, "soundThrottle");
}

void CakeDecoration::buildCake() {
    plate = frame::addSprite(*this, frame::formatPicture(kPlatePattern, 1), kPlate, kPlateZ, "plate");
    plate->setAnchorPoint(kPlateAnchor);
    // kShadowOffsets is indexed by plate number minus one: plate 1 takes entry 0 here, and
    // flyPlate changes the entry with the plate.
    plateShadow = frame::addSprite(*this, kPlateShadow, kShadowOffsets[0], kPlateShadowZ, "plateShadow", plate);
    cake = frame::addSprite(*this, frame::formatPicture(kCakePattern, 1), kCake, kCakeZ, "cake");
    cakeColor = frame::addSprite(*this, frame::formatPicture(kColourPattern, 1, 1), kCakeColour, kCakeZ, "cakeColor");
    cakeColor->setVisible(false);
    eatTarget.create(contentLayer, kEatTargetZ, "eatTarget");
    tapHint = frame::addTapHint(*this, kTapHint, kTapHintZ);
    decoration =
        frame::addSprite(*this, frame::formatPicture(kDecorationPattern, 1), kDecoration, kDecorationZ, "decoration");
    decoration->setVisible(false);
    topping =
        frame::addSprite(*this, frame::formatPicture(kToppingPattern, kFirstTopping), kTopping, kToppingZ, "topping");
    // The topping is hidden by opacity and the decoration by visibility. chooseCake hides them the
    // same way, and flyTopping and chooseDecoration set both properties when they show them again.
    topping->setOpacity(0);
    rubHint = frame::addSprite(*this, kRubHint, frame::kParkingPosition, kRubHintZ, "rubHint");
    rubHint->setVisible(false);
}

void CakeDecoration::buildPanel() {
    buildItemPanel(panelSetup());
    // Without a panel or a row there is nothing to hold the thumbs, so subThumbs stays empty and
    // no done button is made.
    if (!bottomPanel || !subThumbScroll) return;
    // Ten thumbs; five of them show while the cakes are offered. A thumb
    // gets its picture when the row is first filled.
    const Size content = subThumbScroll->getContentSize();
    for (int k = 1; k <= kItems; ++k) {
        Sprite* thumb =
            k <= kCakes ? Sprite::create(frame::formatPicture(kSubThumbPattern, kCakeCategory, k)) : Sprite::create();
        thumb->setName(frame::nodeName("subThumb", k));
        thumb->setPosition(subThumbPosition(k, content));
        thumb->setScale(kSubThumbScale);
        thumb->setOpacity(0);
        subThumbScroll->getContainer()->addChild(thumb);
        subThumbs.push_back(thumb);
    }

    doneButton = frame::addSprite(*this, kDoneButton, {kDoneButtonAt.x, frame::fromBottom(kDoneButtonAt.y)},
                                  kDoneButtonZ, "doneButton");
    frame::DoneButtonLook look;  // the shared tap sound
    look.lockSeconds = kNoLock;  // the panels' leaving locks
    look.press = [] { return frame::dip(kDonePressLow, kDonePressHalf); };
    look.idle = [] { return frame::scaleBreathForever(kDoneIdleLow, 1, kDoneIdleHalf); };
    done = frame::DoneButton(doneButton, look);
    doneButton->runAction(look.idle());
    doneButton->setVisible(false);
}

// The panel rises, the category buttons pop in and the row fills at once.
void CakeDecoration::ViewStart() {
    if (!bottomPanel) return;
    // The steps run one after another, so the buttons and the thumbs appear only when the panel
    // has reached its resting place.
    bottomPanel->runAction(Sequence::create(
        DelayTime::create(kPanelWait), CallFunc::create([] { frame::playSound(kPanelSound); }),
        EaseBackOut::create(MoveTo::create(kPanelTravel, itemPanelSetup().panelPosition)), CallFunc::create([this] {
            popInMainThumbs();
            SubPanelcome();
        })));
}

void CakeDecoration::SubPanelcome() {
    if (!subThumbScroll || !bottomPanel) return;
    // The cakes show 5 thumbs, the other categories 10; onTouchesEnded and pressDone use this
    // count as the range of live thumbs.
    itemCount = currentCategory == kCakeCategory ? kCakes : kItems;
    const float width = frame::fromLeft(currentCategory == kCakeCategory ? kCakeRowWidth : kItemRowWidth);
    const Size content{width, bottomPanel->getContentSize().height};
    subThumbScroll->setContentSize(content);
    frame::glideRowIn(subThumbScroll, frame::RowDirection::Horizontal, background, kRowGlide, kRowLock);
    // All ten thumbs are reset, not just itemCount of them: going from ten items back to the cakes
    // must leave 6 to 10 hidden, and a pulse or tint from the last category must not carry over.
    for (int k = 1; k <= subThumbs.count(); ++k) {
        Sprite* thumb = subThumbs[k];
        thumb->setVisible(false);
        thumb->setOpacity(kSelectable);
        frame::stopAndWhiten(thumb);
        thumb->setRotation(0);
        thumb->setPosition(subThumbPosition(k, content));
    }
    // This has to follow the reset loop, which would stop the pulse and restore the opacity. The
    // flag drops after one fill, so coming back to the cakes does not mark cake 1 again.
    if (firstPanelFill) {  // cake 1 is on show
        firstPanelFill = false;
        itemRow.pulse(1);
        subThumbs[1]->setOpacity(kMarkedOpacity);
    }
    for (int k = 1; k <= itemCount; ++k) {
        subThumbs[k]->setTexture(frame::formatPicture(kSubThumbPattern, currentCategory, k));
        subThumbs[k]->setVisible(true);
    }
}

void CakeDecoration::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 point = contentLayer->convertTouchToNodeSpace(touch);
    // The done button takes the touch for itself; a hit on a category button does not, and goes on
    // to startStroke with the paint already disarmed.
    if (done.tap(point, nullptr, [this] { pressDone(); })) return;
    if (const int k = mainThumbAt(point)) chooseCategoryAt(k);
    startStroke(point);
    if (eatMode) bite(point);
}

void CakeDecoration::onTouchesMoved(Touch* touch, Event*) {
    // Both conditions matter: changing the category disarms the paint, and later moves of a stroke
    // still running are then ignored.
    if (paintArmed && isStrokeActive()) moveStroke(contentLayer->convertTouchToNodeSpace(touch));
}

void CakeDecoration::onTouchesEnded(Touch* touch, Event*) {
    if (isTap(touch)) {
        // The range test comes before chooseItem in the condition, so a number outside the shown
        // thumbs records no choice: with the cakes open, 7 is turned away because itemCount is 5.
        const int n = subThumbAt(touch);
        // Only a chosen item counts its category as used.
        if (n >= 1 && n <= itemCount && chooseItem(n) == frame::ItemChoice::Chosen) {
            applyItem(n, subThumbScroll->convertTouchToNodeSpace(touch));
            // Runs while a topping or plate may still be flying, so the level can complete before
            // the last picture lands.
            completeIfAllUsed();
        }
    }
    // Outside the tap test, so a drag ends its stroke too.
    endStroke();
}

void CakeDecoration::chooseCategoryAt(int k) {
    paintArmed = false;
    if (rubHint) rubHint->setVisible(false);
    selectCategory(k);  // the sound, the tint pulse and SubPanelcome
}

// The panels leave and the eating starts.
void CakeDecoration::pressDone() {
    for (Sprite* thumb : mainThumbs) {
        frame::stopAndWhiten(thumb);
        thumb->setOpacity(kClosedOpacity);
        thumb->runAction(EaseBackIn::create(ScaleTo::create(kThumbsClose, 0)));
    }
    if (subThumbScroll) subThumbScroll->setTouchEnabled(false);
    for (int k = 1; k <= itemCount; ++k) {
        frame::stopAndWhiten(subThumbs[k]);
        subThumbs[k]->setOpacity(kClosedOpacity);
    }
    // The panel's exit runs as its own action, so kEatWait counts from the moment the panel starts
    // to leave, not from its end. Eating begins kPanelLeaveWait plus kEatWait after the press.
    background->runAction(
        Sequence::create(DelayTime::create(kPanelLeaveWait), CallFunc::create([this] {
                             frame::playSound(kPanelSound);
                             if (bottomPanel)
                                 bottomPanel->runAction(Sequence::create(
                                     EaseBackIn::create(MoveBy::create(kPanelLeave, kPanelLeaveBy)), Hide::create()));
                         }),
                         DelayTime::create(kEatWait), CallFunc::create([this] {
                             frame::playSound(kTapToEatSound);
                             TapToEat();
                             tapHint->setVisible(true);
                         })));
}

void CakeDecoration::applyItem(int item, Vec2 rowPoint) {
    paintArmed = false;
    switch (currentCategory) {
        case kCakeCategory: chooseCake(item); break;
        case kColourCategory: chooseColour(item); break;
        case kDecorationCategory: chooseDecoration(item); break;
        case kToppingCategory: flyTopping(item, rowPoint); break;
        case kPlateCategory: flyPlate(item, rowPoint); break;
        default: break;
    }
}

// A new cake: the colour, the decoration, the topping and the paint go;
// the plate stays.
void CakeDecoration::chooseCake(int n) {
    lockInput(kCakeLock);
    if (hairCompleteParticle) hairCompleteParticle->resetSystem();
    cakeNumber = n;
    cakeColor->setVisible(false);
    decoration->setVisible(false);
    topping->setOpacity(0);
    resetPaint();
    cake->setTexture(frame::formatPicture(kCakePattern, n));
    cake->runAction(frame::wobble());
    stepFeedbackWithCoinPraise(cake->getPosition());
}

void CakeDecoration::chooseDecoration(int n) {
    lockInput(kDecorationLock);
    // Cuts short an arrival still in progress, whose closing callback would otherwise give its
    // feedback as well; opacity and scale are then set afresh so the new picture starts from the
    // same state.
    decoration->stopAllActions();
    decoration->setTexture(frame::formatPicture(kDecorationPattern, n));
    decoration->setOpacity(0);
    decoration->setVisible(true);
    decoration->setScale(kDecorationStartScale);
    decoration->runAction(
        Sequence::create(Spawn::create(ScaleTo::create(kDecorationArrive, 1), FadeTo::create(kDecorationArrive, 255)),
                         CallFunc::create([this] { stepFeedbackWithCoinPraise(decoration->getPosition()); })));
}

void CakeDecoration::flyTopping(int n, Vec2 rowPoint) {
    lockInput(kToppingLock);
    // The name is built once and captured by value, since the landing callback runs after this
    // function has returned. Until then the cake keeps its old topping.
    const std::string picture = frame::formatPicture(kToppingPattern, n);
    frame::FlyCopy how;
    how.seconds = kFlySeconds;
    how.z = kFlyZ;
    frame::flyCopy(contentLayer, picture, flightStart(bottomPanel, rowPoint), kTopping, how, [this, picture] {
        frame::stopAllSounds();
        topping->setTexture(picture);
        topping->setVisible(true);
        topping->setOpacity(kReadyOpacity);
        // The topping starts kToppingDrop above its place and settles down by the same amount, so
        // it ends at kTopping and the feedback reads that position.
        topping->setPosition(kTopping + Vec2{0, kToppingDrop});
        topping->runAction(
            Sequence::create(MoveBy::create(kToppingSettle, {0, -kToppingDrop}),
                             CallFunc::create([this] { stepFeedbackWithCoinPraise(topping->getPosition()); })));
    });
}

void CakeDecoration::flyPlate(int n, Vec2 rowPoint) {
    lockInput(kPlateLock);
    const std::string picture = frame::formatPicture(kPlatePattern, n);
    // The landing point is measured from the plate's position, raised by kPlateLandingRise; only
    // the copy goes there, and the plate itself does not move.
    const Vec2 landing = plate->getPosition() + Vec2{0, kPlateLandingRise};
    frame::FlyCopy how;
    how.seconds = kFlySeconds;
    how.startScale = kPlateFlyStartScale;
    how.z = kFlyZ;
    frame::flyCopy(contentLayer, picture, flightStart(bottomPanel, rowPoint), landing, how,
                   [this, picture, n, landing] {
                       frame::stopAllSounds();
                       plate->setTexture(picture);
                       // Plate 3 takes kShadowOffsets[2]; the shadow changes together with the
                       // picture, at the landing.
                       plateShadow->setPosition(kShadowOffsets[size_t(n - 1)]);
                       stepFeedbackWithCoinPraise(landing);
                   });
}

// The first choice that leaves no category unused completes the level and
// brings the done button.
void CakeDecoration::completeIfAllUsed() {
    // The finished test keeps later choices from scheduling the button again.
    if (!categoryProgress.allUsed() || finished) return;
    // The same delay is used for the completion and the done button, so both fall due together.
    finishOnce(kCompletionDelay);
    background->runAction(
        Sequence::create(DelayTime::create(kCompletionDelay), CallFunc::create([this] { done.show(); })));
}
