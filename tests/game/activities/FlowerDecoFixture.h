// A running flower decoration with the pictures at their placeholder sizes,
// its particle files present (so the bursts can be seen to restart) and
// the level-8 player at hand to reach a category.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/storage/UserDefault.h"
#include "game/activities/flowerdeco/FlowerDecoPilot.h"
#include "game/activities/flowerdeco/FlowerDecoView.h"
#include "game/activities/flowerdeco/FlowerDecoViewTables.h"
#include "game/core/SharedState.h"
#include "tests/support/ActivityTest.h"

namespace flowertest {

// The entrance: ViewStart at 1.0 s, the first SubPanelcome at 2.5 s, whose
// glide keeps input locked until 3.55 s.
inline constexpr double kRowReady = 3.55;  // seconds after creation
inline constexpr double kMargin = 0.05;    // seconds either side of a threshold

class FlowerDecoTest : public pmtest::ActivityTest<FlowerDecoView, FlowerDecoPilot> {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        addAssetFiles(pmtest::kSparkleParticles);
    }

    // Started, and the first row takes taps.
    FlowerDecoView* startReady() { return startAndWait(kRowReady + kMargin); }

    engine::Sprite* mainThumb(int k) const { return view->mainThumbs[k]; }
    engine::Sprite* subThumb(int n) const { return view->subThumbs[n]; }
    engine::Sprite* spot(int k) const { return view->getFlowerItem(k); }
    // A tap on sub-thumb n (on screen with the row at rest), then the
    // cross-fade's 0.3 s and the lock's 1.0 s.
    void chooseAndSettle(int n) {
        tapNode(subThumb(n));
        advance(1.0 + kMargin);
    }

    static std::string itemPicture(int k, int n) {
        return "Flower_UseItems_" + std::to_string(k) + "_" + std::to_string(n) + ".png";
    }
    size_t feedbackSounds() const {
        size_t n = 0;
        for (const std::string& s : ActivityLayer::feedbackSounds(findActivityRow("FlowerDecoView")))
            n += countEffect(s);
        return n;
    }
    static bool levelStored() { return engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_8"); }
};

}  // namespace flowertest
