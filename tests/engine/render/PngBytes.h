// Builds PNG files byte by byte (stored deflate blocks, own CRC), so tests
// can make every colour type and every kind of damage without an encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

inline uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}

inline void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    put32(png, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, crc32(body.data(), body.size()));
}

// zlib stream of stored blocks.
inline std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z{0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

struct PngPlan {
    uint32_t width = 2, height = 2;
    uint8_t bitDepth = 8, colorType = 6;  // 6 = RGBA
    std::vector<uint8_t> rows;            // filter byte + samples, per row
    std::vector<uint8_t> palette;         // PLTE, for colour type 3
    std::vector<uint8_t> trns;            // tRNS, when not empty
};

inline std::vector<uint8_t> build(const PngPlan& s) {
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, s.width);
    put32(ihdr, s.height);
    ihdr.insert(ihdr.end(), {s.bitDepth, s.colorType, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    if (!s.palette.empty()) chunk(png, "PLTE", s.palette);
    if (!s.trns.empty()) chunk(png, "tRNS", s.trns);
    chunk(png, "IDAT", zlibStored(s.rows));
    chunk(png, "IEND", {});
    return png;
}

// Rows of RGBA pixels with filter type 0.
inline std::vector<uint8_t> rgbaRows(uint32_t w, uint32_t h, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < h; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), pixels.begin() + long(y * w * 4), pixels.begin() + long((y + 1) * w * 4));
    }
    return rows;
}

}  // namespace pngtest
