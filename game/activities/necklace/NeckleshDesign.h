// Level 9, the necklace design: the child restores and decorates a
// necklace on a stand. A pop-up first asks for one of five chain shapes
// (any number of choices, then done); SetDiamond lays the chosen shape out
// with a plain big stone, plain small stones, dirt and a crack. Then five
// categories open one after another on the item panel:
//   1 the towel, dragged from its button, wipes the dirt (123 touching moves);
//   2 the welding torch, dragged likewise, welds the crack with its flame
//     (245 touching moves; sparks and smoke only while the flame is on it);
//   3 the big stone, 4 the small stones (designs 4 to 9 mirrored on the
//     right half), 5 the chain colour: the first colour finishes the level.
//
// State lives in the sprites, as the item panel's does: a tool in the hand
// is busy; the flame's footprint (fingerMarker) is busy and marked while
// the welding effects run (game/core/NodeStates.h).
#pragma once

#include <array>

#include "engine/Engine.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/ThumbBasics.h"
#include "game/frame/ToolDrag.h"

namespace engine {
class ParticleSystem;
}

class NeckleshDesign final : public Activity<NeckleshDesign> {
public:
    NeckleshDesign();

    // Read-only views for tests and the level-9 player.
    int getChainType() const { return chainType; }
    int getSmallStoneCount() const { return smallStoneCount; }
    bool isPopupOpen() const { return popupMode; }
    engine::Layer* getPopupLayer() const { return popupLayer; }
    engine::Sprite* getPopupBackdrop() const { return popupBackdrop; }
    // Chain-type thumb j (1..5) of the pop-up; null for any other number.
    engine::Sprite* getChainTypeThumb(int j) const {
        return chainTypeThumbs.contains(j) ? chainTypeThumbs[j] : nullptr;
    }
    engine::Sprite* getChainTick() const { return chainTick; }
    engine::Sprite* getPopupDoneButton() const { return popupDoneButton; }
    engine::Sprite* getChain() const { return chain; }
    engine::Sprite* getBigStone() const { return bigStone; }
    // Small stone k (1..8); null for any other number.
    engine::Sprite* getSmallStone(int k) const { return smallStones.contains(k) ? smallStones[k] : nullptr; }
    engine::Sprite* getCrack() const { return crack; }
    engine::Sprite* getDirt() const { return dirt; }
    engine::Sprite* getTowelIcon() const { return towelIcon; }
    engine::Sprite* getWeldingIcon() const { return weldingIcon; }
    engine::Sprite* getTowelTool() const { return towelTool; }
    engine::Sprite* getWelder() const { return welder; }
    engine::Sprite* getIndicator() const { return indicator; }
    engine::Sprite* getFingerMarker() const { return fingerMarker; }
    engine::ParticleSystem* getWeldSparks() const { return weldSparks; }
    engine::ParticleSystem* getWeldSmoke() const { return weldSmoke; }
    engine::ParticleSystem* getStoneSparks() const { return stoneSparks; }
    engine::ParticleSystem* getStoneParticle(int k) const {
        return stoneParticles.contains(k) ? stoneParticles[k] : nullptr;
    }
    engine::ParticleSystem* getHairCompleteParticle() const { return hairCompleteParticle; }
    // Where the finger goes so that the flame's point lies on `target`.
    static engine::Vec2 fingerForFlame(engine::Vec2 target);

    std::string checkInvariants() const;  // NeckleshInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void ViewStart() override;
    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    void onItemChosen(int category, int item) override;

private:
    // --- building and the pop-up (NeckleshDesign.cpp) ----------------------
    void buildStand();
    void buildTools();
    void buildPopup();
    void buildParticles();
    void popupTouch(engine::Vec2 popupPoint);
    void chooseShape(int j);
    void closePopup();
    void popupLeft();
    // Lays out the chosen chain shape and opens the towel.
    void SetDiamond();

    // --- the towel and the torch (NeckleshTools.cpp) ------------------------
    void pickUpTowel(engine::Vec2 p);
    void pickUpWelder(engine::Vec2 p);
    void wipe(engine::Vec2 p);
    void weld(engine::Vec2 p);
    void stopWeldEffects();
    void releaseTowel();
    void releaseWelder();
    // The tool's step is done: its button greys, the tool goes home and the
    // next category opens with the tint pulse.
    void finishToolStep(int category, engine::Sprite* tool, engine::Sprite* icon);

    // --- the stones and the chain (NeckleshItems.cpp) ------------------------
    void placeBigStone(int design);
    void placeSmallStones(int design);
    void colourChain(int colour);

    engine::Sprite* chain = nullptr;
    engine::Sprite* bigStone = nullptr;
    frame::OneBased<engine::Sprite*> smallStones;
    engine::Sprite* crack = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* towelIcon = nullptr;
    engine::Sprite* weldingIcon = nullptr;
    engine::Sprite* towelTool = nullptr;
    engine::Sprite* welder = nullptr;
    engine::ParticleSystem* weldSparks = nullptr;
    engine::ParticleSystem* weldSmoke = nullptr;
    engine::Layer* popupLayer = nullptr;
    engine::Sprite* popupBackdrop = nullptr;
    frame::OneBased<engine::Sprite*> chainTypeThumbs;
    engine::Sprite* chainTick = nullptr;
    engine::Sprite* popupDoneButton = nullptr;
    engine::Sprite* indicator = nullptr;
    engine::Sprite* fingerMarker = nullptr;
    engine::ParticleSystem* hairCompleteParticle = nullptr;
    frame::OneBased<engine::ParticleSystem*> stoneParticles;
    engine::ParticleSystem* stoneSparks = nullptr;

    int chainType = 2;
    int smallStoneCount = 8;
    bool popupMode = false;
    engine::Vec2 bigStonePosition, dirtPosition, crackPosition;
    std::array<engine::Vec2, 8> smallStonePositions{};
    frame::ToolDrag towelDrag, welderDrag;
};
