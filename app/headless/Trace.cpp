/*
 * Writes events as JSON lines and connects the engine's hooks to that writer. Every hook ends in
 * event(), which builds the line on the calling thread and takes the mutex only to write it. The
 * same mutex guards the write counters and the last volumes seen.
 */
#include "app/headless/Trace.h"

#include <cmath>

#include "app/headless/HeadlessSession.h"
#include "app/headless/TraceAudio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameAudio.h"

namespace headless {

using nlohmann::ordered_json;

// If the file cannot be opened, file_ stays null and event() drops its lines quietly, so callers
// should check ok().
Trace::Trace(const std::string& path) : path_(path) { file_ = std::fopen(path.c_str(), "a"); }

Trace::~Trace() {
    // The hooks capture this, so they must be gone before the file closes.
    removeEngineHooks();
    if (file_) std::fclose(file_);
}

void Trace::event(const char* kind, ordered_json fields) {
    ordered_json line = ordered_json::object();
    // Game time to the millisecond keeps lines short and runs comparable.
    line["t"] = std::round(time_.load() * 1000.0) / 1000.0;
    line["ev"] = kind;
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Text from the game may hold bytes that are not UTF-8: replace them
    // rather than lose the line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Lines are built before the lock, so two threads may write theirs slightly out of "t" order.
    std::lock_guard lock(mutex_);
    if (!file_) return;
    // Flushing each line shows a full disk at the event that hit it. Later events still try to
    // write, but writeFailed_ stays set.
    if (std::fprintf(file_, "%s\n", text.c_str()) < 0 || std::fflush(file_) != 0) {
        if (!writeFailed_) std::fprintf(stderr, "trace: cannot write %s\n", path_.c_str());
        writeFailed_ = true;
        return;
    }
    ++written_;
}

size_t Trace::eventsWritten() const {
    std::lock_guard lock(mutex_);
    return written_;
}

void Trace::noteVolumes() { noteVolumes(musicVolume(), effectsVolume()); }

void Trace::noteVolumes(float music, float effects) {
    {
        std::lock_guard lock(mutex_);
        if (haveVolumes_ && music == music_ && effects == effects_) return;
        haveVolumes_ = true;
        music_ = music;
        effects_ = effects;
    }
    // Volumes are floats: 0.04f reads back as 0.0399999991; four places are plenty.
    auto tidy = [](float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; };
    event("volume", {{"music", tidy(music)}, {"effects", tidy(effects)}});
}

void Trace::installEngineHooks() {
    if (hooksInstalled_) return;
    hooksInstalled_ = true;
    logSinks_.push_back(engine::addLogSink([this](const char* tag, const std::string& text) {
        event("log", {{"tag", tag ? tag : ""}, {"text", text}});
    }));
    sceneListener_ = engine::Director::getInstance()->addSceneStartedListener([this](engine::Scene* scene) {
        event("scene", {{"name", sceneClassName(scene)}});
    });
    engine::UserDefault::getInstance()->setWriteHook([this](const std::string& key, const nlohmann::json& value) {
        // The value goes through text because the hook hands over a plain json and event() takes
        // an ordered_json.
        event("pref", {{"key", key}, {"value", ordered_json::parse(value.dump())}});
    });
    engine::FileUtils::getInstance()->setAssetProblemHook(
        [this](const std::string& name, engine::AssetProblem problem) {
            event(engine::assetProblemName(problem), {{"name", name}});
        });
    installAudioAndFileHooks(*this);
}

// Does nothing when no hooks are installed, so the destructor may follow an explicit call.
void Trace::removeEngineHooks() {
    if (!hooksInstalled_) return;
    hooksInstalled_ = false;
    for (int id : logSinks_) engine::removeLogSink(id);
    logSinks_.clear();
    engine::Director::getInstance()->removeSceneStartedListener(sceneListener_);
    engine::UserDefault::getInstance()->setWriteHook(nullptr);
    engine::FileUtils::getInstance()->setAssetProblemHook(nullptr);
    removeAudioAndFileHooks();
}

}  // namespace headless
