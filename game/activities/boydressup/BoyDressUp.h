// Level 11, the boy's dress-up. The boy walks in and breathes; a side
// panel on the left offers six categories of ten items. Choosing an item
// sends a small copy flying from the list onto the boy, where his picture
// for that category takes it on arrival; choosing the worn item again
// takes it off (no sound beyond the tap, no sparkle, no lock). Every
// choice is written to BoyDressupStore, which the photo shoot dresses the
// boy from; taking an item off empties its entry, so the photo shoot's boy
// wears that category's default as this one does. The level
// completes at the first choice that makes all six categories used, while
// that item is still flying.
#pragma once

#include <string>

#include "game/activities/dressed/DressedBoy.h"
#include "game/frame/ActivityLayer.h"

namespace engine {
class ParticleSystem;
}

class BoyDressUp final : public Activity<BoyDressUp> {
public:
    BoyDressUp();

    // Read-only views for tests and the level-11 player.
    int chosenItem(int category) const { return categoryProgress.chosen(category); }
    bool categoryUsed(int category) const { return categoryProgress.used(category); }
    engine::Sprite* boyItem(int category) const;
    engine::Sprite* getBoy() const { return boy; }
    std::string checkInvariants() const;  // BoyDressUpInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void ViewStart() override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    void onItemChosen(int category, int item) override;
    void onItemTakenOff(int category, int item) override;

private:
    // The flying copy has landed on the boy.
    void arrive(int category, int item);

    engine::Sprite* boy = nullptr;
    dressed::DressedBoy outfit;
    engine::ParticleSystem* hairCompleteParticle = nullptr;
    float flyFromY = 0;  // content layer: where the copy of the item just tapped starts
};
