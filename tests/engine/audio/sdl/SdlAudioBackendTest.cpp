// The SDL2_mixer backend on SDL's "dummy" audio driver: a real mixer that
// consumes samples at the device rate without any sound hardware.
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using engine::AudioEngine;
using engine::FileUtils;
using engine::SdlAudioBackend;

namespace {

// A mono 16-bit PCM tone of `seconds`.
void writeWav(const std::filesystem::path& path, double seconds) {
    // The header is written field by field, then the samples. For 0.05 s that is 1102 frames
    // (1102.5 cut down) and 2204 bytes of samples.
    const uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.1));
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the number as it lies in memory, so the file comes out right on a little-endian host,
    // the byte order WAV uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples; 2240 for the 0.05 s example.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per frame and bits per sample; these have to agree with the
    // mono 16-bit samples.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("pm-sdl-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        writeWav(dir_ / "Shower.wav", 2.0);
        writeWav(dir_ / "blip.wav", 0.05);
        // Starts as an OGG file, so it gets past the facade's check, and
        // then does not decode.
        std::ofstream(dir_ / "broken.mp3") << "OggS but nothing a decoder can use";
        FileUtils::getInstance()->setSearchPaths({dir_.string()});
        FileUtils::getInstance()->clearMissingAssets();
        engine::setLogToStderr(false);
        // The sink captures this, so TearDown has to remove it before the fixture goes. It keeps
        // the text without the tag.
        logSink_ = engine::addLogSink([this](const char*, const std::string& text) { logs.push_back(text); });
    }
    void TearDown() override {
        AudioEngine::end();
        engine::removeLogSink(logSink_);
        engine::setLogToStderr(true);
        FileUtils::getInstance()->setSearchPaths({});
        std::filesystem::remove_all(dir_);
    }
    // Installs the SDL backend on the dummy driver; null when SDL refused.
    SdlAudioBackend* installDummy() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver variable has to be set before this opens the device. If that fails, create()
        // returns a different backend, and the cast gives null.
        auto backend = SdlAudioBackend::create();
        auto* sdl = dynamic_cast<SdlAudioBackend*>(backend.get());
        // Moving hands over ownership but leaves the object where it is, so sdl stays valid until
        // the engine replaces or drops the backend.
        AudioEngine::setBackend(std::move(backend));
        return sdl;
    }
    int count(const std::string& needle) const {
        int n = 0;
        for (const auto& l : logs) n += l.find(needle) != std::string::npos;
        return n;
    }
    // Checks about every 10 ms, for some 3 s of waiting, and once more at the end; a condition
    // that already holds costs no wait.
    template <typename Pred>
    static bool eventually(Pred pred) {
        for (int i = 0; i < 300 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return pred();
    }

    std::vector<std::string> logs;
    std::filesystem::path dir_;
    int logSink_ = 0;
};

TEST_F(SdlAudioBackendTest, EffectsPlayStopAndFollowTheEffectsVolume) {
    SdlAudioBackend* sdl = installDummy();
    ASSERT_NE(sdl, nullptr) << "the dummy driver did not open";
    AudioEngine::setEffectsVolume(0.5f);
    const unsigned shower = AudioEngine::playEffect("Shower.wav", true, 1, 0, 1);
    const unsigned quiet = AudioEngine::playEffect("Shower.wav", true, 1, 0, 0.5f);
    const int ch = sdl->channelOf(shower);
    const int quietCh = sdl->channelOf(quiet);
    ASSERT_GE(ch, 0);
    ASSERT_GE(quietCh, 0);
    EXPECT_NE(ch, quietCh);
    // A volume of -1 asks and changes nothing. 128 x 0.5 x 1 = 64, and with gain 0.5 it is 32.
    EXPECT_EQ(Mix_Volume(ch, -1), 64);  // effects volume x gain, of 128
    EXPECT_EQ(Mix_Volume(quietCh, -1), 32);

    AudioEngine::setEffectsVolume(1);  // reaches what is already playing
    EXPECT_EQ(Mix_Volume(ch, -1), 128);
    // The sound's own gain still counts after the change: 128 x 1 x 0.5.
    EXPECT_EQ(Mix_Volume(quietCh, -1), 64);

    AudioEngine::pauseAllEffects();
    EXPECT_TRUE(Mix_Paused(ch));
    AudioEngine::resumeAllEffects();
    EXPECT_FALSE(Mix_Paused(ch));

    AudioEngine::stopEffect(shower);
    EXPECT_EQ(sdl->channelOf(shower), -1);
    EXPECT_GE(sdl->channelOf(quiet), 0);
    AudioEngine::stopAllEffects();
    EXPECT_EQ(sdl->channelOf(quiet), -1);

    // A single play ends by itself; its channel is then reused safely.
    const unsigned blip = AudioEngine::playEffect("blip.wav");
    // The mixer ends the 0.05 s sound in its own time, so the test polls for it.
    EXPECT_TRUE(eventually([&] { return sdl->channelOf(blip) == -1; }));
}

