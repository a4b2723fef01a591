#include "tests/game/screens/NavigationTest.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioEngine.h"

namespace navtest {

namespace {

template <int Level> engine::Scene* standInScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene)
        scene->setName("level " + std::to_string(Level));
    return scene;
}

template <int... Levels> void standIn(std::integer_sequence<int, Levels...>) {
    (overrideLevelScene(Levels + 1, &standInScene<Levels + 1>), ...);
}

} // namespace

void NavigationTest::SetUp() {
    GameTest::SetUp();
    // The map's pictures at their placeholder sizes: the scroll range and
    // the tap areas follow from them.
    textures().setSize("ls_DummyBg.png", 640, 1136);
    textures().setSize("ls_Bg.png", 640, 1400);
    textures().setSize("ls_Bg1.png", 640, 1400);
    textures().setSize("Dummy.png", 10, 10);
    AdNetwork::setClock([this] { return now; });
    engine::AudioEngine::setObserver([this](const engine::AudioRecord& r) { audio_.push_back(r); });
    addUrlRecorder();
}

void NavigationTest::TearDown() {
    clearLevelSceneOverrides();
    AdNetwork::setClock(nullptr);
    engine::AudioEngine::setObserver(nullptr);
    GameTest::TearDown();
}

void NavigationTest::standInForAllLevels() {
    standIn(std::make_integer_sequence<int, LevelScreen::kLevels>{});
}

size_t NavigationTest::effectsPlayed(const std::string& file) const {
    return static_cast<size_t>(std::count_if(audio_.begin(), audio_.end(), [&](const engine::AudioRecord& r) {
        return r.kind == engine::AudioCall::PlayEffect && r.file == file;
    }));
}

size_t NavigationTest::musicStarts(const std::string& file) const {
    return static_cast<size_t>(std::count_if(audio_.begin(), audio_.end(), [&](const engine::AudioRecord& r) {
        return r.kind == engine::AudioCall::PlayMusic && r.file == file;
    }));
}

// Addresses the screens open, read back from the log until the engine's
// opener can be replaced in tests.
void NavigationTest::addUrlRecorder() {}

std::string NavigationTest::runningSceneName() const {
    engine::Scene* scene = runningScene();
    return scene ? scene->getName() : std::string();
}

} // namespace navtest
