/*
 * Builds the photo shoot's scene, brings it in and handles its touches up to the camera. The build
 * methods place characters, panel and thumbs away from their resting places, and ViewStart slides
 * them in. A node's opacity doubles as its state: touches act on it at kReacts and pass it by at
 * the closed or marked values. This leads the player from the list thumb to a background and then
 * to the camera. From there photoMode hands touches to the frame and the close button, until the
 * photo is closed.
 */
#include "game/activities/photoshoot/PhotoShootView.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/dressed/PhotoShootGirl.h"
#include "game/activities/photoshoot/PhotoShootViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Animations.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/frame/ThumbRow.h"

using namespace engine;
using namespace photoshoot;

namespace {

ActivityOptions photoShootOptions() {
    ActivityOptions options;
    // Background 1 is on show from the start, which is why openBackgrounds marks thumb 1 as
    // selected.
    options.backgroundPicture = frame::formatPicture(kBackgroundPattern, 1);
    options.startLockSeconds = kStartLock;
    options.firstStepDelay = 0;  // the entrance starts with the scene
    return options;
}

// Forever: scale to `in` in `inSeconds`, back to `rest` in `outSeconds`.
Action* breathing(Vec2 in, float inSeconds, Vec2 rest, float outSeconds) {
    // ScaleTo aims at fixed scales, so the breathing does not drift however long it runs.
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(inSeconds, in.x, in.y), ScaleTo::create(outSeconds, rest.x, rest.y)));
}

}  // namespace

PhotoShootView::PhotoShootView() : Activity("PhotoShootView", photoShootOptions()) {}

// A node's bounding box is in its parent's space, so the point must be in that space too: this
// works for nodes placed directly in the content layer. A null node is never touched.
bool PhotoShootView::touchesNode(const Node* node, Vec2 contentPoint) const {
    return node && node->getBoundingBox().containsPoint(contentPoint);
}

// --- building ------------------------------------------------------------------

void PhotoShootView::buildScene() {
    buildCharacters();
    buildPanel();
    buildPhotoFrame();
    buildHints();
    // Transparent until takePhoto fades it in. The global order sorts it against the whole scene
    // instead of only its siblings, so the white can cover nodes in other branches.
    flash = frame::addSprite(*this, kFlash, frame::layerPoint(kFlashAt.x, kFlashAt.y), kFlashZ, "flash");
    if (flash) {
        flash->setOpacity(0);
        flash->setGlobalZOrder(kFlashZ);
    }
    // Kept as a member because developed restarts it after each photo.
    hairCompleteParticle =
        addParticle(kHairCompleteParticle, frame::layerPoint(kHairParticleAt.x, kHairParticleAt.y), kParticleZ);
    if (hairCompleteParticle) hairCompleteParticle->setName("hairCompleteParticle");
}

// Both start kCharacterShift to the side of where they stand; ViewStart moves them in by the same
// amount. Breathing changes only the scale and the entrance only the position, so the two can run
// at once.
void PhotoShootView::buildCharacters() {
    boy = frame::addSprite(*this, kBoy, frame::layerPoint(kBoyStart.x, kBoyStart.y), kCharacterZ, "boy");
    if (boy) {
        boy->setAnchorPoint(kCharacterAnchor);
        boy->setScale(kBoyScale);
        boy->runAction(breathing(kBoyBreathIn, kBoyBreathHalf, {kBoyScale, kBoyScale}, kBoyBreathHalf));
        // The clothes are built onto the character's sprite, so they move and breathe with it.
        boyDressed = dressed::dressBoy(boy, dressed::BoyOutfit::Stored);
    }
    girl = frame::addSprite(*this, kGirl, frame::layerPoint(kGirlStart.x, kGirlStart.y), kCharacterZ, "girl");
    if (girl) {
        girl->setAnchorPoint(kCharacterAnchor);
        girl->setScale(kGirlScale);
        girl->runAction(
            breathing(kGirlBreathIn, kGirlBreathInSeconds, {kGirlScale, kGirlScale}, kGirlBreathOutSeconds));
        girlDressed = dressed::buildDressedGirl(girl, dressed::kPhotoShootGirl);
    }
}

