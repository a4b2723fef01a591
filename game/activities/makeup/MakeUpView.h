// Level 5, the make-up: the girl's face is made up in five categories. A
// strip of five category buttons scrolls in the bottom panel; choosing one
// brings in a side panel with that category's ten items. Tapping an item sends a magic star to the
// face and the item shows there: at once, or for categories 3 and 4 through
// a corner or left-to-right wipe. Each category's first application adds
// 20 % to the progress bar; the level completes the first time all five
// are applied. Two rubs take make-up off again: the eye rub across the
// eyes (only while category 3 is selected) and the rub over category 5.
//
// State is held where the player sees it: a face picture's opacity says
// whether its category is applied (ready) or not (marked); a face
// picture that is busy has a rub under way (game/core/NodeStates.h). Every choice is written to
// MaintainMKToDP for the dress-up and the photo shoot; nothing is read
// back from it, so every visit starts bare.
#pragma once

#include <array>
#include <string>

#include "engine/Engine.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/ProgressBar.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

class MakeUpView final : public Activity<MakeUpView> {
public:
    MakeUpView();

    // The side panel in (the first time) or out and back in with the list
    // of the current category.
    void SubPanelcome() override;
    // 20 % for the current category, the first time only; at 98 % or more
    // the bar leaves the screen.
    void setProgress();
    // Completes the level the first time all five categories are applied.
    void viewComplete();

    // Read-only views for tests, the pilot and the monkey.
    engine::Sprite* facePicture(int k) const { return validCategory(k) ? makeupItems[size_t(k - 1)] : nullptr; }
    bool isApplied(int k) const;
    int chosenItem(int k) const { return validCategory(k) ? chosenItems[size_t(k - 1)] : 0; }
    bool isProgressCounted(int k) const { return validCategory(k) && progressCounted[size_t(k - 1)]; }
    bool isPanelShown() const { return panelShown; }
    bool isEyeRubLocked() const { return eyeRubLocked; }
    int getRubCount() const { return rubCount; }
    float getProgressPercentage() const { return progress.percent(); }
    engine::Sprite* getSidePanel() const { return sidePanel; }
    engine::Sprite* getBareOverlay() const { return bareOverlay; }
    engine::Sprite* getHairPicture() const { return hairPicture; }
    engine::Sprite* getFingerMarker() const { return fingerMarker; }
    engine::Sprite* getCheckPoint(int i) const {
        return i >= 1 && i <= int(checkPoints.size()) ? checkPoints[size_t(i - 1)] : nullptr;
    }
    std::string checkInvariants() const;  // MakeUpInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    // The rubs take touches whatever the background runs; the taps test
    // the lock themselves.
    bool obeysInputLock(engine::TouchPhase) const override { return false; }
    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

private:
    static bool validCategory(int k) { return k >= 1 && k <= 5; }

    // Building (MakeUpView.cpp).
    void buildGirl();
    void buildFace();
    void buildBottomPanel();
    void buildSidePanel();
    void buildParticles();
    void startEntrance();
    void refillList();

    // Taps (MakeUpRules.cpp).
    void chooseCategoryAt(engine::Touch* touch);
    void chooseItemAt(engine::Touch* touch);
    void takeOff(int k);
    void sendStar(int k, int item, engine::Touch* touch);
    void apply(int k, int item);
    void startWipe(int k, int item);

    // Rubs (MakeUpRubs.cpp). `finger` is in content-layer space.
    void pickUpRubs(engine::Vec2 finger);
    void rubEyes(engine::Vec2 finger);
    void rubBareOverlay(engine::Vec2 finger);
    void rubSound();
    void endRubs();

    frame::ProgressBar progress;
    engine::Sprite* sidePanel = nullptr;
    std::array<engine::Sprite*, 5> makeupItems{};
    std::array<engine::Sprite*, 20> checkPoints{};
    engine::Sprite* bareOverlay = nullptr;
    engine::Sprite* hairPicture = nullptr;
    engine::Sprite* fingerMarker = nullptr;
    engine::ParticleSystem* magicStarParticle = nullptr;
    engine::ParticleSystem* hairCompleteParticle = nullptr;

    // Per category 1..5 (index k - 1): the item chosen in this visit (0 =
    // none) and whether the category has added its 20 %. A rub's progress
    // counts the current category, so the two can disagree.
    std::array<int, 5> chosenItems{};
    std::array<bool, 5> progressCounted{};
    bool panelShown = false;
    bool eyeRubLocked = false;
    int rubCount = 0;
};
