// Level 10, the cake decoration. The child builds a party cake from five
// categories of the bottom item panel, in any order: (1) the cake (five),
// (2) a cream colour painted on with a finger, (3) a decoration, (4) a
// topping that flies onto the cake, (5) a plate that flies onto its place.
// The first choice that leaves no category unused completes the level: the
// overlay panel opens and a pulsing done button shows. The done button
// clears the panels and starts the eating: every tap on the cake bites a
// piece out of it.
//
// Painting (CakePainting.cpp): a copy of the bare cake lies over the
// chosen colour in a paint layer, and strokes erase the copy. A colour
// chosen after painting flattens what shows into a new layer, saved as
// "BGS.png" in the writable directory and read back, so colours pile up.
// Eating flattens the whole cake into one eat target that bites erase.
//
// Which item each category shows is held in the sprites; the choices in
// the frame's CategoryProgress; the paint state in the members below.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/DoneButton.h"
#include "game/frame/EraseCanvas.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
}  // namespace engine

class CakeDecoration final : public Activity<CakeDecoration> {
public:
    CakeDecoration();

    // --- painting and eating (CakePainting.cpp) -------------------------------
    // Builds the first paint layer from the bare cake, or, after a capture,
    // copies the picture read back into the current layer.
    void RenderCreate();
    // Flattens what shows of the cake into a new layer and saves it. False
    // when the new layer cannot be made: nothing is copied and the current
    // layer stays as it is.
    bool CapturePhoto();
    // Reads the saved picture back.
    void TextureSpriteGet();
    // The painting hint, once per cake.
    void callIndication();
    // Flattens the finished cake into the eat target.
    void TapToEat();

    // --- read-only views for tests, the invariants and the level-10 player ----
    int getCakeNumber() const { return cakeNumber; }
    int getItemCount() const { return itemCount; }
    bool categoryUsed(int category) const { return categoryProgress.used(category); }
    int getPaintLayerIndex() const { return paintLayerIndex; }
    bool isPaintArmed() const { return paintArmed; }
    bool isPaintedSinceCapture() const { return paintedSinceCapture; }
    bool isHintShown() const { return hintShown; }
    bool isStrokeActive() const;
    bool isEating() const { return eatMode; }
    // Null while no paint layer has been made (a cleared one counts).
    engine::RenderTexture* currentPaintLayer() const { return paintLayer.target(); }
    engine::RenderTexture* getEatTarget() const { return eatTarget.target(); }
    engine::Sprite* getPhotoPicture() const { return photoPicture; }
    // The rectangle bites land in, content-layer space.
    static engine::Rect eatArea();
    std::string checkInvariants() const;  // CakeDecorationInvariants.cpp (pilots library)

    engine::Sprite* plate = nullptr;
    engine::Sprite* plateShadow = nullptr;
    engine::Sprite* cake = nullptr;
    engine::Sprite* cakeColor = nullptr;
    engine::Sprite* decoration = nullptr;
    engine::Sprite* topping = nullptr;
    engine::Sprite* doneButton = nullptr;
    engine::Sprite* rubHint = nullptr;
    engine::Sprite* tapHint = nullptr;
    engine::Sprite* soundThrottle = nullptr;
    engine::Sprite* brush = nullptr;

protected:
    void buildScene() override;
    void ViewStart() override;
    void SubPanelcome() override;
    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

private:
    // Building (CakeDecoration.cpp).
    void buildCake();
    void buildPanel();

    // Decorating (CakeDecoration.cpp).
    void pressDone();
    void chooseCategoryAt(int k);
    void applyItem(int item, engine::Vec2 rowPoint);
    void chooseCake(int n);
    void chooseDecoration(int n);
    void flyTopping(int n, engine::Vec2 rowPoint);
    void flyPlate(int n, engine::Vec2 rowPoint);
    void completeIfAllUsed();

    // Painting and eating (CakePainting.cpp).
    void chooseColour(int n);
    void startStroke(engine::Vec2 point);
    void moveStroke(engine::Vec2 point);
    void endStroke();
    void resetPaint();
    void bite(engine::Vec2 point);

    engine::ParticleSystem* hairCompleteParticle = nullptr;
    engine::ParticleSystem* eatParticle = nullptr;
    frame::DoneButton done;

    int cakeNumber = 1;
    int itemCount = 5;
    bool firstPanelFill = true;

    // Paint and eat state.
    frame::EraseCanvas paintLayer;  // the current layer (or the cleared one kept for reuse)
    int paintLayerIndex = 0;        // 0: no layer in use
    bool paintArmed = false;
    bool paintedSinceCapture = false;
    bool hintShown = false;
    engine::Vec2 strokePoint, lastStrokePoint;
    engine::Sprite* photoPicture = nullptr;
    frame::EraseCanvas eatTarget;
    bool eatMode = false;
};
