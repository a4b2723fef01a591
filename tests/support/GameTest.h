// GameTest: the shared GoogleTest fixture for game scenes. Each test runs
// in a fresh process state:
//
//   - a temporary writable directory with an empty preference store
//     (removed after the test);
//   - every global back at its start value (resetSharedState), the default
//     host natives, master volumes at 1;
//   - a recording host, analytics, advert plugins and audio backend
//     installed;
//   - a reset, headless Director whose window is the chosen device
//     (device(), default 1080 x 2340 pixels), laid out by the game's own
//     launch routine: the layout globals (screenSize, ViewResolutionSize,
//     GameLayerPositionX/Y, LongdeviceScale*Diff) hold the values of a real
//     start on that device, the launch preferences are written, and the
//     game's first scene is pending (runScene replaces it before it runs);
//   - recorders cleared after launch, then both random sources seeded
//     (seedGameRandom(seed()), default seed 1);
//   - pictures from TestTextures: every name exists at 100 x 100 unless
//     textures().setSize says otherwise (no files are read);
//   - no other asset exists: a sound or particle file the game asks for is
//     a missing asset (effectsPlayed() still lists it; a particle system
//     never emits) unless the test makes it exist with addAssetFiles;
//   - log lines captured (and kept off stderr).
//
// Time and touches: nothing happens between calls. advance(s) runs whole
// 1/60 s frames. Every touch helper queues one event and runs one frame, so
// the handler has run when the helper returns (and 1/60 s has passed).
// Points are engine coordinates (visible area in design units, origin
// bottom-left); toEngine() converts a window pixel.
//
// To use another device, derive and override device():
//   struct TabletTest : pmtest::GameTest {
//       pmtest::Device device() const override { return pmtest::kTablet; }
//   };
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/standins/RecordingAdPlugins.h"
#include "app/standins/RecordingAnalytics.h"
#include "app/standins/RecordingHost.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Types.h"
#include "game/core/Services.h"
#include "tests/support/TestTextures.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace pmtest {

// A device window in pixels.
struct Device {
    float width, height;
};
// Test names and failure messages read "1080x2340".
inline void PrintTo(const Device& d, std::ostream* os) { *os << d.width << "x" << d.height; }
inline std::string deviceName(const Device& d) {
    return std::to_string(static_cast<int>(d.width)) + "x" + std::to_string(static_cast<int>(d.height));
}
inline constexpr Device kTallPhone{1080, 2340};   // visible about 640 x 1387, content layer about 125 up
inline constexpr Device kDesignPhone{640, 1136};  // visible area = design rectangle
inline constexpr Device kTablet{1536, 2048};      // visible 852 x 1136, content layer 106 right

struct LogLine {
    std::string tag;
    std::string text;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual Device device() const { return kTallPhone; }
    virtual uint32_t seed() const { return 1; }

    // --- scenes and time -------------------------------------------------
    // Replaces whatever is running or pending and runs one frame, so the
    // scene is running when this returns.
    void runScene(engine::Scene* scene);
    engine::Scene* runningScene() const;
    void advance(double seconds);
    void frames(int n = 1);

    // --- touches (engine coordinates) --------------------------------------
    void touchBegan(engine::Vec2 point);
    void touchMoved(engine::Vec2 point);
    void touchEnded(engine::Vec2 point);
    // Began and ended at the same point: two frames.
    void tap(engine::Vec2 point);
    // Began at the first point, moved through the others, ended at the last.
    void drag(const std::vector<engine::Vec2>& path);
    engine::Vec2 toEngine(engine::Vec2 windowPixel) const;
    // Centre of a node's bounding box, in engine coordinates.
    static engine::Vec2 centreOf(engine::Node* node);
    // A tap on the centre of a node's bounding box.
    void tapNode(engine::Node* node) { tap(centreOf(node)); }

    // --- nodes ---------------------------------------------------------------
    // Depth-first search of the running scene; null when absent.
    engine::Node* find(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }

    // --- what the game did -----------------------------------------------------
    TestTextures& textures() { return textures_; }
    RecordingHost& host() { return *host_; }
    RecordingAnalytics& analytics() { return *analytics_; }
    RecordingAdMob& adMob() { return *adMob_; }
    RecordingUnityAds& unityAds() { return *unityAds_; }
    engine::RecordingAudioBackend& audio() { return *audio_; }
    // Names of the sound effects started, in order.
    std::vector<std::string> effectsPlayed() const { return audio_->effectsPlayed(); }
    size_t countEffect(const std::string& file) const;
    // Files under these names in a search directory, so lookups find them:
    // a found sound gets an effect id, a ".plist" name gets a small valid
    // particle description (so the system can emit).
    void addAssetFiles(const std::vector<std::string>& names);
    const std::vector<std::string>& missingAssets() const;
    std::vector<LogLine> logLines() const;
    // Lines whose text contains `text`.
    size_t countLog(const std::string& text) const;
    void clearLog();
    // The game's writable directory (preferences, saved pictures).
    std::string writableDir() const { return dir_ + "/data/"; }

private:
    std::string dir_;
    TestTextures textures_;
    std::shared_ptr<RecordingHost> host_;
    std::shared_ptr<RecordingAnalytics> analytics_;
    std::shared_ptr<RecordingAdMob> adMob_;
    std::shared_ptr<RecordingUnityAds> unityAds_;
    engine::RecordingAudioBackend* audio_ = nullptr;
    std::unique_ptr<ServicesInstall> services_;
    mutable std::mutex logMutex_;
    std::vector<LogLine> log_;
};

// A fixture run once per phone shape: TEST_P on OnEachDevice<Fixture>,
// INSTANTIATE_TEST_SUITE_P with the devices.
template <class Fixture>
class OnEachDevice : public Fixture, public ::testing::WithParamInterface<Device> {
protected:
    Device device() const override { return this->GetParam(); }
};

}  // namespace pmtest
