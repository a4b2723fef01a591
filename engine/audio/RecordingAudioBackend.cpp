/*
 * Stands in for a sound device by logging each command and keeping a small model of what would be
 * sounding. The facade drives the overrides; the query methods return copies of the log and the
 * model. Both sides take mutex_, so one thread can inspect while another plays. Volumes are
 * updated before a record is added, because add stamps each record with the current ones.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Sets only the kind; fields that do not apply to the call keep their defaults.
AudioRecord record(AudioCall kind) {
    AudioRecord r;
    r.kind = kind;
    return r;
}

}  // namespace

// The reference is taken before ownership moves to the facade. It stays valid only until
// AudioEngine::end or another setBackend destroys the object.
RecordingAudioBackend& RecordingAudioBackend::install() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *backend;
    AudioEngine::setBackend(std::move(backend));
    return ref;
}

// Takes no lock itself: the caller must already hold mutex_.
void RecordingAudioBackend::add(AudioRecord r) {
    r.musicVolume = musicVolume_;
    r.effectsVolume = effectsVolume_;
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::playMusic(const SoundFile& file, bool loop) {
    std::lock_guard lock(mutex_);
    // A missing file leaves no current music, even if something was playing, though the attempt is
    // still logged with its name.
    music_ = file.found() ? file.name : "";
    musicPaused_ = false;
    AudioRecord r = record(AudioCall::PlayMusic);
    r.file = file.name;
    r.found = file.found();
    r.loop = loop;
    add(std::move(r));
}

void RecordingAudioBackend::stopMusic() {
    std::lock_guard lock(mutex_);
    music_.clear();
    musicPaused_ = false;
    add(record(AudioCall::StopMusic));
}

void RecordingAudioBackend::pauseMusic() {
    std::lock_guard lock(mutex_);
    // Pausing with no music does not count as paused, but the call is logged all the same.
    musicPaused_ = !music_.empty();
    add(record(AudioCall::PauseMusic));
}

void RecordingAudioBackend::resumeMusic() {
    std::lock_guard lock(mutex_);
    musicPaused_ = false;
    add(record(AudioCall::ResumeMusic));
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = volume;
    add(record(AudioCall::MusicVolume));
}

void RecordingAudioBackend::playEffect(unsigned id, const SoundFile& file, bool loop, float pitch, float pan,
                                       float gain) {
    std::lock_guard lock(mutex_);
    AudioRecord r = record(AudioCall::PlayEffect);
    r.file = file.name;
    r.found = file.found();
    r.loop = loop;
    r.id = id;
    r.pitch = pitch;
    r.pan = pan;
    r.gain = gain;
    add(std::move(r));
    // Copies the stored record, not r, which has been moved from; the copy thus carries the
    // stamped volumes. Missing files never become active.
    if (file.found()) active_.push_back(records_.back());
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    std::lock_guard lock(mutex_);
    // An unknown id removes nothing, yet the stop is still logged.
    std::erase_if(active_, [id](const AudioRecord& r) { return r.id == id; });
    AudioRecord r = record(AudioCall::StopEffect);
    r.id = id;
    add(std::move(r));
}

void RecordingAudioBackend::stopAllEffects() {
    std::lock_guard lock(mutex_);
    active_.clear();
    add(record(AudioCall::StopAllEffects));
}

void RecordingAudioBackend::pauseAllEffects() {
    std::lock_guard lock(mutex_);
    // A single flag for all effects. The active list is untouched, and starting or stopping
    // effects does not reset the flag.
    effectsPaused_ = true;
    add(record(AudioCall::PauseAllEffects));
}

void RecordingAudioBackend::resumeAllEffects() {
    std::lock_guard lock(mutex_);
    effectsPaused_ = false;
    add(record(AudioCall::ResumeAllEffects));
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    std::lock_guard lock(mutex_);
    // Records already in the active list keep the volume they started with.
    effectsVolume_ = volume;
    add(record(AudioCall::EffectsVolume));
}

// Replaces the base version, which would go through the two setters and put two volume records in
// the log before the first real command.
void RecordingAudioBackend::attach(float musicVolume, float effectsVolume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = musicVolume;
    effectsVolume_ = effectsVolume;
}

std::vector<AudioRecord> RecordingAudioBackend::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

// Empties the log only; active effects, current music, pause flags and volumes remain.
void RecordingAudioBackend::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

// Lists names in call order since the last clear, repeats and missing files included.
std::vector<std::string> RecordingAudioBackend::effectsPlayed() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& r : records_)
        if (r.kind == AudioCall::PlayEffect) names.push_back(r.file);
    return names;
}

// Effects leave this list only through a stop call, so one that does not loop stays listed however
// long ago it began.
std::vector<AudioRecord> RecordingAudioBackend::activeEffects() const {
    std::lock_guard lock(mutex_);
    return active_;
}

bool RecordingAudioBackend::effectsPaused() const {
    std::lock_guard lock(mutex_);
    return effectsPaused_;
}

// Empty when nothing is playing; paused music still gives its name.
std::string RecordingAudioBackend::currentMusic() const {
    std::lock_guard lock(mutex_);
    return music_;
}

bool RecordingAudioBackend::musicPaused() const {
    std::lock_guard lock(mutex_);
    return musicPaused_;
}

float RecordingAudioBackend::musicVolume() const {
    std::lock_guard lock(mutex_);
    return musicVolume_;
}

float RecordingAudioBackend::effectsVolume() const {
    std::lock_guard lock(mutex_);
    return effectsVolume_;
}

}  // namespace engine