// Panel and main thumbs are built kBelowScreen under their places. ViewStart lifts the thumbs by
// the same distance, so a change to the offset must reach both.
void PhotoShootView::buildPanel() {
    const float panelY = frame::fromBottom(kPanelY);
    bottomPanel = frame::addSprite(*this, kBottomPanel, frame::layerPoint(320, panelY - kBelowScreen), kBottomPanelZ,
                                   "bottomPanel");
    for (int k = kListThumb; k <= kCameraThumb; ++k) {
        const Vec2 at = k == kListThumb ? kMainThumb1 : kMainThumb2;
        Sprite* thumb = frame::addSprite(*this, frame::formatPicture(kMainThumbPattern, k),
                                         frame::layerPoint(at.x, frame::fromBottom(at.y) - kBelowScreen), kMainThumbZ,
                                         frame::nodeName("mainThumb", k));
        if (!thumb) continue;
        // Closed thumbs ignore touches. The list opens at the end of the entrance, the camera once
        // a chosen background has faded in.
        thumb->setOpacity(kClosedOpacity);
        // Added in number order, because the thumbs are looked up by number later.
        mainThumbs.push_back(thumb);
    }
    if (!bottomPanel) return;

    const Size panel = bottomPanel->getContentSize();
    subThumbScroll = ScrollView::create({kRowViewWidth, panel.height});
    if (!subThumbScroll) return;
    subThumbScroll->setName("subThumbScroll");
    subThumbScroll->setDirection(ScrollView::Direction::Horizontal);
    subThumbScroll->setContentSize({frame::fromLeft(kRowContentWidth), panel.height});
    subThumbScroll->setAnchorPoint({0, 0});
    subThumbScroll->setPosition(kRowCorner);
    // The row waits at its far end, from where openBackgrounds lets it glide in.
    subThumbScroll->setContentOffset(frame::farEndOffset(subThumbScroll, frame::RowDirection::Horizontal));
    bottomPanel->addChild(subThumbScroll);
    const Size content = subThumbScroll->getContentSize();
    const float firstX = std::floor(frame::fromLeft(kFirstThumbX));
    for (int n = 1; n <= kBackgrounds; ++n) {
        Sprite* thumb = Sprite::create(frame::formatPicture(kBackgroundThumbPattern, n));
        if (!thumb) continue;
        thumb->setName(frame::nodeName("subThumb", n));
        // Thumb 1 sits at firstX, thumb 3 two steps further. The row is placed a little below the
        // middle of the panel's height.
        thumb->setPosition({firstX + kThumbStep * float(n - 1), content.height / 2 - kThumbBelowMiddle});
        // Invisible until openBackgrounds, although the row is already in the panel.
        thumb->setOpacity(0);
        // Goes into the container, not the scroll view itself, so that it moves with the
        // scrolling.
        subThumbScroll->getContainer()->addChild(thumb);
        subThumbs.push_back(thumb);
    }
}

// The dark cover is a child of the frame, so dragging the frame carries it along with the photo.
// The frame starts marked and cannot be grabbed until ShowSaveImage has brought it in.
void PhotoShootView::buildPhotoFrame() {
    dimmer = frame::addSprite(*this, kDimmer, frame::layerPoint(kDimmerAt.x, kDimmerAt.y), kDimmerZ, "dimmer");
    if (dimmer) dimmer->setOpacity(0);
    photoFrame =
        frame::addSprite(*this, kFrame, frame::layerPoint(kFrameStart.x, kFrameStart.y), kFrameZ, "photoFrame");
    if (photoFrame) {
        photoFrame->setOpacity(kMarkedOpacity);
        frameDark = frame::addSprite(*this, kFrameDark, kFrameDarkAt, kFrameDarkZ, "frameDark", photoFrame);
    }
    closeButton = frame::addSprite(*this, kCloseButton, frame::layerPoint(kCloseButtonAt.x, kCloseButtonAt.y),
                                   kCloseButtonZ, "closeButton");
    if (closeButton) {
        closeButton->setVisible(false);
        // Pulses from the start, even while hidden, and is stopped by closePhoto.
        closeButton->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(kClosePulseHalf, kClosePulse), ScaleTo::create(kClosePulseHalf, 1))));
    }
}

