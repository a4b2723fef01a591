/*
 * Builds the hand spa's scene and passes each touch to the tool or target it concerns. buildScene
 * creates the sprites and schedules the first highlight; from then on the tray's current step
 * decides what a touch on the entry starts. A press picks up a tool, dabs or begins a rub, moves
 * drive the cutter or the rubbing, and a release ends them or chooses a side item. Progress is
 * shared through stepCount, creamRubPhase and the opacities and tags of the sprites, so a change
 * to one of these values affects several handlers.
 */
#include "game/activities/handspa/HandSpaView.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/handspa/HandSpaViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/frame/ThumbRow.h"

using namespace engine;
using namespace handspa;
using frame::kParkingPosition;
using frame::nodeName;

namespace {

// The order of the table is the order of the steps: its first row becomes tray.entry(1), the
// cutter.
std::vector<frame::TrayEntry> trayEntries() {
    std::vector<frame::TrayEntry> entries;
    for (const ToolEntry& e : kToolEntries) entries.push_back({e.page, e.picture, e.home});
    return entries;
}

// The cutter rides kCutterLift above the finger, so a finger that far below a nail brings the
// cutter onto it.
frame::ToolGeometry cutterGeometry() { return frame::ToolGeometry::fromGrip({kMinFingerY, kCutterLift}); }

}  // namespace

HandSpaView::HandSpaView() : Activity("HandSpaView", ActivityOptions{kBackground, kSceneLock, kToolEnterDelay}) {}

// Also false while there is no settings panel yet.
bool HandSpaView::isSettingPanelOpen() const { return settingPanel && settingPanel->isOpen(); }

// Passes on a null result when the particle could not be made, so callers that keep the pointer
// must allow for it.
ParticleSystem* HandSpaView::addNamedParticle(const std::string& file, Vec2 position, int z, const std::string& name) {
    ParticleSystem* p = addParticle(file, position, z);
    if (p) p->setName(name);
    return p;
}

void HandSpaView::buildScene() {
    // The counter and the phase start clean before any touch can reach the handlers that read
    // them.
    drag = frame::ToolDrag(cutterGeometry());
    stepCount = 0;
    creamRubPhase = false;

    buildHand();
    buildPanel();
    buildSidePanel();
    buildHints();
    buildParticles();

    // ToolEnter runs as the first step (ViewStart) after 1.0 s.
    scheduleOnce([this](float) { WhichToolOpen(); }, kFirstHighlightDelay, "WhichToolOpen");
}

void HandSpaView::buildHand() {
    hand = frame::addSprite(*this, kHandPicture, kHand, kHandZ, "hand");
    hand->setTag(kIdleTag);  // tag 1 while a finger rubs the cream in
    nails = frame::addSprite(*this, kNailsPicture, kHand, kHandZ, "nails");
    // Picture 1 only gives the hidden sprite a texture; chooseSideItem sets the chosen one before
    // showing it.
    polishOverlay = frame::addSprite(*this, frame::formatPicture(kPolishPattern, 1), kHand, kHandZ, "polishOverlay");
    polishOverlay->setVisible(false);
    for (int k = 1; k <= kLongNails; ++k)
        longNails[size_t(k - 1)] = frame::addSprite(*this, frame::formatPicture(kLongNailPattern, k),
                                                    kLongNailPositions[size_t(k - 1)], kHandZ, nodeName("longNail", k));
    for (int i = 1; i <= kCreams; ++i)
        eczemaSpots[size_t(i - 1)] =
            frame::addSprite(*this, kEczemaPicture, kEczemaSpots[size_t(i - 1)], kHandZ, nodeName("eczemaSpot", i));
    // A blob uses visibility for what is seen and opacity for what can be done with it. It goes
    // from hidden and marked to hidden at 255 when the cream is picked up, to visible and marked
    // when dabbed, and then fades down to 0 under the rubbing finger.
    for (int i = 1; i <= kCreams; ++i) {
        Sprite* blob =
            frame::addSprite(*this, kCreamPicture, kCreamBlobs[size_t(i - 1)], kHandZ, nodeName("creamBlob", i));
        blob->setVisible(false);
        blob->setOpacity(kMarkedOpacity);  // not reachable until the cream is picked up
        creamBlobs[size_t(i - 1)] = blob;
    }
    ring = frame::addSprite(*this, frame::formatPicture(kRingPattern, 1), kRing, kRingZ, "ring");
    ring->setVisible(false);
    ring->setOpacity(kMarkedOpacity);
}

