/*
 * Turns audio calls and saved pictures into trace events through observers set on the two engine
 * services. The observers hold a reference to the trace, so removeAudioAndFileHooks() must run
 * before it is destroyed; Trace's destructor sees to that.
 */
#include "app/headless/TraceAudio.h"

#include <filesystem>

#include "app/headless/Trace.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/PictureSaver.h"

namespace headless {

void installAudioAndFileHooks(Trace& trace) {
    engine::AudioEngine::setObserver([&trace](const engine::AudioRecord& r) {
        switch (r.kind) {
            case engine::AudioCall::PlayEffect:
                trace.event("effect", {{"file", r.file}, {"loop", r.loop}, {"id", r.id}});
                break;
            case engine::AudioCall::StopEffect: trace.event("stop_effect", {{"id", r.id}}); break;
            case engine::AudioCall::StopAllEffects: trace.event("stop_effects"); break;
            case engine::AudioCall::PlayMusic: trace.event("music", {{"file", r.file}, {"loop", r.loop}}); break;
            // Other calls get no line of their own but still reach noteVolumes() below, which is
            // how a bare volume change is recorded.
            default: break;
        }
        // Every call carries the volumes in force; a change makes a line.
        trace.noteVolumes(r.musicVolume, r.effectsVolume);
    });
    engine::PictureSaver::getInstance()->setObserver([&trace](const std::string& path, bool ok) {
        // Only the file name is kept, so "/a/b/pic.png" is traced as "pic.png" whichever directory
        // the run writes to.
        trace.event("file", {{"name", std::filesystem::path(path).filename().string()}, {"ok", ok}});
    });
}

void removeAudioAndFileHooks() {
    engine::AudioEngine::setObserver(nullptr);
    engine::PictureSaver::getInstance()->setObserver(nullptr);
}

}  // namespace headless
