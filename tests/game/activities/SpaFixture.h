// A running face spa on the tall test phone, with the pictures at the sizes
// of the placeholder assets, sound effects recorded, and the level-1 player
// at hand to reach any step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/activities/spa/SpaPilot.h"
#include "game/activities/spa/SpaView.h"
#include "game/activities/spa/SpaViewTables.h"
#include "game/core/SharedState.h"
#include "tests/support/GameTest.h"
#include "tests/support/ManifestSizes.h"

namespace spatest {

class SpaTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pmtest::applyManifestPictureSizes(textures());
        audio = &GameTest::audio();
        startSpa();
    }

    // A new face spa, its clock at 0.
    void startSpa() {
        runScene(SpaView::createScene());
        spa = SpaPilot::runningSpa();
        ASSERT_NE(spa, nullptr);
        audio->clear();
    }

    // Plays through touches until `step` is current and ready in the panel.
    void playTo(int step) {
        DirectorDriver driver;
        SpaPilot pilot(driver);
        const SpaPilot::Result r = pilot.play(step);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(spa->getToolStep(), step);
    }

    engine::Node* node(const std::string& name) const { return find(name); }
    engine::Node* entry(int step) const { return spa->getToolEntry(step); }
    engine::Vec2 onScreen(const engine::Node* n) const { return SpaPilot::onScreen(n); }
    engine::Vec2 onScreen(engine::Vec2 contentPoint) const { return SpaPilot::onScreen(spa, contentPoint); }
    // The finger point that puts step `step`'s footprint centre on `target`.
    engine::Vec2 fingerOver(int step, engine::Vec2 target) const {
        return onScreen(target - spa::kFootprints[step - 1].offset);
    }
    engine::Vec2 fingerOver(int step, const engine::Node* target) const {
        return fingerOver(step, target->getPosition());
    }
    void pickUp(int step) { touchBegan(onScreen(entry(step))); }

    size_t timesPlayed(const std::string& file) const {
        const auto played = audio->effectsPlayed();
        return static_cast<size_t>(std::count(played.begin(), played.end(), file));
    }
    bool eyesClosed() const {
        engine::Node* lids = node("eyeBlink");
        return lids->isVisible() && lids->getNumberOfRunningActions() == 0;
    }
    bool blinking() const { return node("eyeBlink")->getNumberOfRunningActions() > 0; }
    float progressFrameY() const { return node("progressFrame")->getPositionY(); }
    float shownBarY() const { return spa::kProgressFrameShownY + GameLayerPositionY; }

    SpaView* spa = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace spatest
