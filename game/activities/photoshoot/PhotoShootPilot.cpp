/*
 * Plays the photo shoot by touching the screen and watching what the view then shows. play walks
 * through the steps in order: waitReady polls until the step's target would accept a touch, then
 * playStep touches it and waits for the visible effect. Opacity is the main signal, as the view
 * itself uses kReacts to decide what can be pressed. Waits have time limits, and the first one to
 * run out ends the run with a message.
 */
#include "game/activities/photoshoot/PhotoShootPilot.h"

#include <algorithm>
#include <string>

#include "engine/scene/Sprite.h"
#include "game/activities/photoshoot/PhotoShootView.h"
#include "game/activities/photoshoot/PhotoShootViewTables.h"

namespace {
constexpr double kPhotoTimeout = 6;  // seconds from the camera until the frame can be grabbed
constexpr double kCloseTimeout = 4;  // seconds from the last move until the close button takes touches
// The limit only ends a run in which the photo does not develop; normally the view ends the drag
// first.
constexpr int kMaxShakes = 400;      // moves; 245 develop the photo
constexpr float kShake = 40;         // content units the frame is shaken to each side
}  // namespace

// Most steps also wait for the input lock to end, since a target can already look open while
// touches are still held off. Steps without a case count as ready.
bool PhotoShootPilot::waitReady(int step) {
    using namespace photoshoot;
    switch (step) {
        case OpenBackgrounds: {
            engine::Sprite* list = view_->mainThumbs[kListThumb];
            return waitUntil([&] { return list->getOpacity() == kReacts && !view_->isInputLocked(); }, kReadyTimeout) ||
                   fail("the backgrounds button never opened");
        }
        case ChooseBackground:
            return waitUntil(
                       [&] {
                           return view_->subThumbs[kBackground]->getOpacity() == kReacts && !view_->isInputLocked();
                       },
                       kReadyTimeout) ||
                   fail("the backgrounds never came in");
        case TakePhoto: {
            engine::Sprite* camera = view_->mainThumbs[kCameraThumb];
            return waitUntil([&] { return camera->getOpacity() == kReacts && !view_->isInputLocked(); },
                             kReadyTimeout) ||
                   fail("the camera never opened");
        }
        case Develop:
            // The frame reaches kReacts as the last action of its entrance, so this covers the
            // flash, the delay and the slide.
            return waitUntil([&] { return view_->getPhotoFrame()->getOpacity() == kReacts && !view_->isInputLocked(); },
                             kPhotoTimeout) ||
                   fail("the photo never arrived in its frame");
        case ClosePhoto: {
            engine::Sprite* close = view_->getCloseButton();
            return waitUntil([&] { return close->isVisible() && close->getOpacity() == kReacts; }, kCloseTimeout) ||
                   fail("the close button never showed");
        }
        default: return true;
    }
}

// If the first touch misses the frame, isDragging is false at once, no move is made, and the check
// of the darkness at the end reports the failure.
bool PhotoShootPilot::develop() {
    // Small shakes to either side of where the frame rests; every move
    // lightens the photo.
    const engine::Vec2 home = contentPointOf(view_->getPhotoFrame());
    fingerDown(home);
    bool halfway = false;
    for (int m = 0; m < kMaxShakes && view_->isDragging(); ++m) {
        // Measured from home each time, so the frame does not wander: move 0 goes to 40 left of
        // home, move 1 to 40 right, move 2 to 40 left again.
        moveFinger(home + engine::Vec2{m % 2 ? kShake : -kShake, 0});
        if (!halfway && view_->progressPercent() >= 50) {
            moment("the photo half developed");
            halfway = true;
        }
    }
    lift();
    // developed sets the cover to exactly 0.
    return view_->getFrameDark()->getOpacity() == 0 || fail("the photo did not develop");
}

bool PhotoShootPilot::playStep(int step) {
    using namespace photoshoot;
    switch (step) {
        case OpenBackgrounds:
            tapNode(view_->mainThumbs[kListThumb]);
            return waitUntil([&] { return view_->subThumbs[kBackground]->getOpacity() == kReacts; }, 1) ||
                   fail("the backgrounds did not open");
        case ChooseBackground:
            if (!chooseItem(kBackground)) return false;
            // The camera opens when the new background has finished fading in, so this waits for
            // the fade as well.
            if (!waitUntil([&] { return view_->mainThumbs[kCameraThumb]->getOpacity() == kReacts; }, 2))
                return fail("background " + std::to_string(kBackground) + " did not come in");
            moment("a background chosen");
            return true;
        case TakePhoto:
            tapNode(view_->mainThumbs[kCameraThumb]);
            // takePhoto sets photoMode during the touch itself, so there is nothing to wait for.
            if (!view_->isPhotoMode()) return fail("the camera did not take a photo");
            // Missing the flash at full white costs only the moment, not the step.
            if (waitUntil([&] { return view_->getFlash()->getOpacity() == 255; }, 2)) moment("the flash");
            if (!waitUntil([&] { return view_->getPhotoPicture() != nullptr; }, kPhotoTimeout))
                return fail("no photo came into the frame");
            return true;
        case Develop:
            moment("the photo arrives dark");
            if (!develop()) return false;
            return true;
        case ClosePhoto:
            moment("the photo developed");
            tapNode(view_->getCloseButton());
            return waitUntil([&] { return !view_->isPhotoMode(); }, kCloseTimeout) || fail("the photo did not close");
        default: return false;
    }
}

// Stops before step `untilStep`, with that step ready. With 3 it plays steps 1 and 2, then waits
// for the camera; with 6 it plays all five and checks the completion. Values outside 1 to 6 are
// clamped, so 0 acts as 1 and 9 as 6.
PhotoShootPilot::Result PhotoShootPilot::play(int untilStep) {
    view_ = begin<PhotoShootView>();
    if (!view_) return result(0);
    const int last = std::clamp(untilStep, 1, stepCount() + 1);
    int step = 1;
    bool ok = waitReady(OpenBackgrounds);
    if (ok) moment("the girl and the boy are in");
    for (; ok && step < last; ++step) {
        note("photo shoot: step " + std::to_string(step));
        ok = waitReady(step) && playStep(step);
    }
    if (ok && last <= stepCount()) ok = waitReady(last);
    if (ok && last > stepCount()) {
        moment("level complete");
        ok = expectCompletion(photoshoot::kLevel);
    }
    Result r = result(step);
    // Both must hold: what the base class recorded during the run and the outcome of the steps.
    r.ok = r.ok && ok;
    return r;
}
