// A running hair spa on the tall test phone, with the pictures at the sizes
// of the placeholder assets, sound effects recorded, and the level-2 player
// at hand to reach any step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/activities/hairspa/HairSpaPilot.h"
#include "game/activities/hairspa/HairSpaView.h"
#include "game/activities/hairspa/HairSpaViewTables.h"
#include "game/core/SharedState.h"
#include "tests/support/GameTest.h"
#include "tests/support/ManifestSizes.h"

namespace hairspatest {

class HairSpaTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pmtest::applyManifestPictureSizes(textures());
        audio = &GameTest::audio();
        startSpa();
    }

    // A new hair spa, its clock at 0.
    void startSpa() {
        runScene(HairSpaView::createScene());
        spa = HairSpaPilot::runningHairSpa();
        ASSERT_NE(spa, nullptr);
        audio->clear();
    }

    // Plays through touches until `step` is current and ready in the tray
    // (7: to the end), with the given choices for steps 5 and 6.
    void playTo(int step, HairSpaPilot::Choices choices = {}) {
        DirectorDriver driver;
        HairSpaPilot pilot(driver);
        pilot.setChoices(std::move(choices));
        const HairSpaPilot::Result r = pilot.play(step);
        ASSERT_TRUE(r.ok) << r.failure;
        if (step <= 6) {
            ASSERT_EQ(spa->getToolStep(), step);
        }
    }

    engine::Node* node(const std::string& name) const { return find(name); }
    engine::Sprite* sprite(const std::string& name) const { return find<engine::Sprite>(name); }
    engine::Sprite* entry(int step) const { return spa->getToolEntry(step); }
    engine::Vec2 onScreen(const engine::Node* n) const { return HairSpaPilot::onScreen(n); }
    engine::Vec2 onScreen(engine::Vec2 contentPoint) const { return HairSpaPilot::onScreen(spa, contentPoint); }
    // The finger on screen that puts step `step`'s footprint centre on `target`.
    engine::Vec2 fingerOver(int step, engine::Vec2 target) const {
        return onScreen(HairSpaPilot::fingerFor(step, target));
    }
    engine::Vec2 fingerOver(int step, const engine::Node* target) const {
        return fingerOver(step, target->getPosition());
    }
    // Touches at the centre of a node's picture.
    engine::Vec2 centreOnScreen(const engine::Node* n) const {
        const engine::Size size = n->getContentSize();
        return n->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    void pickUp(int step) { touchBegan(onScreen(entry(step))); }
    void tapNode(const engine::Node* n) { tap(centreOnScreen(n)); }
    // Moves the finger to and fro by one unit around `point`, `moves` times.
    void rubAt(engine::Vec2 point, int moves) {
        for (int m = 0; m < moves; ++m) touchMoved(point + engine::Vec2(0, m % 2 ? 1.f : -1.f));
    }

    size_t timesPlayed(const std::string& file) const {
        const auto played = audio->effectsPlayed();
        return static_cast<size_t>(std::count(played.begin(), played.end(), file));
    }
    // How often every sound effect was stopped at once.
    size_t stopAllCount() const {
        const auto records = audio->records();
        return static_cast<size_t>(std::count_if(records.begin(), records.end(), [](const engine::AudioRecord& r) {
            return r.kind == engine::AudioCall::StopAllEffects;
        }));
    }
    bool eyesClosed() const {
        engine::Node* lids = node("eyeBlink");
        return lids->isVisible() && lids->getNumberOfRunningActions() == 0;
    }
    float progressFrameY() const { return node("progressFrame")->getPositionY(); }
    float shownBarY() const { return hairspa::kProgressFrameShownY + GameLayerPositionY; }
    int opacity(const std::string& name) const { return node(name)->getOpacity(); }

    HairSpaView* spa = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace hairspatest
