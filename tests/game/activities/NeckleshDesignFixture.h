// A running necklace design on the tall test phone, with the pictures at
// their placeholder sizes, its particle files present (so the sparks can be
// seen to start and stop), and the level-9 player at hand to reach a
// category with a chosen chain shape.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/UserDefault.h"
#include "game/activities/necklace/NeckleshDesign.h"
#include "game/activities/necklace/NeckleshDesignPilot.h"
#include "game/activities/necklace/NeckleshDesignTables.h"
#include "game/core/SharedState.h"
#include "tests/support/ActivityTest.h"

namespace necklacetest {

inline constexpr double kMargin = 0.05;  // seconds either side of a threshold

class NeckleshDesignTest : public pmtest::ActivityTest<NeckleshDesign, NeckleshDesignPilot> {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        addAssetFiles({"HairCompltParticle.plist", "ToolCompleteParticle.plist", "ViewCompltParticle.plist",
                       "ValdingPartical.plist", "ValdingParticalSmok.plist", "Necklesh_StoneParticle.plist",
                       "StonePart.plist"});
    }

    // Through touches, with chain shape `shape`, until category `k` takes
    // its first touch (6: to the end).
    void playTo(int k, int shape = 4) {
        DirectorDriver driver;
        NeckleshDesignPilot pilot(driver);
        pilot.setShape(shape);
        const ActivityPilot::Result r = pilot.play(k);
        ASSERT_TRUE(r.ok) << r.failure;
        audio().clear();
    }

    engine::Sprite* mainThumb(int k) const { return view->mainThumbs[k]; }
    engine::Sprite* subThumb(int n) const { return view->subThumbs[n]; }
    engine::Vec2 onScreen(engine::Vec2 contentPoint) const { return ActivityPilot::onScreen(view, contentPoint); }
    // Finger down on main thumb k (the towel's or the torch's button).
    void pickUpFrom(int k) { touchBegan(centreOf(mainThumb(k))); }
    // One moved event with the tool's footprint on `target` (content point).
    void towelOn(engine::Vec2 target) { touchMoved(onScreen(target)); }
    void flameOn(engine::Vec2 target) { touchMoved(onScreen(NeckleshDesign::fingerForFlame(target))); }
    // Category k (3..5) chosen and its row settled; then item n and its lock.
    void openCategory(int k) {
        tapNode(mainThumb(k));
        advance(1.05 + kMargin);
    }
    void chooseAndSettle(int n) {
        tapNode(subThumb(n));
        advance(1.0 + kMargin);
    }

    // Item n of the open category through the player's hand, which drags
    // the row when n lies outside its window; then the choice's lock.
    void chooseScrolled(int n) {
        struct Hand final : ActivityPilot {
            using ActivityPilot::ActivityPilot;
            int stepCount() const override { return 0; }
            Result play(int) override {
                begin<NeckleshDesign>();
                return result(0);
            }
            bool choose(int k) { return chooseItem(k); }
        };
        DirectorDriver driver;
        Hand hand(driver);
        hand.play(0);
        ASSERT_TRUE(hand.choose(n));
        advance(1.0 + kMargin);
    }

    size_t feedbackSounds() const {
        size_t n = 0;
        for (const std::string& s : ActivityLayer::feedbackSounds(findActivityRow("NeckleshDesign")))
            n += countEffect(s);
        return n;
    }
    bool stopAllCalled() {
        const auto calls = audio().records();
        return std::any_of(calls.begin(), calls.end(),
                           [](const engine::AudioRecord& r) { return r.kind == engine::AudioCall::StopAllEffects; });
    }
    static bool levelStored() { return engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_9"); }
};

}  // namespace necklacetest