TEST_F(SdlAudioBackendTest, UndecodableOrMissingFilePlaysNothingAndIsLoggedOnce) {
    SdlAudioBackend* sdl = installDummy();
    ASSERT_NE(sdl, nullptr);
    for (int i = 0; i < 3; ++i) {
        const unsigned id = AudioEngine::playEffect("broken.mp3");
        EXPECT_EQ(sdl->channelOf(id), -1);
        EXPECT_EQ(AudioEngine::playEffect("gone.mp3"), 0u);
        AudioEngine::playBackgroundMusic("broken.mp3", true);
    }
    // Three rounds but one line: a failed decode is logged once per name, and separately for
    // effects and music.
    EXPECT_EQ(count("cannot decode sound broken.mp3"), 1);
    EXPECT_EQ(count("cannot decode music broken.mp3"), 1);
    EXPECT_EQ(count("missing asset: gone.mp3"), 1);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudioBackendTest, MusicLoopsPausesAndEnds) {
    ASSERT_NE(installDummy(), nullptr);
    AudioEngine::setBackgroundMusicVolume(0.25f);
    AudioEngine::playBackgroundMusic("Shower.wav", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    AudioEngine::pauseBackgroundMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    // SDL_mixer counts paused music as still playing, so the pause has to be taken into account on
    // top of its answer.
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::resumeBackgroundMusic();
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());

    AudioEngine::playBackgroundMusic("blip.wav", false);  // 50 ms, once
    EXPECT_TRUE(eventually([] { return !AudioEngine::isBackgroundMusicPlaying(); }));
    AudioEngine::stopBackgroundMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

// Everything the mixer prints on the process's stderr while `fn` runs.
template <typename Fn>
std::string stderrDuring(Fn fn) {
    // Sends out what is already buffered, so that it does not land in the capture.
    std::fflush(stderr);
    const auto path = std::filesystem::temp_directory_path() / ("pm-stderr-" + std::to_string(::getpid()));
    // Libraries can write to descriptor 2 without going through C++ streams, so the descriptor
    // itself is redirected, and this copy is kept to restore it.
    const int saved = ::dup(2);
    FILE* capture = std::fopen(path.c_str(), "w");
    ::dup2(::fileno(capture), 2);
    fn();
    // Flushed again while descriptor 2 still leads to the file; later the text would go to the
    // real stderr.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(capture);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return text;
}

// The game names every sound ".mp3"; what plays is what the bytes are.
// Each sample is a one-second 440 Hz tone.
TEST_F(SdlAudioBackendTest, SoundsAreDecodedByWhatTheirBytesAreNotByTheirName) {
    SdlAudioBackend* sdl = installDummy();
    ASSERT_NE(sdl, nullptr);
    // Three files have an ending that contradicts their bytes; real.mp3 is the matching case.
    writeWav(dir_ / "wav named.mp3", 1.0);
    std::filesystem::copy_file(PM_SOUND_SAMPLES "/tone_1s.mp3", dir_ / "mp3 named.wav");
    std::filesystem::copy_file(PM_SOUND_SAMPLES "/tone_1s.ogg", dir_ / "ogg named.mp3");
    std::filesystem::copy_file(PM_SOUND_SAMPLES "/tone_1s.mp3", dir_ / "real.mp3");
    for (const char* name : {"wav named.mp3", "mp3 named.wav", "ogg named.mp3", "real.mp3"}) {
        SCOPED_TRACE(name);
        const engine::SoundFile file{name, (dir_ / name).string()};
        // SetUp keeps the engine's own log off stderr, so it does not mix with what the decoders
        // print here.
        const std::string noise = stderrDuring([&] {
            AudioEngine::playBackgroundMusic(name, false);
            EXPECT_NEAR(sdl->musicSeconds(), 1.0, 0.1);  // a WAV decoded as MP3 reads as ~10 s of noise
            EXPECT_NEAR(sdl->effectSeconds(file), 1.0, 0.1);
            AudioEngine::stopBackgroundMusic();
        });
        EXPECT_EQ(noise, "") << "the decoders complained";
    }
    EXPECT_EQ(count("cannot decode"), 0);
}

TEST_F(SdlAudioBackendTest, NoDeviceFallsBackToSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // An unknown driver name makes opening fail; create() then still returns a usable backend,
    // just not an SDL one.
    auto backend = SdlAudioBackend::create();
    EXPECT_EQ(dynamic_cast<SdlAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(count("playing silently"), 1);
    AudioEngine::setBackend(std::move(backend));
    EXPECT_NE(AudioEngine::playEffect("Shower.wav"), 0u);  // ids as on any device
}

}  // namespace
