#include "engine/audio/SoundCheck.h"

#include <cstring>

namespace engine {
namespace {

bool startsWith(const uint8_t* data, size_t size, const char* tag, size_t at = 0) {
    const size_t n = std::strlen(tag);
    return size >= at + n && std::memcmp(data + at, tag, n) == 0;
}

// An ID3v2 tag: "ID3", version, flags and a four-byte size (10 bytes).
bool isId3(const uint8_t* data, size_t size) {
    return size >= 10 && startsWith(data, size, "ID3") && data[3] != 0xFF && data[4] != 0xFF;
}

// An MPEG audio frame header: eleven set sync bits, then a version, layer,
// bit rate and sample rate that are not the reserved values. Random bytes
// that begin with a sync by chance rarely get past the rest.
bool isMpegFrame(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || (data[1] & 0xE0) != 0xE0) return false;
    const int version = (data[1] >> 3) & 3;     // 1 is reserved
    const int layer = (data[1] >> 1) & 3;       // 0 is reserved
    const int bitRate = data[2] >> 4;           // 15 is not allowed
    const int sampleRate = (data[2] >> 2) & 3;  // 3 is reserved
    return version != 1 && layer != 0 && bitRate != 15 && sampleRate != 3;
}

}  // namespace

SoundFormat soundFormatOf(const uint8_t* data, size_t size) {
    if (!data || size == 0) return SoundFormat::Unknown;
    if (isId3(data, size) || isMpegFrame(data, size)) return SoundFormat::Mp3;
    if (startsWith(data, size, "OggS")) return SoundFormat::Ogg;
    if (startsWith(data, size, "RIFF") && startsWith(data, size, "WAVE", 8)) return SoundFormat::Wav;
    return SoundFormat::Unknown;
}

}  // namespace engine
