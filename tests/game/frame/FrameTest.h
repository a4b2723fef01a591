// A running PanelActivity on the shared game fixture, with the timings of
// its entrance: input opens 1.2 s after creation for a moment, ViewStart
// (1.0 s) locks it again for 2.5 s, and the first SubPanelcome (2.5 s)
// keeps it locked until about 3.55 s.
#pragma once

#include <stdexcept>
#include "game/core/SceneRoutes.h"
#include "tests/game/frame/PanelActivity.h"
#include "tests/support/GameTest.h"

class FrameTest : public pmtest::GameTest {
protected:
    static constexpr double kPanelReady = 3.7;  // seconds after creation

    void SetUp() override {
        pmtest::GameTest::SetUp();
        textures().setSize("Test_BottomPanel.png", 640, 200);
        textures().setSize("Test_SidePanel.png", 200, 760);
        addAssetFiles({"ToolCompleteParticle.plist", "ViewCompltParticle.plist"});
    }

    void TearDown() override {
        setHomeSceneFactory(nullptr);
        PanelActivity::nextClassName = "FlowerDecoView";
        PanelActivity::nextDirection = frame::RowDirection::Horizontal;
        pmtest::GameTest::TearDown();
    }

    PanelActivity* start(const std::string& className = "FlowerDecoView",
                         frame::RowDirection direction = frame::RowDirection::Horizontal) {
        PanelActivity::nextClassName = className;
        PanelActivity::nextDirection = direction;
        runScene(PanelActivity::createScene());
        // Thrown, not returned as null: a regression then fails the test
        // instead of crashing the whole test program.
        PanelActivity* activity = find<PanelActivity>(className);
        if (!activity || !activity->settingPanel)
            throw std::runtime_error("no " + className + " with its panel running");
        return activity;
    }

    // Starts the activity and waits until its panel takes touches.
    PanelActivity* startReady(const std::string& className = "FlowerDecoView",
                              frame::RowDirection direction = frame::RowDirection::Horizontal) {
        PanelActivity* activity = start(className, direction);
        advance(kPanelReady);
        audio().clear();
        return activity;
    }
};
