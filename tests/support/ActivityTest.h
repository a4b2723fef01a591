// The base of an activity's test fixture: a GameTest on the tall test phone
// with the pictures at the placeholder assets' sizes, the activity started
// as the running scene, and its pilot to play it to a step through touches.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/frame/PilotKit.h"
#include "tests/support/GameTest.h"
#include "tests/support/ManifestSizes.h"

namespace pmtest {

// The particle files of the completion sparkles most activities show.
inline const std::vector<std::string> kSparkleParticles = {"HairCompltParticle.plist", "ToolCompleteParticle.plist",
                                                           "ViewCompltParticle.plist"};

template <class View, class Pilot>
class ActivityTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        applyManifestPictureSizes(textures());
    }

    // A new activity, its clock at 0.
    View* start() {
        runScene(View::createScene());
        view = ActivityPilot::runningActivity<View>();
        EXPECT_NE(view, nullptr);
        return view;
    }
    // A new activity after `ready` seconds, the entrance's sounds cleared.
    View* startAndWait(double ready) {
        start();
        advance(ready);
        audio().clear();
        return view;
    }
    // Through touches until `step` is current and ready (past the last
    // step: to the end); the pilot gets `pilotArgs` after its driver.
    template <class... PilotArgs>
    void playTo(int step, PilotArgs&&... pilotArgs) {
        DirectorDriver driver;
        Pilot pilot(driver, std::forward<PilotArgs>(pilotArgs)...);
        const ActivityPilot::Result r = pilot.play(step);
        ASSERT_TRUE(r.ok) << r.failure;
    }

    View* view = nullptr;
};

}  // namespace pmtest