void HandSpaView::buildPanel() {
    frame::addSprite(*this, kBottomPanelPicture, kBottomPanel, kPanelZ, "bottomPanel");
    frame::TrayPaging paging;
    // The arriving page waits on one side and the leaving page goes the same distance to the
    // other, so both travel in the same direction.
    paging.waitOffset = kPanelSlide;
    paging.leaveOffset = -kPanelSlide;
    paging.slideSeconds = kPanelSlideSeconds;
    paging.leaveEase = frame::Ease::BackIn;
    paging.arriveEase = frame::Ease::BackOut;
    paging.swapDelay = kPageSwapDelay;
    paging.hideLeaving = true;
    paging.sound = kPanelSound;
    paging.highlightDelay = kNextHighlightDelay;
    frame::TrayLook look;
    look.z = kPanelZ;
    tray.build(trayEntries(), {contentLayer, background, this, nullptr}, paging, look);

    // The tool in the hand is a sprite apart from its tray entry: it stays parked until
    // pickUpCutter shows it and hides the entry.
    cutter = frame::addSprite(*this, kCutterFrame1, kParkingPosition, kCutterZ, "cutter");
}

void HandSpaView::buildSidePanel() {
    sidePanel = frame::addSprite(*this, kSidePanelPicture, kSidePanelWaiting, kSidePanelZ, "sidePanel");
    const float panelWidth = sidePanel->getContentSize().width;
    frame::ThumbRowSetup row;
    row.direction = frame::RowDirection::Vertical;
    row.itemCount = kSideItems;
    row.picturePattern = kSideThumbPattern;
    row.scrollName = "sideScroll";
    row.thumbName = "sideThumb";
    row.position = kSideScrollCorner;
    row.viewSize = {panelWidth, kSideViewHeight};
    row.contentSize = {panelWidth - kSideContentNarrower, kSideContentHeight};
    // Items count from 1 and run downwards: item 1 sits at kSideTopItemY, item 3 two spacings
    // below it.
    row.itemPosition = [](int n, Size content) {
        return Vec2{content.width / 2 + 5, kSideTopItemY - kSideItemSpacing * float(n - 1)};
    };
    row.itemScale = 1;
    row.glide = kSideGlide;
    row.glideLock = kSideGlideLock;
    row.chosen.pulseTint = kSideChosenPulseTint;
    row.chosen.pulseRest = kSideChosenPulseRest;
    row.chosen.squash = frame::ChosenLook::Squash::Dip;
    row.chosen.lock = kSideChoiceLock;
    // The frame's item row: the pilot kit's chooseItem() finds it there.
    itemRow.build(sidePanel, row);
    for (Sprite* thumb : subThumbs) thumb->setOpacity(kMarkedOpacity);  // nothing to choose before the panel comes in

    Sprite* done = frame::addSprite(*this, kDoneButtonPicture, {frame::fromRight(kDoneButtonX), kDoneButtonY},
                                    kDoneButtonZ, "doneButton");
    // Stays hidden until the first choice calls doneButton.show().
    done->setVisible(false);
    const Size size = done->getContentSize();
    // The position is in the button's own coordinates, so half its size puts the particle at its
    // centre.
    frame::carryParticle(done, kDoneButtonParticle, {size.width / 2, size.height / 2});
    frame::DoneButtonLook look;
    look.sound = kPickUpSound;
    look.lockSeconds = kDoneLock;
    doneButton = frame::DoneButton(done, look);
}

void HandSpaView::buildHints() {
    // Indicators wait at the parking place; showNailIndicators moves them onto the nails that are
    // still long.
    for (int k = 1; k <= kIndicators; ++k)
        indicators[size_t(k - 1)] =
            frame::addIndicator(*this, kIndicatorPicture, kParkingPosition, kIndicatorZ, nodeName("indicator", k));

    // The tapping hand: two frames, then its click sparkles once.
    tapHint = frame::addSprite(*this, kTapHintFrame1, kTapHintStart, kTapHintZ, "tapHint");
    tapHint->setVisible(false);
    ParticleSystem* click = ParticleSystem::create(kClickParticle);
    if (click) {
        click->setName("clickParticle");
        click->setScale(frame::commonParticleScale());
        click->setPosition(kClickParticleInHint);
        // Grouped particles move along with the hint when it jumps from one cream to the next.
        click->setPositionType(ParticlePositionType::Grouped);
        // Without the stop the sparkle would start by itself instead of waiting for the end of the
        // first tap.
        click->stopSystem();
        tapHint->addChild(click, -1);
    }
    // The loop runs from the start, even while the hint is hidden, so showing the hint needs no
    // more than setVisible. The captured click pointer is a child of the hint that runs the
    // action, and it may be null.
    tapHint->runAction(RepeatForever::create(Sequence::create(
        Animate::create({kTapHintFrame2, kTapHintFrame1}, kTapHintFrameSeconds), CallFunc::create([click] {
            if (click) click->resetSystem();
        }))));

    rubHint = frame::addSprite(*this, kRubHintPicture, kCreamBlobs[0] + kRubHintOffset, kRubHintZ, "rubHint");
    rubHint->setVisible(false);
}

