// Level 8, the flower decoration: the child arranges a decoration on a
// table in five categories that open one after another. Each category owns
// one spot on the table; choosing an item there cross-fades the spot to the
// chosen picture with a sparkle and a sound, and opens the next category.
// The first item chosen in category 5 finishes the level; the scene stays
// playable afterwards (any open category can be chosen again).
//
// The item panel is the frame's plain one (game/frame/ItemPanel.h): main
// thumbs in the content layer, a scrolling row of ten sub-thumbs on the
// bottom panel, the frame's default timings. All input is taps.
#pragma once

#include "engine/Engine.h"
#include "game/frame/ActivityLayer.h"
#include "game/frame/ThumbBasics.h"

namespace engine {
class ParticleSystem;
}

class FlowerDecoView final : public Activity<FlowerDecoView> {
public:
    FlowerDecoView();

    // Read-only views for tests and the level-8 player.
    // The spot of category k (1..5) on the table; null for any other number.
    engine::Sprite* getFlowerItem(int k) const { return flowerItems.contains(k) ? flowerItems[k] : nullptr; }
    engine::Sprite* getItemShadow() const { return itemShadow; }
    engine::Sprite* getWaterAnimation() const { return waterAnimation; }
    // The rest between two runs of the water's frames, seconds.
    float getWaterPause() const { return waterPause; }
    engine::ParticleSystem* getHairCompleteParticle() const { return hairCompleteParticle; }

    std::string checkInvariants() const;  // FlowerDecoInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void ViewStart() override { itemPanelEntrance(); }
    void onItemChosen(int category, int item) override;

private:
    void buildTable();
    // The chosen picture fades in over category k's spot, then the spot takes it.
    void bringIn(int category, int item);
    // The spot has its new picture: sparkle, sound, praise, and the finish.
    void placed(int category);

    frame::OneBased<engine::Sprite*> flowerItems;
    engine::Sprite* itemShadow = nullptr;
    engine::Sprite* waterAnimation = nullptr;
    engine::ParticleSystem* hairCompleteParticle = nullptr;
    float waterPause = 0;
};
