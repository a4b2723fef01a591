// The whole way round, through touches only: title -> level map -> face
// spa -> the overlay panel's home -> loading screen (with its advert) ->
// level map.
#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "game/activities/spa/SpaView.h"
#include "game/core/SharedState.h"
#include "game/frame/SettingPanel.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainScreen.h"
#include "tests/game/screens/NavigationTest.h"

namespace {

// Searches depth first and returns the first panel met, or null when there is none. A null node is
// accepted, so a missing running scene ends in the caller's assertion instead of a crash.
SettingPanel* findPanel(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* panel = dynamic_cast<SettingPanel*>(node)) return panel;
    for (engine::Node* child : node->getChildren()) {
        if (SettingPanel* panel = findPanel(child)) return panel;
    }
    return nullptr;
}

class GameLoopTest : public navtest::NavigationTest {};

TEST_F(GameLoopTest, TitleMapFaceSpaHomeLoadingMap) {
    AdNetwork::getInstance()->initPlugkit();
    AdNetwork::getInstance()->loadPlugkit();

    runScene(MainScreen::createScene());
    advance(2.6);
    tap(centreOf(find("playButton")));
    advance(1.0);
    ASSERT_TRUE(showing<LevelScreen>());

    // A map reached from the title glides for a second and its stations stay deaf until just after
    // that, so an earlier tap would be lost.
    advance(2.1);
    tap(centreOf(screen<LevelScreen>()->levelMarker(1)));
    advance(0.5);
    ASSERT_TRUE(showing<SpaView>());
    EXPECT_EQ(WhichLevel, 1);

    SettingPanel* panel = findPanel(runningScene());
    ASSERT_NE(panel, nullptr);
    // Until this lock has run out, a tap on the settings button would not open the panel.
    advance(1.6);  // the panel's own lock after creation
    tap(centreOf(panel->settingsButton));
    advance(0.7);
    ASSERT_TRUE(panel->isOpen());
    tap(centreOf(panel->homeButton));
    advance(0.5);
    ASSERT_TRUE(showing<LoadingScreen>());
    EXPECT_TRUE(screen<LoadingScreen>()->showsAdvert()) << "first visit of a fresh install, with a network";

    advance(1.1);
    // The rotation of a fresh start begins with AppLovin, so one visit means one call to it.
    EXPECT_EQ(host().count("displayAppLovinFullAd"), 1u);
    advance(3.0);
    ASSERT_TRUE(showing<LevelScreen>());
    LevelScreen* map = screen<LevelScreen>();
    // Coming back from an activity restores the saved scroll position instead of gliding from the
    // top.
    EXPECT_FLOAT_EQ(map->mapScroll()->getContentOffset().y, scroll_percentage_store);
    EXPECT_EQ(map->levelMarker(1)->getOpacity(), 255) << "a map reached from an activity is ready at once";
}

}  // namespace
