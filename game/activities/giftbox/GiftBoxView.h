// Level 7, the gift box: the child decorates a gift scene in ten
// categories opened one after another; choosing any item of category k
// opens category k + 1 at once. Each category owns one picture on the
// scene, which takes the chosen item and arrives with the category's
// entrance: a fade, a pop from double size, or a slide and jump from the
// left or the right (category 6 turned). Items 9 and 10 share the middle
// spot and step aside while a slide arrives. The first category-10
// entrance finishes the level; the scene stays playable afterwards.
//
// Both rows scroll: the ten category buttons in their own strip on a middle
// panel (frame::CategoryBar with a scroll view), the ten items on the
// bottom panel (the frame's item row). Both are chosen by taps that end
// where they began, the category strip tested first.
#pragma once

#include <array>

#include "engine/Engine.h"
#include "game/activities/giftbox/GiftBoxViewTables.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/ThumbBasics.h"

namespace engine {
class ParticleSystem;
}

class GiftBoxView final : public Activity<GiftBoxView> {
public:
    GiftBoxView();

    // Read-only views for tests and the level-7 player.
    // The picture of category k (1..10); null for any other number.
    engine::Sprite* getGiftItem(int k) const { return giftItems.contains(k) ? giftItems[k] : nullptr; }
    engine::Sprite* getMainPanel() const { return mainPanel; }
    engine::ParticleSystem* getHairCompleteParticle() const { return hairCompleteParticle; }
    static engine::Vec2 homeOf(int k) { return giftbox::kGiftItems[static_cast<size_t>(k - 1)].home; }

    std::string checkInvariants() const;  // GiftBoxInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void ViewStart() override;
    void onTouchesBegan(engine::Touch*, engine::Event*) override {}
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    void onItemChosen(int category, int item) override;

private:
    void buildGiftItems();
    void buildCategoryStrip();
    void buildItemRow();

    // The entrances (GiftBoxEntrances.cpp).
    void fadeIn(int k);
    void popIn(int k);
    void slideIn(int k, bool fromLeft);
    // Items 9 and 10 glide to their home moved by `dx` (0 = back home).
    engine::FiniteTimeAction* moveSharedSpot(float dx);
    // The end of every entrance: sparkle, sound, praise; for category 10
    // the level's completion once.
    void arrived(int k, engine::Vec2 burstAt);

    frame::OneBased<engine::Sprite*> giftItems;
    engine::Sprite* mainPanel = nullptr;
    engine::ParticleSystem* hairCompleteParticle = nullptr;
};
