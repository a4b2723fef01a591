/*
 * Builds a complete game around recorders for each test, launches it, and then drives it frame by
 * frame. SetUp installs the services, sizes the window, launches the application and wipes what
 * the launch recorded; TearDown removes the services before the directory they write to. The input
 * helpers queue an event with the Director and step one frame, so its effects can be checked on
 * return. Queries read the running scene, the recorders or the captured log, which is guarded by a
 * mutex.
 */
#include "tests/support/GameTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/core/AdPlugins.h"
#include "game/core/GameApplication.h"
#include "game/core/GameAudio.h"
#include "game/core/GameRandom.h"
#include "game/core/HostNatives.h"
#include "game/core/Services.h"
#include "game/core/SharedState.h"
#include "game/screens/GameScenes.h"

namespace pmtest {

namespace {
constexpr int kFingerId = 0;
}

void GameTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pm-game-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and dir_ may be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::create_directories(dir_ + "/assets");

    host_ = std::make_shared<RecordingHost>();
    analytics_ = std::make_shared<RecordingAnalytics>();
    adMob_ = std::make_shared<RecordingAdMob>();
    unityAds_ = std::make_shared<RecordingUnityAds>();
    auto audio = std::make_unique<engine::RecordingAudioBackend>();
    // Ownership of the back end moves into the services below, so the plain pointer is taken
    // first. It is valid only as long as services_ lives.
    audio_ = audio.get();
    Services services;
    services.scenes = gameSceneRoutes();
    services.host = host_;
    services.analytics = analytics_;
    services.adMob = adMob_;
    services.unityAds = unityAds_;
    services.audio = std::move(audio);
    // The services only borrow the fixture's textures_, and the log callback below captures this,
    // so both depend on the fixture outliving services_.
    services.pictures = &textures_;
    services.writableDir = dir_ + "/data";
    services.assetDirs = {dir_ + "/assets"};
    services.seed = seed();
    // Captured, and kept off stderr.
    services.log = [this](engine::LogLevel, const char* tag, const std::string& text) {
        std::lock_guard lock(logMutex_);
        log_.push_back({tag ? tag : "", text});
    };
    services_ = std::make_unique<ServicesInstall>(std::move(services));
    // The window size has to be set before the launch, which computes the layout from it.
    engine::Director::getInstance()->getView()->setFrameSize(device().width, device().height);
    setGameVolumes(1, 1);

    // The real launch lays the screen out for the device; the first scene it
    // asks for stays pending until a test runs its own.
    GameApplication* app = installApplication();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->launch());

    // From here on the traces of the launch are removed, so a test sees only what it causes
    // itself. Analytics gets a new recorder, which must also be made the current one, or
    // analytics() would return an object that receives nothing.
    host_->clear();
    audio_->clear();
    analytics_ = std::make_shared<RecordingAnalytics>();
    setCurrentAnalytics(analytics_);
    textures_.clearRequested();
    clearLog();
    // Seeding again after the launch gives each test the same random sequence, however many
    // numbers the launch has drawn.
    seedGameRandom(seed());
}

// GoogleTest calls this even after a fatal failure in SetUp, so each step must cope with members
// that were never filled. The error code overload keeps a failed removal from throwing.
void GameTest::TearDown() {
    services_.reset();
    audio_ = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void GameTest::runScene(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    frames(1);
}

engine::Scene* GameTest::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

void GameTest::advance(double seconds) { engine::Director::getInstance()->advance(seconds); }

void GameTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->stepFrame();
}

void GameTest::touchBegan(engine::Vec2 point) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, kFingerId, point);
    frames(1);
}

void GameTest::touchMoved(engine::Vec2 point) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Moved, kFingerId, point);
    frames(1);
}

void GameTest::touchEnded(engine::Vec2 point) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, kFingerId, point);
    frames(1);
}

void GameTest::tap(engine::Vec2 point) {
    touchBegan(point);
    touchEnded(point);
}

// Takes one frame more than the path has points: two points give began, moved and ended. A single
// point acts like a tap, and an empty path does nothing.
void GameTest::drag(const std::vector<engine::Vec2>& path) {
    if (path.empty()) return;
    touchBegan(path.front());
    for (size_t i = 1; i < path.size(); ++i) touchMoved(path[i]);
    touchEnded(path.back());
}

engine::Vec2 GameTest::toEngine(engine::Vec2 windowPixel) const {
    return engine::Director::getInstance()->convertToGL(windowPixel);
}

// A bounding box is in the parent's coordinates, so the parent, not the node, converts its middle
// to world space. A null node gives the origin, so tapNode on it would tap at (0, 0).
engine::Vec2 GameTest::centreOf(engine::Node* node) {
    if (!node) return {};
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 mid{box.getMidX(), box.getMidY()};
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(mid) : mid;
}

// The scene itself is compared first, because the search below covers only its descendants.
engine::Node* GameTest::find(const std::string& name) const {
    engine::Scene* scene = runningScene();
    if (!scene) return nullptr;
    if (scene->getName() == name) return scene;
    return scene->findDescendantByName(name);
}

size_t GameTest::countEffect(const std::string& file) const {
    const std::vector<std::string> played = audio_->effectsPlayed();
    return static_cast<size_t>(std::count(played.begin(), played.end(), file));
}

void GameTest::addAssetFiles(const std::vector<std::string>& names) {
    // A particle system needs a description it can read and a sound the
    // start of a sound file; any other asset only has to be there.
    static const char* const kParticle =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>texture</key><string>TestParticle.png</string>"
        "<key>maxParticles</key><integer>20</integer>"
        "<key>life</key><real>0.5</real>"
        "</dict></plist>\n";
    // The header contains zero bytes, so it is written by length; streaming it as text would stop
    // at the first one. sizeof counts the closing null as well, hence the minus one, which leaves
    // 16 bytes.
    static const char kSound[] = "RIFF\x24\0\0\0WAVEfmt ";
    auto endsWith = [](const std::string& name, const char* end) {
        const size_t n = std::char_traits<char>::length(end);
        // The name must be longer than the ending, so a bare ".mp3" does not count as a sound.
        return name.size() > n && name.compare(name.size() - n, n, end) == 0;
    };
    for (const std::string& name : names) {
        std::ofstream file(dir_ + "/assets/" + name, std::ios::binary);
        if (endsWith(name, ".plist"))
            file << kParticle;
        else if (endsWith(name, ".mp3") || endsWith(name, ".ogg") || endsWith(name, ".wav"))
            file.write(kSound, sizeof kSound - 1);
        else
            file << "asset";
    }
}

const std::vector<std::string>& GameTest::missingAssets() const {
    return engine::FileUtils::getInstance()->missingAssets();
}

// Returns a copy made under the lock, so lines logged later do not change what the caller holds.
std::vector<LogLine> GameTest::logLines() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

// Counts lines, not occurrences: a line that contains the text twice adds one.
size_t GameTest::countLog(const std::string& text) const {
    std::lock_guard lock(logMutex_);
    size_t n = 0;
    for (const LogLine& l : log_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void GameTest::clearLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}

}  // namespace pmtest