void PhotoShootView::buildHints() {
    tapHint = frame::addTapHint(*this, frame::layerPoint(kTapHintStart.x, kTapHintStart.y), kTapHintZ);
    frame::ProgressBarLook look;
    // The bar is built at its hidden place; ShowSaveImage slides it to the shown one and
    // closePhoto back again.
    look.start = frame::layerPoint(kProgressHidden.x, kProgressHidden.y);
    look.shown = frame::layerPoint(kProgressShown.x, kProgressShown.y);
    look.z = kProgressZ;
    progress.build(contentLayer, look);
    dragHint =
        frame::addSprite(*this, kHint, frame::layerPoint(kDragHintStart.x, kDragHintStart.y), kDragHintZ, "dragHint");
    if (dragHint) dragHint->setVisible(false);
}

// --- the entrance ------------------------------------------------------------------

void PhotoShootView::ViewStart() {
    frame::playSound(kEntrySound);
    if (boy) boy->runAction(MoveBy::create(kEntrance, {-kCharacterShift, 0}));
    if (girl) girl->runAction(MoveBy::create(kEntrance, {kCharacterShift, 0}));
    auto panelIn = [this] {
        frame::playSound(kPanelSound);
        if (bottomPanel)
            bottomPanel->runAction(
                EaseBackOut::create(MoveTo::create(kPanelSlide, frame::layerPoint(320, frame::fromBottom(kPanelY)))));
        // The camera slides in but stays closed, since no background has been chosen yet.
        if (mainThumbs.contains(kCameraThumb))
            mainThumbs[kCameraThumb]->runAction(EaseBackOut::create(MoveBy::create(kPanelSlide, {0, kBelowScreen})));
        if (!mainThumbs.contains(kListThumb)) return;
        Sprite* list = mainThumbs[kListThumb];
        // Order matters: the hint takes its place from the thumb's position, which is right only
        // after the slide, and the fade to kReacts comes last so the thumb cannot be pressed while
        // it moves.
        list->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(kPanelSlide, {0, kBelowScreen})),
                                         CallFunc::create([this, list] {
                                             if (!tapHint) return;
                                             tapHint->setPosition(list->getPosition() + kHintBesideThumb);
                                             tapHint->setVisible(true);
                                         }),
                                         FadeTo::create(kThumbFadeIn, kReacts)));
    };
    if (background) background->runAction(Sequence::create(DelayTime::create(kPanelDelay), CallFunc::create(panelIn)));
}

// --- touches ---------------------------------------------------------------------------

// Reached only while the input is free (obeysInputLock).
void PhotoShootView::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 point = contentLayer->convertTouchToNodeSpace(touch);
    // Outside a photo the two main thumbs are tested here; the row of backgrounds waits for the
    // finger to lift, in onTouchesEnded.
    if (!photoMode) {
        if (mainThumbs.contains(kListThumb)) {
            Sprite* list = mainThumbs[kListThumb];
            if (touchesNode(list, point) && list->isVisible() && list->getOpacity() == kReacts) {
                openBackgrounds();
                return;
            }
        }
        if (mainThumbs.contains(kCameraThumb)) {
            Sprite* camera = mainThumbs[kCameraThumb];
            if (touchesNode(camera, point) && camera->getOpacity() == kReacts) takePhoto();
        }
        return;
    }
    // One touch cannot do both: developed takes kReacts from the frame before it brings in the
    // close button.
    if (photoFrame && touchesNode(photoFrame, point) && photoFrame->getOpacity() == kReacts) grabFrame();
    if (closeButton && touchesNode(closeButton, point) && closeButton->isVisible() &&
        closeButton->getOpacity() == kReacts)
        closePhoto();
}

void PhotoShootView::onTouchesMoved(Touch* touch, Event*) {
    if (isDragging()) dragFrame(contentLayer->convertTouchToNodeSpace(touch));
}

