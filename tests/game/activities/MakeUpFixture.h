// A running make-up on the tall test phone, with the pictures at their
// placeholder sizes, and a hand that taps categories and items through the
// pilot kit (it drags the strip and the list when a button lies outside
// their windows).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/storage/UserDefault.h"
#include "game/activities/makeup/MakeUpPilot.h"
#include "game/activities/makeup/MakeUpView.h"
#include "game/activities/makeup/MakeUpViewTables.h"
#include "game/core/SharedState.h"
#include "game/frame/SettingPanel.h"
#include "tests/support/GameTest.h"
#include "tests/support/ManifestSizes.h"

namespace makeuptest {

// The pilot kit's choosing, open to the tests.
class Hand final : public ActivityPilot {
public:
    using ActivityPilot::ActivityPilot;
    int stepCount() const override { return 0; }
    Result play(int) override { return result(0); }
    bool bind() { return begin<MakeUpView>() != nullptr; }
    using ActivityPilot::chooseCategory;
    using ActivityPilot::chooseItem;
    using ActivityPilot::failure;
};

class MakeUpTest : public pmtest::GameTest {
protected:
    static constexpr double kChoiceSettles = 2.6;  // seconds until a category change lets go of the input
    static constexpr double kItemSettles = 1.6;    // seconds until an item is on the face and the input free

    void SetUp() override {
        GameTest::SetUp();
        pmtest::applyManifestPictureSizes(textures());
        start();
    }

    // A new make-up, its clock at 0.
    void start() {
        runScene(MakeUpView::createScene());
        view = MakeUpPilot::runningMakeUp();
        ASSERT_NE(view, nullptr);
        audio().clear();
    }

    // Plays through touches until category `step` is next (6: to the end).
    void playTo(int step) {
        DirectorDriver driver;
        MakeUpPilot pilot(driver);
        const MakeUpPilot::Result r = pilot.play(step);
        ASSERT_TRUE(r.ok) << r.failure;
    }

    // Taps category k once the input is free (the tap itself, no waiting after).
    void tapCategory(int k) {
        Hand hand(driver_);
        ASSERT_TRUE(hand.bind());
        ASSERT_TRUE(hand.chooseCategory(k)) << hand.failure();
    }
    void selectCategory(int k) {
        tapCategory(k);
        advance(kChoiceSettles);
    }
    // Taps item `item` of the list once it reacts (no waiting after).
    void tapItem(int item) {
        Hand hand(driver_);
        ASSERT_TRUE(hand.bind());
        ASSERT_TRUE(hand.chooseItem(item)) << hand.failure();
    }
    // Category k, then item `item`, until it shows on the face.
    void apply(int k, int item) {
        if (view->currentCategory != k) selectCategory(k);
        tapItem(item);
        advance(kItemSettles);
    }

    engine::Vec2 onScreen(engine::Vec2 contentPoint) const { return ActivityPilot::onScreen(view, contentPoint); }
    engine::Vec2 onScreen(const engine::Node* node) const { return ActivityPilot::onScreen(node); }
    engine::Sprite* face(int k) const { return view->facePicture(k); }
    engine::Node* wipe() const { return view->contentLayer->getChildByName("wipe"); }
    float barY() const { return view->findDescendantByName("progressFrame")->getPositionY(); }
    float shownBarY() const { return makeup::kProgressFrameShownY + GameLayerPositionY; }
    bool levelStored() const { return engine::UserDefault::getInstance()->getBoolForKey("LevelComplate_5"); }

    MakeUpView* view = nullptr;

private:
    DirectorDriver driver_;
};

}  // namespace makeuptest
