// A dress-up on the tall test phone, with the pictures at the sizes of the
// placeholder assets and sound effects recorded. Touches go where a
// finger would: on a category button, on an item of the list (items 6 to
// 10 sit in the list's window once it has glided home).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/activities/dressup/DressUp.h"
#include "game/activities/dressup/DressUpPilot.h"
#include "game/core/SharedState.h"
#include "tests/support/ActivityTest.h"

namespace dressuptest {

// MaintainDPToPhoto[1..6] at [0..5].
using Outfit = std::array<int, 6>;

inline Outfit wornOutfit() {
    Outfit o{};
    for (int k = 1; k <= 6; ++k) o[static_cast<size_t>(k - 1)] = MaintainDPToPhoto[static_cast<size_t>(k)];
    return o;
}

inline void wear(const Outfit& o) {
    for (int k = 1; k <= 6; ++k) MaintainDPToPhoto[static_cast<size_t>(k)] = o[static_cast<size_t>(k - 1)];
}

class DressUpTest : public pmtest::ActivityTest<DressUp, DressUpPilot> {
protected:
    static constexpr double kReady = 3.55;  // seconds: the entrance keeps input locked until 3.5 s
    static constexpr double kAfterChoice = 1.05;  // the 1 s lock of a choice or a category change

    void SetUp() override {
        ActivityTest::SetUp();
        addAssetFiles({"DressParticle.plist", "ToolCompleteParticle.plist", "ViewCompltParticle.plist"});
    }

    // A new dress-up that takes touches.
    DressUp* startReady() { return startAndWait(kReady); }

    void tapNode(engine::Node* node) { tap(centreOf(node)); }
    // Taps category k's button and waits until the list takes touches.
    void chooseCategory(int k) {
        tapNode(view->mainThumbs[k]);
        advance(kAfterChoice);
    }
    // Taps item i of the list (6..10) and waits out the lock.
    void chooseItem(int i) {
        tapNode(view->subThumbs[i]);
        advance(kAfterChoice);
    }
    void choose(int category, int item) {
        if (view->currentCategory != category) chooseCategory(category);
        chooseItem(item);
    }

    engine::Sprite* worn(int category) const { return view->useItem(category); }
    static std::string usePicture(int category, int item) {
        return "DP_UseItems_" + std::to_string(category) + "_" + std::to_string(item) + ".png";
    }
    bool completed() const { return countViewDone > 0; }
};

}  // namespace dressuptest
