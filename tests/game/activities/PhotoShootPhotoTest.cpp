// The photo: the camera's capture and save, the photo sliding in dark,
// developing it by dragging the frame (245 moves, y clamped at 425), the
// close that completes the level once, further photos over the first,
// and a writable directory that cannot be written.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/storage/FileUtils.h"
#include "game/core/NodeStates.h"
#include "game/frame/SettingPanel.h"
#include "tests/game/activities/PhotoShootFixture.h"

namespace photoshoottest {
namespace {

using ::testing::FloatNear;

TEST_F(PhotoShootTest, TheCameraSavesThePhotoFlashesAndTheFrameBringsItInDark) {
    startReady();
    openList();
    chooseBackground(3);
    const Vec2 layerAt = view->contentLayer->getPosition();
    pressCamera();
    EXPECT_TRUE(view->isPhotoMode());
    EXPECT_EQ(countEffect("CameraClick.mp3"), 1u);
    EXPECT_FALSE(view->getTapHint()->isVisible());
    // The scene is back as it was around the capture.
    EXPECT_EQ(view->contentLayer->getPosition(), layerAt);
    EXPECT_EQ(view->contentLayer->getScaleX(), 1);
    EXPECT_TRUE(view->settingPanel->isVisible());
    EXPECT_TRUE(view->bottomPanel->isVisible());
    EXPECT_TRUE(camera()->isVisible() && listButton()->isVisible());
    const std::string file = writableDir() + "Vellmora_PS.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(view->savedPhotoPath(), file);
    // The app is told where the photo is, once, to offer it to the gallery.
    ASSERT_EQ(host().count("pictureSaved"), 1u);
    for (const HostCall& call : host().calls()) {
        if (call.method == "pictureSaved") {
            EXPECT_EQ(call.argument, file);
        }
    }

    advance(0.9);  // 0.5 s delay, 0.3 s fade in
    EXPECT_EQ(view->getFlash()->getOpacity(), 255);
    advance(0.75);
    EXPECT_EQ(view->getFlash()->getOpacity(), 0);
    EXPECT_EQ(view->getPhotoPicture(), nullptr);
    advance(0.2);  // ShowSaveImage 0.2 s after the flash
    engine::Sprite* photo = view->getPhotoPicture();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getTextureName(), file) << "read back from the file this capture wrote";
    EXPECT_EQ(photo->getParent(), view->getPhotoFrame());
    EXPECT_EQ(photo->getLocalZOrder(), -2);
    EXPECT_EQ(photo->getPosition(), Vec2(248, 405));
    EXPECT_FLOAT_EQ(photo->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(photo->getScaleY(), 0.58f);
    EXPECT_EQ(darkness(), 255);
    EXPECT_EQ(view->getPhotoFrame()->getOpacity(), kMarkedOpacity);

    advance(kFrameReady - 1.85);
    EXPECT_EQ(view->getPhotoFrame()->getPosition(), Vec2(320, 659));
    EXPECT_EQ(view->getPhotoFrame()->getOpacity(), 255);
    EXPECT_EQ(view->getProgressFrame()->getPosition(), Vec2(320, 1086));
    EXPECT_EQ(view->progressPercent(), 0);
    EXPECT_EQ(view->getDimmer()->getOpacity(), 255);
    EXPECT_TRUE(view->getDragHint()->isVisible());
    EXPECT_FALSE(view->isInputLocked());
    // The camera, the list and the row do not react while the photo is on show.
    tapNode(camera());
    tapNode(view->subThumbs[5]);
    EXPECT_EQ(view->photosTaken(), 1);
    EXPECT_EQ(view->chosenBackground(), 3);
}

// 245 moves take the dark cover from 255 to 10: developed.
TEST_F(PhotoShootTest, ThePhotoDevelopsAtTheTwoHundredAndFortyFifthMove) {
    struct Case {
        int moves;
        bool developed;
    };
    for (const Case c : {Case{kMovesToDevelop - 1, false}, Case{kMovesToDevelop, true}}) {
        SCOPED_TRACE(c.moves);
        toFrameReady();
        const Vec2 home = view->getPhotoFrame()->getPosition();
        touchBegan(frameGrip());
        EXPECT_TRUE(view->isDragging());
        EXPECT_FALSE(view->getDragHint()->isVisible());
        audio().clear();
        shake(c.moves);
        EXPECT_EQ(view->isDragging(), !c.developed);
        EXPECT_EQ(countEffect("progress_bar.mp3"), c.developed ? 1u : 0u);
        if (!c.developed) {
            EXPECT_EQ(darkness(), 11);
            EXPECT_THAT(view->progressPercent(), FloatNear(244 * 0.39f, 0.01f));
            EXPECT_EQ(view->getPhotoFrame()->getOpacity(), 255);
            continue;
        }
        EXPECT_EQ(darkness(), 0);
        EXPECT_EQ(view->progressPercent(), 100);
        EXPECT_EQ(view->getPhotoFrame()->getOpacity(), kMarkedOpacity) << "a developed photo cannot be grabbed";
        shake(3);  // the finger goes on moving: nothing follows
        EXPECT_EQ(view->progressPercent(), 100);
        touchEnded(frameGrip());
        EXPECT_FALSE(view->getCloseButton()->isVisible());
        advance(kHomeAgain);
        EXPECT_EQ(view->getPhotoFrame()->getPosition(), home);
        EXPECT_TRUE(view->getCloseButton()->isVisible());
        EXPECT_FALSE(levelStored()) << "the level completes when the photo is closed";
        EXPECT_EQ(view->checkInvariants(), "");
    }
}

// A release sends the frame home and keeps the darkness and the bar; the
// next drag goes on from there. Below y 425 the frame stays at 425.
TEST_F(PhotoShootTest, AReleaseKeepsDarknessAndBarAndTheFrameStaysAboveFourTwentyFive) {
    toFrameReady();
    const Vec2 home = view->getPhotoFrame()->getPosition();
    touchBegan(frameGrip());
    touchMoved({300, 20});
    EXPECT_EQ(view->getPhotoFrame()->getPosition(), Vec2(300 - GameLayerPositionX, 425));
    touchMoved({300, 900});
    EXPECT_EQ(view->getPhotoFrame()->getPosition(), Vec2(300 - GameLayerPositionX, 900 - GameLayerPositionY));
    shake(98);
    touchEnded(frameGrip());
    EXPECT_EQ(darkness(), 155);
    EXPECT_THAT(view->progressPercent(), FloatNear(39, 0.01f));
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(view->isInputLocked());

    advance(0.5);
    EXPECT_EQ(view->getPhotoFrame()->getPosition(), home);
    touchBegan(frameGrip());  // within the 0.6 s lock: not grabbed
    EXPECT_FALSE(view->isDragging());
    touchEnded(frameGrip());
    advance(0.1);
    EXPECT_EQ(darkness(), 155);
    EXPECT_THAT(view->progressPercent(), FloatNear(39, 0.01f));

    touchBegan(frameGrip());
    shake(144);
    EXPECT_EQ(darkness(), 11);
    shake(1);
    EXPECT_EQ(darkness(), 0);
    EXPECT_EQ(view->progressPercent(), 100);
}

TEST_F(PhotoShootTest, ClosingTheDevelopedPhotoCompletesTheLevel) {
    toFrameReady();
    developPhoto();
    tapNode(view->getCloseButton());
    EXPECT_EQ(view->getCloseButton()->getOpacity(), kMarkedOpacity);
    tapNode(view->getCloseButton());  // a second tap does nothing
    advance(1.0);
    EXPECT_FALSE(levelStored());
    EXPECT_TRUE(view->isPhotoMode());
    advance(0.15);
    EXPECT_TRUE(levelStored());
    EXPECT_EQ(countViewDone, 1);
    EXPECT_TRUE(view->settingPanel->isOpen());
    EXPECT_FALSE(view->isPhotoMode());
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    EXPECT_EQ(view->getPhotoFrame()->getPosition(), Vec2(1321, 659));
    EXPECT_TRUE(view->getPhotoFrame()->isVisible());
    EXPECT_FALSE(view->getCloseButton()->isVisible());
    EXPECT_EQ(view->getCloseButton()->getOpacity(), 255);
    EXPECT_EQ(view->getDimmer()->getOpacity(), 0);
    EXPECT_EQ(view->getProgressFrame()->getPosition(), Vec2(320, 1586));
    EXPECT_EQ(view->checkInvariants(), "");
}

// A second photo goes over the first in the frame, develops from dark
// again and does not complete the level a second time.
TEST_F(PhotoShootTest, ASecondPhotoGoesOverTheFirstAndDoesNotCompleteAgain) {
    toFrameReady();
    developPhoto();
    closePhoto();
    ASSERT_TRUE(levelStored());
    chooseBackground(5);
    pressCamera();
    EXPECT_TRUE(view->isPhotoMode());
    advance(kFrameReady);
    EXPECT_EQ(view->photosTaken(), 2);
    const std::vector<engine::Sprite*> photos = photosInFrame();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos.back(), view->getPhotoPicture()) << "the newest is drawn last";
    EXPECT_EQ(photos.back()->getTextureName(), writableDir() + "Vellmora_PS.png");
    EXPECT_EQ(darkness(), 255);
    EXPECT_EQ(view->progressPercent(), 0);
    EXPECT_EQ(view->getPhotoFrame()->getPosition(), Vec2(320, 659));
    developPhoto();
    closePhoto();
    EXPECT_EQ(countViewDone, 1);
    EXPECT_EQ(countEffect("cheer.mp3"), 1u);
    EXPECT_FALSE(view->isPhotoMode());
    EXPECT_EQ(view->checkInvariants(), "");
}

// With a writable directory that cannot be written the save fails; the
// photo shows the picture kept in memory and the level still completes.
TEST_F(PhotoShootTest, AnUnwritableDirectoryStillShowsThePhotoAndCompletesTheLevel) {
    startReady();
    openList();
    chooseBackground(2);
    const std::string blocker = writableDir() + "not-a-directory";
    std::ofstream(blocker) << "x";
    engine::FileUtils::getInstance()->setWritablePath(blocker + "/photos");
    pressCamera();
    advance(kFrameReady);
    EXPECT_EQ(view->savedPhotoPath(), "");
    engine::Sprite* photo = view->getPhotoPicture();
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(photo->getTexture(), nullptr);
    EXPECT_TRUE(photo->getTexture()->hasPixels()) << "the picture drawn in memory";
    EXPECT_EQ(photo->getTexture()->getPixelsWide(), int(ViewResolutionSize.width));
    EXPECT_EQ(photo->getTexture()->getPixelsHigh(), int(ViewResolutionSize.height));
    developPhoto();
    closePhoto();
    EXPECT_TRUE(levelStored());
    EXPECT_TRUE(view->settingPanel->isOpen());
}

}  // namespace
}  // namespace photoshoottest
