// The fixture of the navigation screen tests: GameTest plus a recorded
// address opener, a settable advert clock, the running screen by class, and
// stand-in scenes for the levels (so map tests do not depend on any
// activity's rules).
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/core/AdNetwork.h"
#include "game/screens/LevelScreen.h"
#include "tests/support/GameTest.h"

namespace navtest {

class NavigationTest : public pmtest::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen layer of the running scene, if it is a T.
    template <class T>
    T* screen() const {
        engine::Scene* scene = runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }
    template <class T>
    bool showing() const {
        return screen<T>() != nullptr;
    }

    // Every level's station opens an empty scene named "level N".
    void standInForAllLevels();
    // The name of the running scene ("level N" for a stand-in).
    std::string runningSceneName() const;

    const std::vector<std::string>& openedUrls() const { return urls_; }
    // How often the effect was started.
    size_t effectCount(const std::string& file) const;
    size_t musicStarts(const std::string& file);

    int64_t now = 1'750'000'000;

private:
    std::vector<std::string> urls_;
};

}  // namespace navtest
