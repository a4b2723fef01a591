// The photo half of the photo shoot: the camera, the capture into
// "Vellmora_PS.png", the photo sliding in dark inside the frame,
// developing it by dragging the frame, and closing it.
#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "game/activities/photoshoot/PhotoShootView.h"
#include "game/activities/photoshoot/PhotoShootViewTables.h"
#include "game/core/HostActivity.h"
#include "game/core/NodeStates.h"
#include "game/frame/Placement.h"
#include "game/frame/SceneCapture.h"
#include "game/frame/SettingPanel.h"
#include "game/frame/Sounds.h"
#include "game/frame/ThumbBasics.h"
#include "game/frame/UnsqueezeGuard.h"

using namespace engine;
using namespace photoshoot;

namespace {
// The frame's tag holds the drag state: grabFrame sets it, and both developed and releaseFrame
// clear it.
constexpr int kDragging = 1;
constexpr int kResting = 0;
}  // namespace

// Steps are ordered around the capture. The tap hint has to go first because CaptureScreenShot
// hides the thumbs and panels but not the hint, which would otherwise be in the photo. The flash
// starts afterwards, so its white is not in the picture either. From photoMode on, onTouchesBegan
// sends touches to the frame and the close button instead of the thumbs, until closePhoto clears
// it.
void PhotoShootView::takePhoto() {
    if (tapHint) tapHint->setVisible(false);
    lockInput(kCameraLock);
    frame::playSound(kCameraSound);
    CaptureScreenShot();
    photoMode = true;
    if (flash)
        flash->runAction(
            Sequence::create(DelayTime::create(kFlashDelay), FadeTo::create(kFlashFade, 255),
                             DelayTime::create(kFlashHold), FadeTo::create(kFlashFade, 0), CallFunc::create([this] {
                                 // The photo comes in kShowPhotoDelay after the flash has faded
                                 // out, which also gives the save time to report its path.
                                 scheduleOnce([this](float) { ShowSaveImage(); }, kShowPhotoDelay, "ShowSaveImage");
                             })));
    Sprite* camera = mainThumbs[kCameraThumb];
    const std::string pressed = frame::formatPicture(kMainThumbSelectedPattern, kCameraThumb);
    const std::string resting = frame::formatPicture(kMainThumbPattern, kCameraThumb);
    // The thumb takes its pressed picture at the smallest point of the squash and its resting one
    // at the end. Its opacity stays at kReacts, so the camera can be pressed again once this photo
    // is closed.
    camera->runAction(Sequence::create(ScaleTo::create(kThumbPressHalf, kThumbPressScale),
                                       CallFunc::create([camera, pressed] { camera->setTexture(pressed); }),
                                       ScaleTo::create(kThumbPressHalf, 1),
                                       CallFunc::create([camera, resting] { camera->setTexture(resting); })));
    // The background only carries the delay here; nothing about it changes.
    if (background)
        background->runAction(Sequence::create(DelayTime::create(kCameraFeedbackDelay), CallFunc::create([this] {
                                                   Tool_Complete_Particle(kCameraFeedbackAt, false);
                                                   if (settingPanel) settingPanel->play_vocal();
                                               })));
}

