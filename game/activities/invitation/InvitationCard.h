// Level 6, the invitation card: the child makes a party invitation in four
// categories that open one after another on the frame's item panel.
//   1 the card fades in (opens category 2);
//   2 a pattern is rubbed in: a copy of the card is laid over the new
//     pattern in `maskTexture` and the finger erases it; crossing 25 of the
//     30 checkpoints in one rub uncovers the whole pattern (opens 3);
//   3 an item slides in with the open card (its arrival opens 4);
//   4 an item is placed while the card closes; the first one closes
//     categories 1 and 2 for good and finishes the level.
// Choosing a pattern again re-arms a fresh rub over the card shown then.
//
// The rub is active from a touch that begins on the pattern preview while a
// pattern waits (`rubArmed`) until that touch ends or the rub completes;
// while active the preview carries tag 1.
#pragma once

#include "engine/Engine.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/EraseCanvas.h"
#include "game/frame/ThumbBasics.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
}  // namespace engine

class InvitationCard final : public Activity<InvitationCard> {
public:
    InvitationCard();

    // Read-only views for tests and the level-6 player.
    // Card item k (1..4); null for any other number.
    engine::Sprite* getCardItem(int k) const { return cardItems.contains(k) ? cardItems[k] : nullptr; }
    engine::Sprite* getOpenCard() const { return openCard; }
    engine::Sprite* getClosedCard() const { return closedCard; }
    engine::Sprite* getRubPreview() const { return rubPreview; }
    engine::Sprite* getRubHint() const { return rubHint; }
    engine::Sprite* getFingerMarker() const { return fingerMarker; }
    // Checkpoint i (1..30); null for any other number.
    engine::Sprite* getCheckPoint(int i) const { return checkPoints.contains(i) ? checkPoints[i] : nullptr; }
    engine::RenderTexture* getMaskTexture() const { return mask.target(); }
    engine::ParticleSystem* getHairCompleteParticle() const { return hairCompleteParticle; }
    bool isRubArmed() const { return rubArmed; }
    bool isRubbing() const;
    int getRubCount() const { return rubCount; }
    engine::Vec2 getLastRubPoint() const { return lastRubPoint; }

    std::string checkInvariants() const;  // InvitationCardInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void ViewStart() override { itemPanelEntrance(); }
    void onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    void onItemChosen(int category, int item) override;

private:
    void buildCard();
    void buildRubArea();

    // Copies the card alone into the mask, over the new pattern.
    void VisitMask();
    void startRub(engine::Vec2 point);
    void rubTo(engine::Vec2 point);
    void completeRub();
    void endRub();

    void chooseCard();
    void choosePattern(int item);
    void chooseOpenCardItem(int item);
    void closeCard();

    frame::OneBased<engine::Sprite*> cardItems;
    engine::Sprite* rubPreview = nullptr;
    engine::Sprite* openCard = nullptr;
    engine::Sprite* closedCard = nullptr;
    frame::OneBased<engine::Sprite*> checkPoints;
    engine::Sprite* fingerMarker = nullptr;
    engine::Sprite* rubHint = nullptr;
    frame::EraseCanvas mask;
    engine::ParticleSystem* hairCompleteParticle = nullptr;

    bool rubArmed = false;
    int rubCount = 0;
    engine::Vec2 lastRubPoint, rubPoint;  // content-layer space
};