// A drag is ended first, even under an input lock. Choosing a background happens on release and
// only for a tap, so that dragging the row scrolls it without choosing anything. After developed
// has ended a drag, lifting the finger falls through to the photoMode test and does nothing.
void PhotoShootView::onTouchesEnded(Touch* touch, Event*) {
    if (isDragging()) {
        releaseFrame();
        return;
    }
    if (photoMode || !isTap(touch) || isInputLocked()) return;
    // Thumbs count from 1, so 0 means that none was hit.
    if (const int n = frame::thumbInRowAt(subThumbScroll, subThumbs, touch)) chooseBackground(n);
}

// --- the backgrounds ---------------------------------------------------------------------

void PhotoShootView::openBackgrounds() {
    TapSound();
    lockInput(kListLock);
    Sprite* list = mainThumbs[kListThumb];
    list->setOpacity(kMarkedOpacity);
    list->setTexture(frame::formatPicture(kMainThumbSelectedPattern, kListThumb));
    list->runAction(
        Sequence::create(ScaleTo::create(kThumbPressHalf, kThumbPressScale), ScaleTo::create(kThumbPressHalf, 1)));
    if (tapHint) tapHint->setVisible(false);
    for (Sprite* thumb : subThumbs) thumb->setOpacity(kReacts);
    if (subThumbs.contains(1)) {
        // Background 1 is the one on show: it starts selected.
        subThumbs[1]->setOpacity(kMarkedOpacity);
        subThumbs[1]->runAction(frame::tintPulseForever(kSelectedTint, {255, 255, 255}));
    }
    frame::glideRowIn(subThumbScroll, frame::RowDirection::Horizontal, background, kRowGlide, kRowGlideLock);
}

// `n` counts from 1. All thumbs are reset instead of just the last chosen one: going from 1 to 7
// stops the tint on 1 and makes it choosable again, while 7 is marked and ignores further taps.
void PhotoShootView::chooseBackground(int n) {
    TapSound();
    for (Sprite* thumb : subThumbs) {
        thumb->setOpacity(kReacts);
        frame::stopAndWhiten(thumb);
    }
    // Holds off another choice while this one starts to come in.
    lockInput(kChoiceLock);
    Sprite* chosen = subThumbs[n];
    chosen->setOpacity(kMarkedOpacity);
    chosen->runAction(frame::tintPulseForever(kSelectedTint, {255, 255, 255}));
    // Runs beside the tint pulse, as one changes the colour and the other the shape.
    chosen->runAction(frame::itemSquash());
    // Set before the fade begins. The camera opens after it, so an open camera always has a
    // background behind it, as checkInvariants demands.
    backgroundChosen = n;

    const std::string picture = frame::formatPicture(kBackgroundPattern, n);
    Sprite* incoming = frame::addSprite(*this, picture, frame::layerPoint(kBackgroundAt.x, kBackgroundAt.y),
                                        kBackgroundZ, "incomingBackground");
    frame::playSound(kBackgroundSound);
    if (!incoming) return;
    incoming->setOpacity(0);
    // The new picture fades in over the old one. The lasting background then takes over its
    // texture, and only after that is the incoming sprite removed, so the old picture does not
    // flash up between. The background node itself is kept because other delayed actions run on
    // it. `picture` is captured by value, as this function has returned by then.
    incoming->runAction(Sequence::create(FadeTo::create(kBackgroundFade, kReacts), CallFunc::create([this, picture] {
                                             if (background) background->setTexture(picture);
                                             if (mainThumbs.contains(kCameraThumb)) {
                                                 Sprite* camera = mainThumbs[kCameraThumb];
                                                 camera->setOpacity(kReacts);
                                                 if (tapHint) {
                                                     // The hint moves on from the list to the next thing
                                                     // to press, until takePhoto hides it.
                                                     tapHint->setPosition(camera->getPosition() + kHintBesideThumb);
                                                     tapHint->setVisible(true);
                                                 }
                                             }
                                         }),
                                         RemoveSelf::create()));
}