void PhotoShootView::CaptureScreenShot() {
    // The photo is the visible area in design units, one pixel each.
    const int width = static_cast<int>(frame::visibleRatioX() * 640);
    // The cast drops any fraction. With a vertical ratio of 0.75 the height is 852 pixels, with 1
    // it is 1136.
    const int height = static_cast<int>(frame::visibleRatioY() * 1136);
    RefPtr<RenderTexture> target;
    {
        // The guard lives to the end of this block, so the content layer is back to normal before
        // the save is started.
        frame::ContentLayerAtOrigin squeezed(contentLayer, kCaptureSqueeze);
        auto showPanel = [this](bool shown) {
            if (settingPanel) settingPanel->setVisible(shown);
            for (Sprite* thumb : mainThumbs) thumb->setVisible(shown);
            if (bottomPanel) bottomPanel->setVisible(shown);
        };
        showPanel(false);
        target = frame::capturePicture(this, width, height);
        showPanel(true);
    }

    // A report of an earlier capture's save must not decide what this
    // photo shows, so each save knows its capture's number.
    const int capture = ++captures;
    // Holding the texture keeps the picture alive after `target` goes at the end of this function.
    // ShowSaveImage needs it when the save is late or has failed. Clearing the path stops it from
    // loading the file of an earlier photo.
    keptPicture = target ? target->getTexture() : nullptr;
    savedPath.clear();
    frame::PictureSave save;
    save.fileName = kPhotoFile;
    save.emptyTextureCache = true;  // the next load of the file reads this photo
    save.owner = this;
    // If photo 2 is taken before photo 1's save reports, the report carries capture 1 while
    // captures is 2, and it is dropped. A failed save leaves savedPath empty, which selects the
    // picture in memory.
    save.done = [this, capture](bool ok, const std::string& path) {
        if (!ok || capture != captures) return;
        savedPath = path;
        currentHost().pictureSaved(path);
    };
    frame::saveToFile(target.get(), save);
}

// Puts the photo into the frame while the frame is still at its start, darkens the cover, then
// runs one chain: bar in, frame in, dimmer and hint, and last the fade that lets the frame be
// grabbed.
void PhotoShootView::ShowSaveImage() {
    // The file this capture wrote, when its save has succeeded; else the
    // same picture from memory.
    Sprite* photo = savedPath.empty() ? nullptr : frame::loadSavedPicture(savedPath);
    if (!photo && keptPicture) photo = Sprite::createWithTexture(keptPicture.get());
    if (photo && photoFrame) {
        photo->setName("photoPicture");
        photo->setPosition(kPhotoAt);
        photo->setScaleX(kPhotoScaleX);
        photo->setScaleY(kPhotoScaleY);
        photoFrame->addChild(photo, kPhotoZ);  // over the earlier photos, under the dark cover
        photoPicture = photo;
    }
    // The cover is left at 0 by the photo developed before, so each new photo has to be darkened
    // again.
    if (frameDark) frameDark->setOpacity(kReadyOpacity);
    if (!photoFrame) return;

    auto barIn = [this] {
        frame::playSound(kEntrySound);
        // An earlier photo leaves the bar full.
        progress.reset();
        if (Sprite* bar = progress.frame())
            bar->runAction(EaseBackOut::create(
                MoveTo::create(kProgressSlide, frame::layerPoint(kProgressShown.x, kProgressShown.y))));
    };
    auto dim = [this] {
        if (dimmer) dimmer->runAction(FadeTo::create(kDimmerFade, 255));
        if (!dragHint) return;
        dragHint->setVisible(true);
        dragHint->stopAllActions();  // a hint from an earlier photo still runs while hidden
        dragHint->runAction(RepeatForever::create(
            Sequence::create(MoveTo::create(kDragHintLeg, frame::layerPoint(kDragHintRight.x, kDragHintRight.y)),
                             MoveTo::create(kDragHintLeg, frame::layerPoint(kDragHintLeft.x, kDragHintLeft.y)))));
    };
    // Slides sideways only: x goes to the middle of the 640 wide layout and y stays as it is.
    const Vec2 onShow{frame::layerPoint(320, 0).x, photoFrame->getPositionY()};
    // The fade to kReacts comes last because onTouchesBegan grabs the frame at that opacity alone.
    // A grab during the slide would fight the running move and store a point on the way as
    // frameHome.
    photoFrame->runAction(
        Sequence::create(DelayTime::create(kFrameEnterDelay), CallFunc::create(barIn),
                         EaseElasticOut::create(MoveTo::create(kFrameSlide, onShow), kFrameElasticPeriod),
                         CallFunc::create(dim), FadeTo::create(kFrameFadeIn, kReacts)));
}

