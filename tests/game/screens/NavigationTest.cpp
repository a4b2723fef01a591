/*
 * Puts the game's outside links under the test's control on top of GameTest: the advert clock
 * reads `now`, opened addresses land in a list, and levels can be swapped for empty named scenes.
 * SetUp installs these hooks after the base fixture is up, and TearDown takes them out before the
 * base is torn down. The counting helpers work on the recorded audio calls.
 */
#include "tests/game/screens/NavigationTest.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Url.h"

namespace navtest {

namespace {

// The level number is a template argument, so every level gets a function of its own that needs no
// captured state.
template <int Level>
engine::Scene* standInScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->setName("level " + std::to_string(Level));
    return scene;
}

// The sequence counts from 0 and levels from 1, so index 0 registers the scene named "level 1".
template <int... Levels>
void standIn(std::integer_sequence<int, Levels...>) {
    (overrideLevelScene(Levels + 1, &standInScene<Levels + 1>), ...);
}

}  // namespace

void NavigationTest::SetUp() {
    GameTest::SetUp();
    // The map's pictures at their placeholder sizes: the scroll range and
    // the tap areas follow from them.
    textures().setSize("ls_DummyBg.png", 640, 1136);
    textures().setSize("ls_Bg.png", 640, 1400);
    textures().setSize("ls_Bg1.png", 640, 1400);
    textures().setSize("Dummy.png", 10, 10);
    AdNetwork::setClock([this] { return now; });
    engine::setUrlOpener([this](const std::string& url) { urls_.push_back(url); });
}

// The clock and the address opener capture this fixture, so they must be removed before it is
// destroyed, or later calls would reach a dead object.
void NavigationTest::TearDown() {
    clearLevelSceneOverrides();
    AdNetwork::setClock(nullptr);
    engine::setUrlOpener(nullptr);
    GameTest::TearDown();
}

void NavigationTest::standInForAllLevels() { standIn(std::make_integer_sequence<int, LevelScreen::kLevels>{}); }

size_t NavigationTest::effectCount(const std::string& file) const {
    const auto played = effectsPlayed();
    return static_cast<size_t>(std::count(played.begin(), played.end(), file));
}

size_t NavigationTest::musicStarts(const std::string& file) {
    const auto records = audio().records();
    return static_cast<size_t>(std::count_if(records.begin(), records.end(), [&](const engine::AudioRecord& r) {
        return r.kind == engine::AudioCall::PlayMusic && r.file == file;
    }));
}

std::string NavigationTest::runningSceneName() const {
    engine::Scene* scene = runningScene();
    return scene ? scene->getName() : std::string();
}

}  // namespace navtest
