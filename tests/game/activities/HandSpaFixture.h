// A running hand spa on the tall test phone, with the pictures at the sizes
// of the placeholder assets, sound effects recorded, and the level-3 player
// at hand to reach any step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/activities/handspa/HandSpaPilot.h"
#include "game/activities/handspa/HandSpaView.h"
#include "game/activities/handspa/HandSpaViewTables.h"
#include "game/core/SharedState.h"
#include "tests/support/GameTest.h"
#include "tests/support/ManifestSizes.h"

namespace handspatest {

// Chooses a side-panel item the way the level-3 player does (scrolling the
// list when the item is outside its window), for tests that pick items
// the player would not.
class SideChooser final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;
    int stepCount() const override { return 0; }
    Result play(int) override { return result(0); }
    bool choose(int item) {
        bind(runningActivityLayer());
        return chooseItem(item);
    }
};

class HandSpaTest : public pmtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pmtest::applyManifestPictureSizes(textures());
        audio = &GameTest::audio();
        startHandSpa();
    }

    // A new hand spa, its clock at 0.
    void startHandSpa() {
        runScene(HandSpaView::createScene());
        view = HandSpaPilot::runningHandSpa();
        ASSERT_NE(view, nullptr);
        audio->clear();
    }

    // Plays through touches until `step` is current and its entry ready.
    void playTo(int step) {
        DirectorDriver driver;
        HandSpaPilot pilot(driver);
        const HandSpaPilot::Result r = pilot.play(step);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(view->getToolStep(), step);
    }

    engine::Sprite* sprite(const std::string& name) const { return find<engine::Sprite>(name); }
    engine::Sprite* numbered(const std::string& stem, int k) const { return sprite(stem + std::to_string(k)); }
    engine::Sprite* entry(int step) const { return view->getToolEntry(step); }
    engine::Sprite* nail(int k) const { return numbered("longNail", k); }
    engine::Sprite* blob(int i) const { return numbered("creamBlob", i); }
    engine::Sprite* spot(int i) const { return numbered("eczemaSpot", i); }
    engine::Sprite* sideThumb(int n) const { return numbered("sideThumb", n); }
    engine::Vec2 onScreen(const engine::Node* n) const { return HandSpaPilot::onScreen(n); }
    engine::Vec2 onScreen(engine::Vec2 contentPoint) const { return HandSpaPilot::onScreen(view, contentPoint); }

    // The finger point that puts the cutter's centre on nail k.
    engine::Vec2 fingerUnderNail(int k) const {
        return onScreen(nail(k)->getPosition() - engine::Vec2{0, handspa::kCutterLift});
    }
    void pickUpCutter() { touchBegan(onScreen(entry(1))); }
    // Picks the cutter up, brings it onto nail k and lets go: the cut starts.
    void startCut(int k) {
        pickUpCutter();
        touchMoved(fingerUnderNail(k));
        touchEnded(fingerUnderNail(k));
    }
    // A whole cut of nail k, until the cutter is back for the next one.
    void cut(int k) {
        startCut(k);
        advance(3.1);
    }

    // Step 2 with the three creams dabbed: the rubbing phase.
    void dabAllCreams() {
        playTo(2);
        tap(onScreen(entry(2)));
        for (int i = 1; i <= 3; ++i) tap(onScreen(blob(i)));
        ASSERT_TRUE(view->isCreamRubPhase());
    }
    // `moves` touching moves over blob i, the finger wiggling on it.
    void rub(int i, int moves) {
        for (int m = 0; m < moves; ++m) touchMoved(onScreen(blob(i)) + engine::Vec2(0, m % 2 ? 2.f : -2.f));
    }

    // The rub hint stands by cream i, swaying 30 units to either side of its
    // place (about one unit a frame).
    void expectRubHintAt(int i) const {
        const engine::Vec2 place = blob(i)->getPosition() + engine::Vec2(30, -30);
        EXPECT_NEAR(sprite("rubHint")->getPositionX(), place.x, 2) << "next to cream " << i;
        EXPECT_EQ(sprite("rubHint")->getPositionY(), place.y) << "next to cream " << i;
    }

    // The side panel of the current step (3 or 4) in, ready for a choice.
    void openSidePanel(int step) {
        tap(onScreen(entry(step)));
        advance(1.2);
    }
    bool chooseSide(int item) {
        DirectorDriver driver;
        SideChooser chooser(driver);
        return chooser.choose(item);
    }
    engine::Vec2 doneButtonPoint() const { return onScreen(sprite("doneButton")); }

    size_t timesPlayed(const std::string& file) const {
        const auto played = audio->effectsPlayed();
        return static_cast<size_t>(std::count(played.begin(), played.end(), file));
    }

    HandSpaView* view = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace handspatest
