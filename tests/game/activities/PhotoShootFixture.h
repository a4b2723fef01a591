// A photo shoot on the tall test phone, with the pictures at the sizes of
// the placeholder assets and sound effects recorded. Helpers play it the
// way a finger does: tap the backgrounds button, tap a background thumb,
// press the camera, grab and shake the frame, tap the close button, with
// the waits each step's lock needs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/render/PictureSaver.h"
#include "engine/storage/UserDefault.h"
#include "game/activities/photoshoot/PhotoShootPilot.h"
#include "game/activities/photoshoot/PhotoShootView.h"
#include "game/activities/photoshoot/PhotoShootViewTables.h"
#include "game/core/SharedState.h"
#include "tests/support/ActivityTest.h"

namespace photoshoottest {

using engine::Vec2;

class PhotoShootTest : public pmtest::ActivityTest<PhotoShootView, PhotoShootPilot> {
protected:
    static constexpr double kReady = 1.55;       // seconds: thumb 1 has faded in, the start lock is over
    static constexpr double kListOpen = 2.05;    // the 2.0 s lock after opening the backgrounds
    static constexpr double kChosen = 1.05;      // the 1.0 s lock after a choice; the camera opens at 0.3 s
    static constexpr double kFrameReady = 3.65;  // from the camera until the frame can be grabbed
    static constexpr double kHomeAgain = 0.55;   // a developed frame glides home, then the close button shows
    static constexpr double kClosed = 1.15;      // from the close tap until the level completes
    static constexpr int kMovesToDevelop = 245;

    void SetUp() override {
        ActivityTest::SetUp();
        addAssetFiles(pmtest::kSparkleParticles);
    }
    void TearDown() override {
        engine::PictureSaver::getInstance()->waitForAll();
        frames(1);
        ActivityTest::TearDown();
    }

    PhotoShootView* startReady() { return startAndWait(kReady); }

    engine::Sprite* listButton() const { return view->mainThumbs[photoshoot::kListThumb]; }
    engine::Sprite* camera() const { return view->mainThumbs[photoshoot::kCameraThumb]; }
    void openList() {
        tapNode(listButton());
        advance(kListOpen);
    }
    void chooseBackground(int n) {
        tapNode(view->subThumbs[n]);
        advance(kChosen);
    }
    // Presses the camera and lets the save finish, so the photo that comes
    // in is read back from its file (when it could be written).
    void pressCamera() {
        tapNode(camera());
        engine::PictureSaver::getInstance()->waitForAll();
        frames(1);
    }
    // From the start to a photo in its frame, ready to be grabbed.
    void toFrameReady(int backgroundNumber = 2) {
        startReady();
        openList();
        chooseBackground(backgroundNumber);
        pressCamera();
        advance(kFrameReady);
    }

    // The frame's engine point where the finger grabs it.
    Vec2 frameGrip() const { return centreOf(view->getPhotoFrame()); }
    // `moves` move events side to side around the grip, finger staying down.
    void shake(int moves) {
        const Vec2 grip = frameGrip();
        for (int m = 0; m < moves; ++m) touchMoved(grip + Vec2{m % 2 ? 30.f : -30.f, 0});
    }
    void developPhoto() {
        touchBegan(frameGrip());
        shake(kMovesToDevelop);
        touchEnded(frameGrip());
        advance(kHomeAgain);
    }
    void closePhoto() {
        tapNode(view->getCloseButton());
        advance(kClosed);
    }

    int darkness() const { return view->getFrameDark()->getOpacity(); }
    static bool levelStored() { return engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_12"); }
    // The photos in the frame, oldest first.
    std::vector<engine::Sprite*> photosInFrame() const {
        std::vector<engine::Sprite*> photos;
        for (engine::Node* child : view->getPhotoFrame()->getChildren())
            if (child->getName() == "photoPicture") photos.push_back(static_cast<engine::Sprite*>(child));
        return photos;
    }
};

}  // namespace photoshoottest
