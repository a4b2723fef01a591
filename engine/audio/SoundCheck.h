// Tells from a sound file's first bytes whether it can be a sound at all,
// so that an empty or damaged file is reported like a damaged picture
// instead of passing unnoticed. Only the start of the file is looked at:
// the back ends decode the rest, and they go by content, not by name (a
// WAV file named "cheer.mp3" plays).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class SoundFormat {
    Unknown,  // empty, or none of the formats below
    Mp3,      // an ID3 tag, or an MPEG audio frame header
    Ogg,      // "OggS"
    Wav,      // "RIFF", a size, "WAVE"
};

// Bytes looked at; a file shorter than a format's signature is Unknown.
inline constexpr size_t kSoundSignatureBytes = 12;

SoundFormat soundFormatOf(const uint8_t* data, size_t size);
inline SoundFormat soundFormatOf(const std::vector<uint8_t>& bytes) {
    return soundFormatOf(bytes.data(), bytes.size());
}

}  // namespace engine
