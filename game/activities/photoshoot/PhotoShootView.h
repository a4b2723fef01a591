// Level 12, the photo shoot, the finale. The girl, dressed as the hair spa,
// the make-up and the dress-up left her, and the boy, dressed as the boy
// dress-up left him, walk in side by side. Main thumb 1 opens a row of ten
// backgrounds; once one has been chosen, main thumb 2 (the camera) takes
// the photo: the scene, squeezed to 0.7 horizontally, is drawn into a
// picture and saved as "Vellmora_PS.png", a white flash fires and the
// picture slides in, still dark, inside a frame. Every drag step of the
// frame lightens the dark cover by 1 and fills the bar by 0.39 points;
// after 245 steps the photo is developed, the frame snaps home and a close
// button shows. The first close completes the level; further photos go
// over the earlier ones inside the frame.
//
// The photo is read back from the file this capture wrote, only when that
// save reported success; otherwise the picture kept in memory is shown.
// With neither (no picture could be made at all) the frame, its darkness,
// the bar and the close button still work, so the level can complete.
//
// States held in the nodes (game/core/NodeStates.h): main thumbs and
// background thumbs ready = can be tapped, marked = selected, dimmed =
// closed (the camera before a background was chosen); the frame ready =
// can be grabbed, marked = not (arriving or developed); the frame busy =
// being dragged.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "game/activities/dressed/DressedBoy.h"
#include "game/activities/dressed/DressedGirl.h"
#include "game/core/NodeStates.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/ProgressBar.h"

namespace engine {
class ParticleSystem;
class Texture;
}  // namespace engine

class PhotoShootView final : public Activity<PhotoShootView> {
public:
    PhotoShootView();

    // Draws the scene into the photo and starts saving it (step P).
    void CaptureScreenShot();
    // Puts the photo into the frame and brings the frame in (step S).
    void ShowSaveImage();

    // Read-only views for tests and the level-12 player.
    bool isPhotoMode() const { return photoMode; }
    bool isDragging() const { return photoFrame && isBusy(photoFrame); }
    int chosenBackground() const { return backgroundChosen; }
    int photosTaken() const { return captures; }
    float progressPercent() const { return progress.percent(); }
    // The full path the last photo was saved to, empty while its save has
    // not reported success.
    const std::string& savedPhotoPath() const { return savedPath; }
    engine::Sprite* getBoy() const { return boy; }
    engine::Sprite* getGirl() const { return girl; }
    const dressed::DressedGirl& girlLayers() const { return girlDressed; }
    const dressed::DressedBoy& boyLayers() const { return boyDressed; }
    engine::Sprite* getPhotoFrame() const { return photoFrame; }
    engine::Sprite* getFrameDark() const { return frameDark; }
    // The newest photo in the frame; null before the first (or when none
    // could be shown).
    engine::Sprite* getPhotoPicture() const { return photoPicture; }
    engine::Sprite* getCloseButton() const { return closeButton; }
    engine::Sprite* getFlash() const { return flash; }
    engine::Sprite* getDimmer() const { return dimmer; }
    engine::Sprite* getTapHint() const { return tapHint; }
    engine::Sprite* getDragHint() const { return dragHint; }
    engine::Sprite* getProgressFrame() const { return progress.frame(); }
    std::string checkInvariants() const;  // PhotoShootInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void ViewStart() override;
    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    // Only the touch began waits for the lock; the choice of a background
    // checks it itself, and a drag of the frame goes on through a lock.
    bool obeysInputLock(engine::TouchPhase phase) const override { return phase == engine::TouchPhase::Began; }

private:
    // Building (PhotoShootView.cpp).
    void buildCharacters();
    void buildPanel();
    void buildPhotoFrame();
    void buildHints();

    // Choosing a background (PhotoShootView.cpp).
    void openBackgrounds();
    void chooseBackground(int n);

    // The photo (PhotoShootPhoto.cpp).
    void takePhoto();
    void grabFrame();
    void dragFrame(engine::Vec2 contentPoint);
    void releaseFrame();
    void developed();
    void closePhoto();

    bool touchesNode(const engine::Node* node, engine::Vec2 contentPoint) const;

    engine::Sprite* boy = nullptr;
    dressed::DressedBoy boyDressed;
    engine::Sprite* girl = nullptr;
    dressed::DressedGirl girlDressed;
    engine::Sprite* photoFrame = nullptr;
    engine::Sprite* frameDark = nullptr;
    engine::Sprite* photoPicture = nullptr;
    engine::Sprite* dimmer = nullptr;
    engine::Sprite* flash = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Sprite* tapHint = nullptr;
    engine::Sprite* dragHint = nullptr;
    frame::ProgressBar progress;
    engine::ParticleSystem* hairCompleteParticle = nullptr;

    bool photoMode = false;
    engine::Vec2 frameHome;
    int backgroundChosen = 0;  // 0 until the first choice

    // The photo of the latest capture: its number (1 for the first), the
    // picture in memory and the path its save reported success for.
    int captures = 0;
    engine::RefPtr<engine::Texture> keptPicture;
    std::string savedPath;
};
