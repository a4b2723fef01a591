// Level 3, the hand spa: a manicure in four steps, each started from a tool
// in the bottom panel: (1) cut the five long nails with the nail cutter,
// one nail per pick-up; (2) dab cream on the three eczema spots, in any
// order, and rub it in; (3) choose a nail polish and (4) a ring from a
// vertical side panel of ten, each closed by the done button. The ring's
// done button completes the level.
//
// The panel is the frame's tool tray (two pages of two entries). State is
// held in the sprites, as everywhere in the game (game/core/NodeStates.h):
// an entry ready is the current tool, marked the cutter at work, dimmed
// waiting or done, busy the cutter in the hand; a long nail is ready while
// long, marked while being cut, 0 once cut; a cream blob is hidden and
// marked until the cream is picked up, then ready to dab, marked again once
// dabbed and fading towards 0 while rubbed.
//
// Input: only the side panel's taps wait for `background` to run nothing;
// every other rule reads the entries' and targets' own state.
#pragma once

#include <array>
#include <string>

#include "engine/Engine.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/DoneButton.h"
#include "game/frame/ToolDrag.h"
#include "game/frame/ToolTray.h"

namespace engine {
class ParticleSystem;
}

class HandSpaView final : public Activity<HandSpaView> {
public:
    HandSpaView();

    // Brings in the tray's current page (page 2 sends page 1 away first).
    void ToolEnter();
    // The current step's entry: opacity 255 and the pulse.
    void WhichToolOpen();
    // Fills the side panel for the current step (polishes, then rings) and
    // slides it in.
    void SidePnlEnter();

    // Read-only views for tests, the level-3 player and the monkey.
    int getToolStep() const { return tray.step(); }
    const frame::ToolTray& toolTray() const { return tray; }
    int getPanelPage() const { return tray.page(); }
    int getStepCount() const { return stepCount; }
    bool isCreamRubPhase() const { return creamRubPhase; }
    // Entries 1..4; null for any other number.
    engine::Sprite* getToolEntry(int k) const { return tray.entry(k); }
    bool isSettingPanelOpen() const;
    std::string checkInvariants() const;  // HandSpaInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void ViewStart() override { ToolEnter(); }
    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    // The side panel tests the lock itself; nothing else waits for it.
    bool obeysInputLock(engine::TouchPhase) const override { return false; }

private:
    // Building (HandSpaView.cpp).
    void buildHand();
    void buildPanel();
    void buildSidePanel();
    void buildHints();
    void buildParticles();
    engine::ParticleSystem* addNamedParticle(const std::string& file, engine::Vec2 position, int z,
                                             const std::string& name);

    // The tools (HandSpaTools.cpp).
    void takeTool(engine::Sprite* entry, engine::Vec2 finger);
    void pickUpCutter(engine::Sprite* entry, engine::Vec2 finger);
    void moveCutter(engine::Vec2 finger);
    void cutNail(int k);
    void afterCut();
    void releaseCutter();
    void showNailIndicators();
    void hideIndicators(int upTo);
    bool dabCream(engine::Vec2 point);
    void rubCream(engine::Vec2 finger);
    void creamRubbedIn(int i);
    void pointRubHintAt(int i);
    // The side panel (HandSpaTools.cpp).
    void chooseSideItem(int n);
    void donePressed();

    frame::ToolTray tray;
    frame::ToolDrag drag;
    frame::DoneButton doneButton;

    int stepCount = 0;
    bool creamRubPhase = false;

    engine::Sprite* hand = nullptr;
    engine::Sprite* nails = nullptr;
    engine::Sprite* polishOverlay = nullptr;
    std::array<engine::Sprite*, 5> longNails{};
    std::array<engine::Sprite*, 3> eczemaSpots{};
    std::array<engine::Sprite*, 3> creamBlobs{};
    engine::Sprite* ring = nullptr;
    engine::Sprite* cutter = nullptr;
    engine::Sprite* sidePanel = nullptr;
    std::array<engine::Sprite*, 8> indicators{};
    engine::Sprite* tapHint = nullptr;
    engine::Sprite* rubHint = nullptr;
    engine::Sprite* fingerMarker = nullptr;
    engine::ParticleSystem* nailCutParticle = nullptr;
    std::array<engine::ParticleSystem*, 5> nailShineParticles{};
};
