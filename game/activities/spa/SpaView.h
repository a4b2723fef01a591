// Level 1, the face spa: ten treatments in a fixed order (soap, shower,
// towel, face mask, shower, towel, eyebrow plucker, cucumber slices, pimple
// remover, nose strip), each done with one tool dragged from the bottom
// panel onto the girl's face. Peeling the nose strip completes the level.
//
// The panel is the frame's tool tray (game/frame/ToolTray.h): four pages of
// two or three entries; only the current step's entry (opacity 255) can be
// picked up. The dragged tool follows the
// finger through the shared tool protocol (game/frame/ToolDrag.h); an
// invisible footprint sprite near the finger decides which targets a move
// event touches, and each target keeps its own progress in its opacity or
// visibility.
#pragma once

#include <array>
#include <functional>

#include "engine/Engine.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/EraseCanvas.h"
#include "game/frame/EyeBlink.h"
#include "game/frame/ProgressBar.h"
#include "game/frame/ToolDrag.h"
#include "game/frame/ToolTray.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
}  // namespace engine

class SpaView final : public Activity<SpaView> {
public:
    SpaView();

    // Brings in the tray's current page (the old page leaves first).
    void ToolEnter();
    // Highlights the current step's entry: opacity 255, star particle, pulse.
    void WhichToolOpen();
    void ProgressBarEnter();
    void ProgressBarExit();
    void EyeClose();
    void EyeOpen();
    // Copies the face into the mask canvas and shows the mask beneath it.
    void VisitMask();

    // Read-only views for tests and the level-1 player.
    int getToolStep() const { return tray.step(); }
    const frame::ToolTray& toolTray() const { return tray; }
    int getPanelPage() const { return tray.page(); }
    int getProgressCount() const { return progressCount; }
    int getCucumberIndex() const { return cucumberIndex; }
    bool isSnapshotTaken() const { return snapshotTaken; }
    float getProgressPercentage() const;
    engine::RenderTexture* getMaskTexture() const { return faceCopy.target(); }
    // Steps 1..10; null for any other number.
    engine::Node* getToolEntry(int step) const { return tray.entry(step); }
    engine::Node* getToolSprite(int step) const { return validStep(step) ? toolSprites[step - 1] : nullptr; }
    bool isSettingPanelOpen() const;
    std::string checkInvariants() const;  // SpaInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    // The first panel page comes in 1.0 s after init.
    void ViewStart() override { ToolEnter(); }
    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

private:
    static bool validStep(int step) { return step >= 1 && step <= 10; }

    // Building (SpaView.cpp).
    void buildFace();
    void buildPanel();
    void buildTreatmentTargets();
    void buildIndicatorsAndBar();
    void buildParticles();
    engine::ParticleSystem* addNamedParticle(const std::string& file, engine::Vec2 position, const std::string& name);

    // The tool protocol (SpaView.cpp).
    void pickUp(engine::Vec2 point);
    void peelNoseStrip();
    void release();
    void restoreEntry(int step);
    void returnAndAdvance();
    void returnAndTurnPage();
    // The finished step's entry is dimmed and its tool glides back to it;
    // there the bar leaves, the entry shows and `next` runs; then the tool
    // parks and the bar empties 0.3 s later.
    engine::Sprite* entry() const { return tray.current(); }
    engine::Sprite* tool() const { return toolSprites[size_t(tray.step() - 1)]; }
    // What the finished tool does on its way back: the bar leaves at the
    // entry and empties 0.3 s after the tool parks.
    frame::FinishReturn finishReturn();

    // What each tool does on a move event (SpaTreatments.cpp). `finger` is
    // the touch in content-layer space.
    void placeFootprint(engine::Vec2 finger);
    void latherSoap();
    void rinseBubbles();
    void dryDrops();
    void paintMask(engine::Vec2 finger);
    void rinseMask();
    void pluckHairs();
    void placeCucumber();
    void popPimples();
    void applyNoseStrip();
    void restEyesUnderCucumbers(engine::Vec2 lastSlice);
    void removeCucumbers(engine::Vec2 lastSlice);
    void eraseStroke(engine::Vec2 from, engine::Vec2 to);

    frame::ToolDrag drag;
    frame::EyeBlink blink;
    frame::ProgressBar progress;
    frame::ToolTray tray;

    std::array<engine::Sprite*, 10> toolSprites{};
    int progressCount = 0;
    int cucumberIndex = 1;
    bool snapshotTaken = false;
    engine::Vec2 rubPoint, lastRubPoint;

    engine::Sprite* fingerMarker = nullptr;
    frame::EraseCanvas faceCopy;  // the "maskTexture" node: the face copy the spatula erases
    engine::Sprite* eyeBlink = nullptr;

    // Face elements, in the order they are copied for the mask.
    engine::Sprite* eyeWhites = nullptr;
    engine::Sprite* irises = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* eyelashes = nullptr;
    std::array<engine::Sprite*, 8> pimples{};
    engine::Sprite* faceDirt = nullptr;
    engine::Sprite* soapDirt = nullptr;
    engine::Sprite* noseDirt = nullptr;
    engine::Sprite* noseStrip = nullptr;
    std::array<engine::Sprite*, 10> eyebrowHairs{};
    std::array<engine::Sprite*, 2> eyeCucumbers{};
    engine::Sprite* faceMask = nullptr;
    std::array<engine::Sprite*, 27> bubbles{};
    std::array<engine::Sprite*, 18> waterDrops{};
    std::array<engine::Sprite*, 30> checkPoints{};
    std::array<engine::Sprite*, 8> indicators{};
    engine::Sprite* tapHint = nullptr;

    engine::Sprite* plateSoap = nullptr;
    std::array<engine::Sprite*, 2> plateSlices{};
    engine::Sprite* plateNoseStrip = nullptr;

    engine::ParticleSystem* toolStarParticle = nullptr;
    engine::ParticleSystem* hairCompleteParticle = nullptr;
    engine::ParticleSystem* pimpleParticle = nullptr;
};
