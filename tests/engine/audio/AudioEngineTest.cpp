/*
 * Drives the static sound facade with a recording backend beneath it and checks what arrives
 * there. A play request has its file looked up and its first bytes checked, gets an id (0 when it
 * is refused) and reaches the backend, which keeps a record with the volumes in force at that
 * moment. Ids, volumes and the list of missing files outlive a single test, so the fixture resets
 * the volumes and the list around each one, while the ids run on. The signature check is also
 * tested by itself, on bytes without files.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <unistd.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundCheck.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using engine::AudioCall;
using engine::AudioEngine;
using engine::AudioRecord;
using engine::FileUtils;
using engine::RecordingAudioBackend;

namespace {

// Sound files that exist ("cheer.mp3", "Shower.mp3", "BGMusic.mp3") in a
// temporary asset directory, and a fresh recording backend.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int testsInProcess = 0;
        // True for the first test only: ids are not reset between tests, so just that one can
        // expect id 1.
        firstInProcess = testsInProcess++ == 0;
        // The process id keeps tests that run in parallel from deleting each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("pm-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // An OGG page's signature is all the facade looks at.
        for (const char* name : {"cheer.mp3", "Shower.mp3", "BGMusic.mp3", "towel.mp3"})
            std::ofstream(dir_ / name) << "OggS tone";
        FileUtils::getInstance()->setSearchPaths({dir_.string()});
        FileUtils::getInstance()->clearMissingAssets();
        engine::setLogToStderr(false);
        // Has to come before the install, since a new backend takes over the volumes the facade
        // holds.
        AudioEngine::end();  // full volumes, no music
        rec = &RecordingAudioBackend::install();
    }
    void TearDown() override {
        // Goes first: a test's observer refers to locals that are gone by now, so no later call
        // may reach it.
        AudioEngine::setObserver(nullptr);
        AudioEngine::end();
        engine::setLogToStderr(true);
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::getInstance()->clearMissingAssets();
        std::filesystem::remove_all(dir_);
    }

    // Not owned. Installing another backend replaces the one this points to, so take it again
    // after that.
    RecordingAudioBackend* rec = nullptr;
    bool firstInProcess = false;  // ctest runs every test in a process of its own
    std::filesystem::path dir_;
};

TEST_F(AudioEngineTest, EffectIdsStartAtOneAndAreNeverReused) {
    std::set<unsigned> seen;
    const unsigned first = AudioEngine::playEffect("cheer.mp3");
    EXPECT_GE(first, 1u);
    if (firstInProcess) {
        EXPECT_EQ(first, 1u);
    }
    seen.insert(first);
    unsigned last = first;
    // Plays a file and requires an id above the last one; insert() returns false in its second
    // member for an id already seen.
    auto playNew = [&](const char* file) {
        const unsigned id = AudioEngine::playEffect(file);
        EXPECT_GT(id, last) << file;
        EXPECT_TRUE(seen.insert(id).second) << file;
        last = id;
    };
    playNew("cheer.mp3");  // same file again: a new id
    AudioEngine::stopEffect(last);
    playNew("towel.mp3");
    AudioEngine::stopAllEffects();
    playNew("Shower.mp3");
    AudioEngine::end();  // ids keep counting over end() and a new backend
    rec = &RecordingAudioBackend::install();
    playNew("cheer.mp3");
    // The new backend's record carries the continued number, so the count does not start again
    // with a backend.
    EXPECT_EQ(rec->records().back().id, last);
}

TEST_F(AudioEngineTest, MissingFilePlaysNothingAndIsRecordedAsMissing) {
    const unsigned id = AudioEngine::playEffect("PARTICLE1.mp3");
    EXPECT_EQ(id, 0u);
    AudioEngine::playBackgroundMusic("NoMusic.mp3", true);
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    // Names appear as requested, in the order of the calls.
    EXPECT_EQ(FileUtils::getInstance()->missingAssets(), (std::vector<std::string>{"PARTICLE1.mp3", "NoMusic.mp3"}));

    const auto r = rec->records();
    // A refused play still leaves a record, with found false and id 0.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].file, "PARTICLE1.mp3");
    EXPECT_FALSE(r[0].found);
    EXPECT_EQ(r[0].id, 0u);
    EXPECT_FALSE(r[1].found);
    EXPECT_TRUE(rec->activeEffects().empty());
    EXPECT_EQ(rec->currentMusic(), "");

    AudioEngine::stopEffect(0);  // the "none" id reaches no backend
    EXPECT_EQ(rec->records().size(), 2u);
}

TEST(SoundCheck, TheFirstBytesTellASoundFromAnythingElse) {
    using engine::SoundFormat;
    using namespace std::string_literals;
    // Literals with a zero byte need the s suffix, which keeps their full length; as plain C
    // strings they would end at the first zero. The AVI one is in two pieces because a \x escape
    // takes in every hex digit that follows, and A is one.
    const struct {
        std::string bytes;
        SoundFormat format;
    } cases[] = {
        {"ID3\x04\x00\x00\x00\x00\x00\x00"s, SoundFormat::Mp3},
        {"\xFF\xFB\x90\x64", SoundFormat::Mp3},  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
        {"\xFF\xF3\x44\xC4", SoundFormat::Mp3},  // MPEG-2 layer III
        {"OggS\x00\x02"s, SoundFormat::Ogg},
        {"RIFF\x24\x00\x00\x00WAVEfmt "s, SoundFormat::Wav},
        {"", SoundFormat::Unknown},
        {"ID3", SoundFormat::Unknown},               // a tag header cut short
        {"\xFF\xF9\x90\x64", SoundFormat::Unknown},  // layer bits 00: an AAC stream, not MPEG audio
        {"\xFF\xEB\x90\x64", SoundFormat::Unknown},  // the reserved version
        {"\xFF\xFB\xF0\x64", SoundFormat::Unknown},  // the forbidden bit rate
        {"\xFF\xFB\x9C\x64", SoundFormat::Unknown},  // the reserved sample rate
        {"\xFF\xFB", SoundFormat::Unknown},          // a frame header cut short
        {"RIFF\x24\x00\x00\x00"
         "AVI LIST"s,
         SoundFormat::Unknown},
        {"RIFF\x24\x00"s, SoundFormat::Unknown},
        {"Oggs", SoundFormat::Unknown},
        {"\x89PNG\r\n\x1a\n", SoundFormat::Unknown},
        {"tone", SoundFormat::Unknown},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(engine::soundFormatOf(bytes), c.format) << testing::PrintToString(c.bytes);
    }
}

// An empty or damaged sound once passed unnoticed: now it is reported as a
// damaged picture is, once per name, and plays nothing.
TEST_F(AudioEngineTest, AnEmptyOrDamagedSoundIsReportedOnceAndPlaysNothing) {
    // A temporary stream creates the file and closes it within the statement, so it is complete
    // before the play.
    std::ofstream(dir_ / "NewTapSFX.mp3");  // empty
    std::ofstream(dir_ / "noise.mp3") << "\x12\x9a random bytes";
    std::vector<std::pair<std::string, engine::AssetProblem>> hooked;
    FileUtils::getInstance()->setAssetProblemHook(
        [&hooked](const std::string& name, engine::AssetProblem p) { hooked.emplace_back(name, p); });

    EXPECT_EQ(AudioEngine::playEffect("NewTapSFX.mp3"), 0u);
    EXPECT_EQ(AudioEngine::playEffect("NewTapSFX.mp3"), 0u);
    AudioEngine::playBackgroundMusic("noise.mp3", true);
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    EXPECT_NE(AudioEngine::playEffect("cheer.mp3"), 0u);  // the game plays on
    // The hook refers to the local list, so it is taken off before the test ends.
    FileUtils::getInstance()->setAssetProblemHook(nullptr);

    using engine::AssetProblem;
    const std::vector<std::pair<std::string, AssetProblem>> expected{{"NewTapSFX.mp3", AssetProblem::Damaged},
                                                                     {"noise.mp3", AssetProblem::Damaged}};
    EXPECT_EQ(hooked, expected);
    EXPECT_TRUE(FileUtils::getInstance()->missingAssets().empty());  // there, but not a sound
    const auto r = rec->records();
    // Every attempt is recorded, also the repeated one that raised no second report: two taps, the
    // music and the cheer.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_FALSE(r[0].found);
    EXPECT_FALSE(r[2].found);
    EXPECT_TRUE(r[3].found);
    EXPECT_EQ(rec->currentMusic(), "");
    EXPECT_EQ(rec->activeEffects().size(), 1u);
}

TEST_F(AudioEngineTest, ASoundThatCannotBeReadIsReportedUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::ofstream(dir_ / "locked.mp3") << "OggS";
    // The content starts with a valid signature, so only the permission can make this fail.
    // TearDown can still delete the file, since that takes rights on the directory, not on the
    // file.
    std::filesystem::permissions(dir_ / "locked.mp3", std::filesystem::perms::none);
    EXPECT_EQ(AudioEngine::playEffect("locked.mp3"), 0u);
    const auto& problems = FileUtils::getInstance()->assetProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].name, "locked.mp3");
    EXPECT_EQ(problems[0].problem, engine::AssetProblem::Unreadable);
}

TEST_F(AudioEngineTest, LoopsRunUntilStoppedAloneOrAll) {
    const unsigned shower = AudioEngine::playEffect("Shower.mp3", true);
    const unsigned towel = AudioEngine::playEffect("towel.mp3", true);
    const unsigned cheer = AudioEngine::playEffect("cheer.mp3");
    // A set compares which sounds play and not their order; the index checks below do rely on the
    // order in which they were started.
    auto active = [&] {
        std::set<unsigned> ids;
        for (const auto& r : rec->activeEffects()) ids.insert(r.id);
        return ids;
    };
    EXPECT_EQ(active(), (std::set<unsigned>{shower, towel, cheer}));
    EXPECT_TRUE(rec->activeEffects()[0].loop);
    EXPECT_FALSE(rec->activeEffects()[2].loop);

    AudioEngine::stopEffect(towel);
    EXPECT_EQ(active(), (std::set<unsigned>{shower, cheer}));
    AudioEngine::stopEffect(towel);   // stopping twice is harmless
    AudioEngine::stopEffect(999999);  // so is an id never handed out

    AudioEngine::pauseAllEffects();
    EXPECT_TRUE(rec->effectsPaused());
    AudioEngine::resumeAllEffects();
    EXPECT_FALSE(rec->effectsPaused());

    AudioEngine::stopAllEffects();
    EXPECT_TRUE(active().empty());
    const unsigned again = AudioEngine::playEffect("Shower.mp3", true);
    EXPECT_EQ(active(), (std::set<unsigned>{again}));  // what stopped stays stopped
}

TEST_F(AudioEngineTest, VolumesClampAndApplyToWhatPlaysNowAndLater) {
    struct Case {
        float in, music, effects;
    };
    const Case cases[] = {{0.04f, 0.04f, 0.04f}, {-1, 0, 0}, {7, 1, 1}, {NAN, 1, 1}, {0, 0, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        // Both start from 0.5 so that a NaN shows as no change: it compares false with either
        // bound, so a plain clamp would not settle it. The expected value is then this 0.5, while
        // -1 and 7 go to the nearest bound, 0 and 1.
        AudioEngine::setBackgroundMusicVolume(0.5f);
        AudioEngine::setEffectsVolume(0.5f);
        AudioEngine::setBackgroundMusicVolume(c.in);
        AudioEngine::setEffectsVolume(c.in);
        const float expectedMusic = std::isnan(c.in) ? 0.5f : c.music;
        const float expectedEffects = std::isnan(c.in) ? 0.5f : c.effects;
        EXPECT_EQ(AudioEngine::getBackgroundMusicVolume(), expectedMusic) << c.in;
        EXPECT_EQ(AudioEngine::getEffectsVolume(), expectedEffects) << c.in;
        EXPECT_EQ(rec->musicVolume(), expectedMusic) << c.in;
        EXPECT_EQ(rec->effectsVolume(), expectedEffects) << c.in;
    }

    // The background routine: silence over a looping sound already playing,
    // then a sound started while silent, then the foreground restores both.
    rec->clear();
    AudioEngine::playBackgroundMusic("BGMusic.mp3", true);
    AudioEngine::playEffect("Shower.mp3", true);
    AudioEngine::setBackgroundMusicVolume(0);
    AudioEngine::setEffectsVolume(0);
    AudioEngine::playEffect("cheer.mp3");
    AudioEngine::setBackgroundMusicVolume(0.04f);
    AudioEngine::setEffectsVolume(1);
    const auto r = rec->records();
    // Seven calls since the clear, each recorded with the volumes then in force: 0 music, 1
    // shower, 2 and 3 silence, 4 the cheer started while silent, 5 and 6 the restored volumes.
    // Record 1 shows 1 because the last row above left both volumes there.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[1].effectsVolume, 1.0f);
    EXPECT_EQ(r[3].kind, AudioCall::EffectsVolume);
    EXPECT_EQ(r[4].kind, AudioCall::PlayEffect);
    EXPECT_EQ(r[4].musicVolume, 0.0f);
    EXPECT_EQ(r[4].effectsVolume, 0.0f);
    EXPECT_EQ(r[6].musicVolume, 0.04f);
    EXPECT_EQ(r[6].effectsVolume, 1.0f);
}

TEST_F(AudioEngineTest, VolumesCarryOverToANewBackend) {
    AudioEngine::setBackgroundMusicVolume(0.04f);
    AudioEngine::setEffectsVolume(0);
    // The facade holds the volumes, so a backend put in later starts with them and not at full.
    RecordingAudioBackend& next = RecordingAudioBackend::install();
    EXPECT_EQ(next.musicVolume(), 0.04f);
    EXPECT_EQ(next.effectsVolume(), 0.0f);
    EXPECT_TRUE(next.records().empty());  // taking the volumes over is not a call
    AudioEngine::playEffect("cheer.mp3");
    EXPECT_EQ(next.records().back().effectsVolume, 0.0f);
    AudioEngine::end();
    // end() drops the volumes that were set; otherwise a silenced test would leave the next one
    // silent.
    EXPECT_EQ(AudioEngine::getBackgroundMusicVolume(), 1.0f);
}

TEST_F(AudioEngineTest, EffectArgumentsAreKeptInRange) {
    struct Case {
        float pitch, pan, gain, wantPitch, wantPan, wantGain;
    };
    // Pitch is held to 0.5 to 2, pan to -1 to 1 and gain to 0 to 1, so 0.1, -3, -1 becomes 0.5,
    // -1, 0. NaN becomes the neutral value here (1, 0, 1), unlike the volumes, which keep their
    // last setting.
    const Case cases[] = {
        {1, 0, 1, 1, 0, 1}, {0.5f, -1, 0, 0.5f, -1, 0}, {0.1f, -3, -1, 0.5f, -1, 0},
        {9, 3, 2, 2, 1, 1}, {NAN, NAN, NAN, 1, 0, 1},
    };
    for (const auto& c : cases) {
        AudioEngine::playEffect("cheer.mp3", false, c.pitch, c.pan, c.gain);
        const AudioRecord r = rec->records().back();
        EXPECT_EQ(r.pitch, c.wantPitch);
        EXPECT_EQ(r.pan, c.wantPan);
        EXPECT_EQ(r.gain, c.wantGain);
    }
}

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndIsReplaced) {
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::playBackgroundMusic("BGMusic.mp3", true);
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->records().back().loop);
    AudioEngine::pauseBackgroundMusic();
    // A paused track counts as not playing, so this alone cannot tell a pause from a stop; the
    // backend's flag does.
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->musicPaused());
    AudioEngine::resumeBackgroundMusic();
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());

    AudioEngine::playBackgroundMusic("cheer.mp3");  // replaces the first
    EXPECT_EQ(rec->currentMusic(), "cheer.mp3");
    AudioEngine::stopBackgroundMusic();
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, ObserverSeesEveryCallAndMayCallBack) {
    std::vector<AudioCall> seen;
    // Runs during the engine's calls and calls the engine again, which would hang if the facade
    // notified it while holding a non-recursive lock.
    AudioEngine::setObserver([&](const AudioRecord& r) {
        seen.push_back(r.kind);
        (void)AudioEngine::getEffectsVolume();  // no deadlock
    });
    AudioEngine::playBackgroundMusic("BGMusic.mp3", true);
    AudioEngine::setBackgroundMusicVolume(0.04f);
    const unsigned id = AudioEngine::playEffect("Shower.mp3", true);
    AudioEngine::playEffect("missing.mp3");
    AudioEngine::stopEffect(id);
    AudioEngine::setEffectsVolume(0);
    AudioEngine::stopAllEffects();
    AudioEngine::stopBackgroundMusic();
    // Two PlayEffect in a row: the missing file is reported too, though nothing plays.
    EXPECT_EQ(seen, (std::vector<AudioCall>{AudioCall::PlayMusic, AudioCall::MusicVolume, AudioCall::PlayEffect,
                                            AudioCall::PlayEffect, AudioCall::StopEffect, AudioCall::EffectsVolume,
                                            AudioCall::StopAllEffects, AudioCall::StopMusic}));
}

TEST_F(AudioEngineTest, EffectsFromManyThreadsGetDistinctIds) {
    std::vector<std::thread> threads;
    // One list for each thread, made before they start, so that the threads append without a lock.
    std::vector<std::vector<unsigned>> ids(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < 100; ++i) {
                ids[t].push_back(AudioEngine::playEffect("cheer.mp3"));
                // Switches the shared volume between 0 and 1, which mixes a second kind of call
                // into the id counting.
                AudioEngine::setEffectsVolume(static_cast<float>(i % 2));
            }
        });
    for (auto& th : threads) th.join();
    std::set<unsigned> all;
    for (const auto& v : ids) all.insert(v.begin(), v.end());
    // 4 threads by 100 plays: a repeated id would make the set smaller, and a 0 would mean a
    // refused play.
    EXPECT_EQ(all.size(), 400u);
    EXPECT_EQ(all.count(0), 0u);
}

}  // namespace
