// Level 2, the hair spa: the girl's hair is washed, dried, styled and
// coloured in six steps, each with one tool from the bottom tray:
// (1) shampoo, poured on four spots and rubbed into foam with the rub hand,
// (2) shower, (3) towel, (4) hair dryer, (5) comb, which opens a side panel
// of hair styles, (6) colour bottle, which opens the same panel with hair
// colours. The done sign after a colouring finishes the level and leaves the
// chosen style and the colour the hair shows (that of the last completed
// colouring) in storeHair and storeHairColor for the dress-up, the make-up
// and the photo shoot.
//
// State is held in the sprites, as everywhere in the game: a tray entry
// ready is the current tool, marked is waiting, dimmed is done
// (game/core/NodeStates.h); busy on an entry, on the rub hand or on the
// colour bottle means that tool is in the hand. An invisible footprint ("fingerMarker") near the finger decides
// what a tool touches; every target keeps its progress in its own opacity or
// visibility.
//
// Files: HairSpaView.cpp builds the scene and runs the tray; HairSpaWashing.cpp
// holds steps 1 to 4; HairSpaStyling.cpp steps 5 and 6.
#pragma once

#include <array>

#include "engine/Engine.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/DoneButton.h"
#include "game/frame/EyeBlink.h"
#include "game/frame/ProgressBar.h"
#include "game/frame/ThumbRow.h"
#include "game/frame/ToolDrag.h"
#include "game/frame/ToolTray.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class HairSpaView final : public Activity<HairSpaView> {
public:
    HairSpaView();

    // Brings in tray page `panelPage` (page 2 sends page 1 out first).
    void ToolEnter();
    // Highlights the entry of `toolStep`: shown, opacity 255, star particle, pulse.
    void ToolEffect();
    void ProgressbarEnter();
    void ProgressbarExit();
    void EyeClose();
    void EyeOpen();
    // The side panel comes in with the list of the current step.
    void SidePnlEnter();

    // Read-only views for tests and the level-2 player.
    int getToolStep() const { return tray.step(); }
    const frame::ToolTray& toolTray() const { return tray; }
    int getPanelPage() const { return tray.page(); }
    int getProgressCount() const { return progressCount; }
    int getParkedSpot() const { return parkedSpot; }
    int getChosenHair() const { return chosenHair; }
    int getChosenHairColor() const { return chosenHairColor; }
    int getAppliedHairColor() const { return appliedHairColor; }
    float getProgressPercentage() const;
    // Steps 1..6 / 1..4; null for any other number.
    engine::Sprite* getToolEntry(int step) const { return tray.entry(step); }
    engine::Sprite* getToolSprite(int step) const { return step >= 1 && step <= 4 ? toolSprites[step - 1] : nullptr; }
    const frame::ThumbRow& styleList() const { return styleRow; }
    const frame::ThumbRow& colorList() const { return colorRow; }
    std::string checkInvariants() const;  // HairSpaInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

private:
    // Building (HairSpaView.cpp).
    void buildGirl();
    void buildShampooAndHair();
    void buildDropsAndBubbles();
    void buildTray();
    void buildSidePanel();          // HairSpaStyling.cpp
    void buildDoneSignAndBottle();  // HairSpaStyling.cpp
    void buildHelpers();
    engine::Sprite* addSprite(const std::string& picture, engine::Vec2 position, int z, const std::string& name);
    engine::ParticleSystem* addNamedParticle(const std::string& file, engine::Vec2 position, const std::string& name);

    // The tray tools (HairSpaView.cpp).
    void pickUpEntry(engine::Vec2 p);
    void releaseEntry();
    engine::Sprite* entry() const { return tray.current(); }
    engine::Sprite* tool() const { return toolSprites[tray.step() - 1]; }

    // Steps 1 to 4 (HairSpaWashing.cpp); `p` is the touch in content-layer space.
    void dragBottle(engine::Vec2 p);
    void pour();
    void countPour();
    void pickUpRubHand();
    void rub(engine::Vec2 p);
    void finishShampoo();
    void releaseRubHand();
    void shower(engine::Vec2 p);
    void towel(engine::Vec2 p);
    void dry(engine::Vec2 p);
    void finishDrying();
    frame::FinishReturn emptyingTheBar(frame::Ease ease);

    // Steps 5 and 6 (HairSpaStyling.cpp).
    void openList();
    void chooseFromList(engine::Touch* touch);
    void chooseStyle(int d);
    void chooseColor(int d);
    void pickUpBottle();
    void color(engine::Vec2 p);
    void finishColoring();
    void releaseBottle();
    void pressDoneSign();
    void doneAction();

    frame::ToolTray tray;  // the current step (toolStep) and tray page (panelPage)
    frame::ToolDrag drag;  // the geometry of the tool in the hand
    frame::ProgressBar progress;
    frame::EyeBlink blink;
    frame::DoneButton done;

    int progressCount = 0;
    int parkedSpot = 1;
    int chosenHair = 0;
    int chosenHairColor = 0;
    int appliedHairColor = 0;  // the colour of the last completed colouring: what the hair shows
    engine::Vec2 savedToolPosition;

    std::array<engine::Sprite*, 4> toolSprites{};
    engine::Sprite* fingerMarker = nullptr;
    engine::Sprite* body1 = nullptr;
    engine::Sprite* body2 = nullptr;
    std::array<engine::Sprite*, 4> hairLayers{};
    std::array<engine::Sprite*, 4> shampooSpots{};
    std::array<engine::Sprite*, 4> spotArrows{};
    engine::Sprite* tapHint = nullptr;
    engine::Sprite* rubHand = nullptr;
    std::array<engine::Sprite*, 38> waterDrops{};
    std::array<engine::Sprite*, 64> bubbles{};

    // Steps 5 and 6.
    engine::Sprite* sidePanel = nullptr;
    frame::ThumbRow styleRow;                   // owns the side panel's scroll view, "itemScroll"
    frame::ThumbRow colorRow;                   // the colours, at the same places in the same scroll view
    std::array<engine::Sprite*, 2> backHair{};  // [0] the current style, [1] the next one fading in
    engine::Sprite* frontHair = nullptr;
    engine::Sprite* doneSign = nullptr;
    engine::Sprite* colorBottle = nullptr;
    std::array<engine::ParticleSystem*, 7> colorParticles{};

    engine::ParticleSystem* toolStarParticle = nullptr;
    engine::ParticleSystem* hairCompleteParticle = nullptr;
};
