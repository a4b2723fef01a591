// A picture in memory: RGBA8 with premultiplied alpha, rows from top to
// bottom, tightly packed (stride = width * 4). Loads and saves PNG files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    // Pictures larger than this on either side are refused as absurd.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    // A transparent picture of the given size (sides clamped to 0..kMaxSide).
    Image(int width, int height);

    // Decodes a PNG file. On failure logs one line naming the file and the
    // reason, leaves the image empty and returns false.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG bytes; `name` only labels the log line.
    bool initWithImageData(const uint8_t* data, size_t size, const std::string& name = "memory");

    // Encodes as PNG; with `withAlpha` false the picture is written as RGB as
    // it would look over black. Returns false (and logs) on failure.
    bool encodePng(std::vector<uint8_t>& out, bool withAlpha) const;
    // Writes a PNG file whole: into a temporary file first, then renamed, so
    // nobody ever reads a half-written picture. The name must end in ".png".
    bool saveToFile(const std::string& path, bool withAlpha) const;
    // `path` ends in ".png" (any case) after a file name.
    static bool hasPictureName(const std::string& path);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // True when every pixel has alpha 255 (set on load; lets blits skip blending).
    bool isOpaque() const { return opaque_; }
    void updateOpacityFlag();

    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    size_t dataSize() const { return pixels_.size(); }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
