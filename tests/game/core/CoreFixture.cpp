#include "tests/game/core/CoreFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/core/AdNetwork.h"
#include "game/core/GameApplication.h"
#include "game/core/GameAudio.h"
#include "game/core/GameRandom.h"
#include "game/core/HostNatives.h"
#include "game/core/SharedState.h"
#include "game/screens/GameScenes.h"

void CoreFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pm-core-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the directory's name is known
    // only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;

    host_ = std::make_shared<RecordingHost>();
    analytics_ = std::make_shared<RecordingAnalytics>();
    Services services;
    services.scenes = gameSceneRoutes();
    services.host = host_;
    services.analytics = analytics_;
    services.audio = std::make_unique<engine::RecordingAudioBackend>();
    services.writableDir = dir_;
    services.seed = 1234;
    // Captured, and kept off stderr.
    services.log = [this](engine::LogLevel, const char* tag, const std::string& text) {
        std::lock_guard lock(logMutex_);
        log_.emplace_back(tag, text);
    };
    services_ = std::make_unique<ServicesInstall>(std::move(services));
    AdNetwork::installHostNatives();
    setGameVolumes(1, 1);
    setWindow(1080, 2340);
}

void CoreFixture::TearDown() {
    // The log callback writes to members declared after services_, which would be destroyed before
    // it. Resetting here ends the install while they still exist, and before its directory is
    // deleted.
    services_.reset();
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(dir_, ec);
}

void CoreFixture::setWindow(float width, float height) {
    engine::Director::getInstance()->getView()->setFrameSize(width, height);
}

void CoreFixture::launch() {
    GameApplication* app = installApplication();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->launch());
}

void CoreFixture::restartProcess() {
    destroyApplication();
    // The window size is read before the director is reset and set again afterwards, so the new
    // process starts with the same window. The services stay installed throughout.
    const engine::Size window = engine::Director::getInstance()->getView()->getFrameSize();
    engine::Director::getInstance()->reset();
    setWindow(window.width, window.height);
    resetSharedState();
    engine::UserDefault::getInstance()->reloadFromDisk();
}

void CoreFixture::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->stepFrame();
}

// The leading :: picks the global function; without it the member would call itself without end.
float CoreFixture::musicVolume() const { return ::musicVolume(); }
float CoreFixture::effectsVolume() const { return ::effectsVolume(); }

std::vector<std::string> CoreFixture::logLines(const std::string& tag) const {
    std::lock_guard lock(logMutex_);
    std::vector<std::string> lines;
    for (const auto& [t, text] : log_) {
        if (t == tag) lines.push_back(text);
    }
    return lines;
}

size_t CoreFixture::countLog(const std::string& text) const {
    std::lock_guard lock(logMutex_);
    return static_cast<size_t>(
        std::count_if(log_.begin(), log_.end(), [&](const auto& line) { return line.second == text; }));
}

void CoreFixture::clearLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}
