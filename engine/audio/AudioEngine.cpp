/*
 * Puts one process-wide state in front of a replaceable sound device. A play call first looks the
 * file up and checks its content without the facade's lock, then changes the state and calls the
 * backend under that lock, and finally tells the observer after the lock is released. Results of
 * the content check are kept by path under a second mutex until end() or setBackend() clears them.
 * Missing or unplayable files still reach the backend in play calls, with an empty path, so that
 * they can be recorded.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/audio/SoundCheck.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// What the facade believes from its own calls; a track that played to its end stays Playing here,
// and only the backend's musicEnded() tells the difference.
enum class MusicState { Stopped, Playing, Paused };

struct State {
    // Guards the fields below and is held during backend calls, so a backend must not call back
    // into AudioEngine: the mutex is not recursive.
    std::mutex mutex;
    // Never null: a silent backend stands in whenever there is no device, so callers need no
    // check.
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    std::function<void(const AudioRecord&)> observer;
    float musicVolume = 1;
    float effectsVolume = 1;
    MusicState music = MusicState::Stopped;
    // Starts at 1 because 0 means "no sound". Neither end() nor setBackend() resets it, so an id
    // kept from an earlier backend does not name a new effect.
    unsigned nextId = 1;
};

// Built on first use, which C++ makes thread-safe and independent of the order of static
// initialisation.
State& state() {
    static State s;
    return s;
}

// NaN keeps `fallback`; everything else is brought into [lo, hi].
float clampOr(float v, float lo, float hi, float fallback) {
    // std::clamp would hand a NaN straight back, since every comparison with it is false.
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lo, hi);
}

// Whether each sound file found so far holds a sound, by path: a file is
// read once, when its name is first looked up. Apart from the facade's lock
// because the check reads the file and may report (and so log).
struct Checked {
    std::mutex mutex;
    std::unordered_map<std::string, bool> playable;
};

Checked& checked() {
    static Checked c;
    return c;
}

void forgetChecks() {
    std::lock_guard lock(checked().mutex);
    checked().playable.clear();
}

// An empty, unreadable or damaged file is reported as pictures are, once per
// name, and then plays nothing: the game goes on without that sound.
bool holdsASound(FileUtils* files, const std::string& name, const std::string& path) {
    // The lock is not held while the file is read, so two threads that ask for the same new path
    // may both read it; each stores its own result.
    Checked& c = checked();
    {
        std::lock_guard lock(c.mutex);
        // Failures are kept too, so a damaged file is not read again on every play.
        if (auto it = c.playable.find(path); it != c.playable.end()) return it->second;
    }
    const auto bytes = files->readFile(path);
    const bool ok = bytes && soundFormatOf(*bytes) != SoundFormat::Unknown;
    if (!ok) files->reportAssetProblem(name, bytes ? AssetProblem::Damaged : AssetProblem::Unreadable);
    std::lock_guard lock(c.mutex);
    c.playable[path] = ok;
    return ok;
}

// Outside the facade's lock: FileUtils may log, and a log sink may play.
SoundFile lookUp(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(name);
    // An unplayable file is treated like a missing one from here on: found() looks only at the
    // path, while the name stays for the record.
    if (!path.empty() && !holdsASound(files, name, path)) path.clear();
    return SoundFile{name, std::move(path)};
}

// Runs `change` under the lock with a record of the call prefilled, then
// tells the observer (outside the lock, so that it may call back in).
template <typename Change>
void apply(AudioCall kind, Change change) {
    State& s = state();
    AudioRecord record;
    record.kind = kind;
    std::function<void(const AudioRecord&)> observer;
    {
        std::lock_guard lock(s.mutex);
        change(s, record);
        // Read after the change, so a volume call is recorded with its new value.
        record.musicVolume = s.musicVolume;
        record.effectsVolume = s.effectsVolume;
        // Copied under the lock, so setObserver on another thread cannot destroy it during the
        // call. The old observer may therefore still get a call that was under way.
        observer = s.observer;
    }
    if (observer) observer(record);
}

}  // namespace

const char* audioCallName(AudioCall call) {
    switch (call) {
        case AudioCall::PlayMusic: return "playMusic";
        case AudioCall::StopMusic: return "stopMusic";
        case AudioCall::PauseMusic: return "pauseMusic";
        case AudioCall::ResumeMusic: return "resumeMusic";
        case AudioCall::MusicVolume: return "musicVolume";
        case AudioCall::PlayEffect: return "playEffect";
        case AudioCall::StopEffect: return "stopEffect";
        case AudioCall::StopAllEffects: return "stopAllEffects";
        case AudioCall::PauseAllEffects: return "pauseAllEffects";
        case AudioCall::ResumeAllEffects: return "resumeAllEffects";
        case AudioCall::EffectsVolume: return "effectsVolume";
        case AudioCall::End: return "end";
    }
    return "?";
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Done before apply(), which holds the lock, because the lookup may read a file and log.
    const SoundFile sound = lookUp(file);
    apply(AudioCall::PlayMusic, [&](State& s, AudioRecord& r) {
        r.file = file;
        r.found = sound.found();
        r.loop = loop;
        s.backend->playMusic(sound, loop);  // replaces any music playing
        // A missing file also ends the Playing state of the track before it.
        s.music = sound.found() ? MusicState::Playing : MusicState::Stopped;
    });
}

void AudioEngine::stopBackgroundMusic() {
    apply(AudioCall::StopMusic, [](State& s, AudioRecord&) {
        s.backend->stopMusic();
        s.music = MusicState::Stopped;
    });
}

void AudioEngine::pauseBackgroundMusic() {
    apply(AudioCall::PauseMusic, [](State& s, AudioRecord&) {
        s.backend->pauseMusic();
        // Only playing music becomes paused; otherwise a pause and resume with nothing playing
        // would end up reporting music.
        if (s.music == MusicState::Playing) s.music = MusicState::Paused;
    });
}

void AudioEngine::resumeBackgroundMusic() {
    apply(AudioCall::ResumeMusic, [](State& s, AudioRecord&) {
        s.backend->resumeMusic();
        if (s.music == MusicState::Paused) s.music = MusicState::Playing;
    });
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    apply(AudioCall::MusicVolume, [volume](State& s, AudioRecord&) {
        // A volume of 1.4 becomes 1, and NaN leaves the current volume in force.
        s.musicVolume = clampOr(volume, 0, 1, s.musicVolume);
        s.backend->setMusicVolume(s.musicVolume);
    });
}

float AudioEngine::getBackgroundMusicVolume() {
    std::lock_guard lock(state().mutex);
    return state().musicVolume;
}

bool AudioEngine::isBackgroundMusicPlaying() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The default musicEnded() returns false, so with such a backend a track that does not loop
    // counts as playing until it is stopped or replaced.
    return s.music == MusicState::Playing && !s.backend->musicEnded();
}

void AudioEngine::preloadEffect(const std::string& file) {
    const SoundFile sound = lookUp(file);
    // A preload bypasses apply(), so the observer is not told of it.
    if (!sound.found()) return;
    std::lock_guard lock(state().mutex);
    state().backend->preloadEffect(sound);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const SoundFile sound = lookUp(file);
    unsigned id = 0;
    apply(AudioCall::PlayEffect, [&](State& s, AudioRecord& r) {
        // Numbered under the lock, so two threads cannot get the same id. A missing file uses up
        // no number and returns 0.
        if (sound.found()) id = s.nextId++;
        r.file = file;
        r.found = sound.found();
        r.loop = loop;
        r.id = id;
        // The record and the backend get the same clamped values: a pitch of 3 becomes 2, and NaN
        // becomes the neutral 1.
        r.pitch = clampOr(pitch, 0.5f, 2.0f, 1.0f);
        r.pan = clampOr(pan, -1.0f, 1.0f, 0.0f);
        r.gain = clampOr(gain, 0.0f, 1.0f, 1.0f);
        s.backend->playEffect(id, sound, loop, r.pitch, r.pan, r.gain);
    });
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (id == 0) return;  // "no sound": what a missing file gave back
    apply(AudioCall::StopEffect, [id](State& s, AudioRecord& r) {
        r.id = id;
        s.backend->stopEffect(id);
    });
}

void AudioEngine::stopAllEffects() {
    apply(AudioCall::StopAllEffects, [](State& s, AudioRecord&) { s.backend->stopAllEffects(); });
}

void AudioEngine::pauseAllEffects() {
    apply(AudioCall::PauseAllEffects, [](State& s, AudioRecord&) { s.backend->pauseAllEffects(); });
}

void AudioEngine::resumeAllEffects() {
    apply(AudioCall::ResumeAllEffects, [](State& s, AudioRecord&) { s.backend->resumeAllEffects(); });
}

void AudioEngine::setEffectsVolume(float volume) {
    apply(AudioCall::EffectsVolume, [volume](State& s, AudioRecord&) {
        s.effectsVolume = clampOr(volume, 0, 1, s.effectsVolume);
        s.backend->setEffectsVolume(s.effectsVolume);
    });
}

float AudioEngine::getEffectsVolume() {
    std::lock_guard lock(state().mutex);
    return state().effectsVolume;
}

void AudioEngine::end() {
    forgetChecks();
    apply(AudioCall::End, [](State& s, AudioRecord&) {
        // Both stops come before shutdown(), after which a backend gets no more calls.
        s.backend->stopMusic();
        s.backend->stopAllEffects();
        s.backend->shutdown();
        // Later calls go to the silent backend. The observer stays, and the End record shows both
        // volumes back at 1.
        s.backend = std::make_unique<SilentAudioBackend>();
        s.music = MusicState::Stopped;
        s.musicVolume = 1;
        s.effectsVolume = 1;
    });
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    forgetChecks();  // a new session may bring other files under the same paths
    // Declared outside the locked block, so that the old backend is destroyed after the lock is
    // released.
    std::unique_ptr<AudioBackend> old;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        old = std::exchange(s.backend, std::move(backend));
        old->stopMusic();
        old->stopAllEffects();
        old->shutdown();
        s.music = MusicState::Stopped;
        // Attached only after the old backend has shut down. Unlike end(), a swap keeps the
        // volumes and passes them on.
        s.backend->attach(s.musicVolume, s.effectsVolume);
    }
}

// An empty function turns observing off, as apply() tests it before the call.
void AudioEngine::setObserver(std::function<void(const AudioRecord&)> observer) {
    std::lock_guard lock(state().mutex);
    state().observer = std::move(observer);
}

}  // namespace engine