void HandSpaView::buildParticles() {
    nailCutParticle = addNamedParticle(kNailCutParticleFile, kNailCutParticle, kNailParticleZ, "nailCutParticle");
    // Any of these may be null, which is why chooseSideItem tests each before restarting it.
    for (int k = 1; k <= 5; ++k)
        nailShineParticles[size_t(k - 1)] = addNamedParticle(kNailShineParticleFile, kNailShineParticles[size_t(k - 1)],
                                                             kNailParticleZ, nodeName("nailShineParticle", k));
    toolCompleteParticle =
        addNamedParticle("ToolCompleteParticle.plist", kParkingPosition, kFeedbackParticleZ, "toolCompleteParticle");
    viewCompleteParticle =
        addNamedParticle("ViewCompltParticle.plist", {320, 568}, kFeedbackParticleZ, "viewCompleteParticle");
    // The marker stands for the finger: rubCream tests this sprite, not the bare touch point,
    // against the creams.
    fingerMarker = frame::addSprite(*this, kFootprintPicture, kFingerMarkerStart, kFingerMarkerZ, "fingerMarker");
}

// --- panel pages, highlight, side panel ---------------------------------------

void HandSpaView::ToolEnter() { tray.enterPage(); }

// Runs once from the timer set in buildScene, to highlight the entry of the first step.
void HandSpaView::WhichToolOpen() { tray.highlight(); }

void HandSpaView::SidePnlEnter() {
    // A panel still leaving after the polish's done button would carry the
    // rest of its move into this arrival and end off screen: stop it first.
    sidePanel->stopAllActions();
    // The last exit was a relative move, so the start is set again before the arrival.
    sidePanel->setPosition(kSidePanelWaiting);
    // The row's sets count from 1: step 3 gives 1 for the polishes, step 4 gives 2 for the rings.
    itemRow.refill(tray.step() - 2, background);
    frame::playSound(kSidePanelSound);
    sidePanel->runAction(EaseBackOut::create(
        MoveTo::create(kSidePanelSlide, {frame::fromRight(kSidePanelShownX), kSidePanelWaiting.y})));
}

// --- touches -------------------------------------------------------------------

void HandSpaView::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    Sprite* entry = tray.current();
    // Only an entry at full opacity can be taken; dimmed and marked ones let the touch fall
    // through to the checks below.
    if (entry && entry->getOpacity() == kReadyOpacity && entry->getBoundingBox().containsPoint(p)) {
        takeTool(entry, p);
        // From step 2 on, the touch that takes an entry ends here, so it cannot also dab a cream
        // or press the done button.
        if (tray.step() != 1) return;
    }
    // The third dab starts the rubbing phase; returning here keeps that same touch from starting a
    // rub at once.
    if (dabCream(p)) return;
    // A rub has to begin on the hand, but once the tag is busy rubCream follows the finger
    // wherever it goes.
    if (creamRubPhase && hand->getBoundingBox().containsPoint(p)) {
        TapSound();
        rubHint->setVisible(false);
        hand->setTag(kBusyTag);
    }
    doneButton.tap(p, background, [this] { donePressed(); });
}

void HandSpaView::onTouchesMoved(Touch* touch, Event*) {
    const Vec2 p = contentLayer->convertTouchToNodeSpace(touch);
    Sprite* entry = tray.current();
    // After cutNail has dropped the tag, the finger may still be moving, but the cutter no longer
    // follows it.
    if (tray.step() == 1 && entry && frame::ToolDrag::inHand(entry)) moveCutter(p);
    if (creamRubPhase && hand->getTag() == kBusyTag) rubCream(p);
}

void HandSpaView::onTouchesEnded(Touch* touch, Event*) {
    Sprite* entry = tray.current();
    // Letting go comes before the tap and lock tests below, so a locked input cannot leave the
    // cutter or the hand held.
    if (entry && frame::ToolDrag::inHand(entry)) releaseCutter();
    if (creamRubPhase && hand->getTag() == kBusyTag) {
        hand->setTag(kIdleTag);
        // The phase is still on, so creams are left and the hint returns to ask for another rub.
        rubHint->setVisible(true);
    }
    if (!isTap(touch) || isInputLocked()) return;
    // A result of 0 means that no thumb was hit.
    if (const int n = subThumbAt(touch)) chooseSideItem(n);
}