void PhotoShootView::grabFrame() {
    TapSound();
    photoFrame->setTag(kDragging);
    if (dragHint) dragHint->setVisible(false);
    // Both ways out of a drag, releaseFrame and developed, glide back to this point.
    frameHome = photoFrame->getPosition();
}

// Each call counts as one step however far the finger went, so many small moves develop the photo
// faster than one long sweep. The frame's position jumps to the finger, with y held at
// kFrameLowestY or above.
void PhotoShootView::dragFrame(Vec2 point) {
    photoFrame->setPosition({point.x, std::max(point.y, kFrameLowestY)});
    // Stops at 0, since an opacity cannot be negative.
    if (frameDark) frameDark->setOpacity(std::max(0, int(frameDark->getOpacity()) - kDarkPerMove));
    progress.add(kBarPerMove);
    if (!frameDark || frameDark->getOpacity() <= kDevelopedDarkness) developed();
}

// Ends the drag from inside a move, while the finger is still down. The darkness decides when this
// happens, not the bar, so the bar is filled up here whatever the moves have added to it.
void PhotoShootView::developed() {
    progress.fill();
    frame::playSound(kDevelopedSound);
    if (frameDark) frameDark->setOpacity(0);
    photoFrame->setTag(kResting);
    photoFrame->setOpacity(kMarkedOpacity);  // it can no longer be grabbed
    // The close button waits for the glide to end, so the photo cannot be closed while the frame
    // is still on its way home.
    photoFrame->runAction(Sequence::create(MoveTo::create(kFrameHomeGlide, frameHome), CallFunc::create([this] {
                                               if (closeButton) closeButton->setVisible(true);
                                               if (hairCompleteParticle) hairCompleteParticle->resetSystem();
                                               Tool_Complete_Particle(kUnseenFeedbackAt, false);
                                               if (settingPanel) settingPanel->play_vocal();
                                           })));
}

// Darkness and bar are left as they are, so the next grab goes on developing from there.
void PhotoShootView::releaseFrame() {
    photoFrame->setTag(kResting);
    // While the lock lasts, a new grab cannot take a point on the glide for frameHome.
    lockInput(kReleaseLock);
    photoFrame->runAction(MoveTo::create(kFrameHomeGlide, frameHome));
}

void PhotoShootView::closePhoto() {
    TapSound();
    // Without kReacts a second touch on the button is ignored while the closing runs. The endless
    // pulse from buildPhotoFrame must stop too, or it would pull at the same scale as the dip
    // below; it may stop at any size, hence the reset to 1.
    closeButton->setOpacity(kMarkedOpacity);
    closeButton->stopAllActions();
    closeButton->setScale(1);
    if (Sprite* bar = progress.frame())
        bar->runAction(EaseBackIn::create(
            MoveTo::create(kProgressLeave, frame::layerPoint(kProgressHidden.x, kProgressHidden.y))));
    auto leave = [this] {
        if (dimmer) dimmer->runAction(FadeTo::create(kDimmerFadeOut, 0));
        frame::playSound(kEntrySound);
        // The frame is hidden for its jump back to the start, where it waits for the next photo.
        if (photoFrame)
            photoFrame->runAction(
                Sequence::create(EaseBackIn::create(MoveBy::create(kFrameLeave, {kFrameLeaveShift, 0})), Hide::create(),
                                 Place::create(frame::layerPoint(kFrameStart.x, kFrameStart.y)), Show::create()));
        // The rest of the button's sequence still runs while it is hidden. Its opacity goes back
        // to kReacts so that it takes touches when the next photo shows it.
        closeButton->setVisible(false);
        closeButton->setOpacity(kReacts);
    };
    closeButton->runAction(Sequence::create(ScaleTo::create(kCloseDipHalf, kCloseDip),
                                            ScaleTo::create(kCloseDipHalf, 1), CallFunc::create(leave),
                                            DelayTime::create(kCloseSettle), CallFunc::create([this] {
                                                // Cleared after the settle time, so touches do not
                                                // reach the thumbs while the frame begins to leave.
                                                photoMode = false;
                                                finishOnce(0);
                                            })));
}
