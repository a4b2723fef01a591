// Level 4, the girl's dress-up. The girl, with the hair of the hair spa and
// the make-up of the make-up activity, is dressed from a side panel: seven
// category buttons (the seventh never reacts) and a scrolling list of ten
// items. Tapping an item puts it on; tapping the chosen item again takes
// it off. Top, bottom and dress exclude one another: a top or a bottom
// brings its partner in (item 1 when none was worn) and removes the dress,
// a dress removes both. The level completes the first time every one of
// the six categories has had a choice in this visit.
//
// Every choice and take-off is written to MaintainDPToPhoto, which the next
// visit and the photo shoot dress the girl from, as the girl shows it: a
// top or bottom taken off leaves its plain garment (item 1) on her, so the
// array records item 1; a partner that comes back records the picture it
// comes back with.
#pragma once

#include <array>
#include <string>

#include "game/activities/dressed/DressedGirl.h"
#include "game/frame/ActivityLayer.h"

namespace engine {
class ParticleSystem;
}

class DressUp final : public Activity<DressUp> {
public:
    DressUp();

    // Read-only views for tests and the level-4 player.
    int chosenItem(int category) const { return categoryProgress.chosen(category); }
    bool categoryDone(int category) const { return categoryProgress.used(category); }
    engine::Sprite* useItem(int category) const;
    engine::Sprite* defaultDress() const { return girl.defaultDress; }
    const dressed::DressedGirl& girlLayers() const { return girl; }
    std::string checkInvariants() const;  // DressUpInvariants.cpp (pilots library)

protected:
    void buildScene() override;
    void ViewStart() override;
    void onItemChosen(int category, int item) override;
    void onItemTakenOff(int category, int item) override;

private:
    // The garment rules (DressUpGarments.cpp): what a new top, bottom or
    // dress does to the other two, the default dress and the array.
    void putOnTop(int item);
    void putOnBottom(int item);
    void putOnDress(int item);
    // The garment takes its new picture: by cross-fade when it is fully
    // shown, else by fading in from where it stands.
    void changeGarment(int category, int item);
    void fadeOutAfter(engine::Node* node, float wait);
    void bringPartnerIn(int category);

    dressed::DressedGirl girl;
    // The item whose picture top, bottom and dress hold ([1] to [3]), shown
    // or not: a partner garment comes back with it.
    std::array<int, 4> heldGarment{};
    engine::ParticleSystem* dressParticle = nullptr;
};
