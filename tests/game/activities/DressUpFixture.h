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
#include "tests/game/activities/DressingFixture.h"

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

class DressUpTest : public dressingtest::DressingTest<DressUp, DressUpPilot> {
protected:
    void SetUp() override {
        DressingTest::SetUp();
        addAssetFiles({"DressParticle.plist", "ToolCompleteParticle.plist", "ViewCompltParticle.plist"});
    }

    engine::Sprite* worn(int category) const { return view->useItem(category); }
    static std::string usePicture(int category, int item) {
        return "DP_UseItems_" + std::to_string(category) + "_" + std::to_string(item) + ".png";
    }
    bool completed() const { return countViewDone > 0; }
};

}  // namespace dressuptest
