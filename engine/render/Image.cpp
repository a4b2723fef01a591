/*
 * Converts between PNG bytes and the premultiplied RGBA8 rows an Image holds, through libpng.
 * Loading from a path reads the whole file and passes the bytes to the in-memory loader, which
 * checks the declared size, decodes to straight alpha in a malloc'd buffer and premultiplies into
 * pixels_. Saving runs the other way: alpha is divided out if it is kept, the rows are encoded
 * into a byte vector, and that vector is written in one go. A PngIo is handed to libpng as both io
 * and error pointer, so the callbacks share its cursor, buffers and error text with the code that
 * started the work.
 */
#include "engine/render/Image.h"

#include <cctype>
#include <string_view>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

// libpng reports errors by longjmp. Everything between setjmp and the jump
// is plain C data held in this struct, so no destructor is ever skipped.
struct PngIo {
    // PNG bytes when decoding, raw pixel rows when encoding; borrowed either way.
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    // Stays empty when libpng gave no message; the callers then log a general text.
    char error[160] = {};
    uint8_t* pixels = nullptr;  // malloc'd, RGBA8 straight alpha
    png_bytep* rows = nullptr;  // malloc'd
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t>* out = nullptr;
};

// Must not return to libpng, so it stores the message, cut to 159 characters, and jumps to the
// setjmp of decodePng or encodeRows.
void onPngError(png_structp png, png_const_charp message) {
    auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
    std::snprintf(io->error, sizeof io->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings (unknown chunks, odd gamma) do not make a picture unusable.
void onPngWarning(png_structp, png_const_charp) {}

// pos never passes size, so the subtraction cannot wrap. With size 100 and pos 90, a request for
// 20 bytes exceeds the 10 left and png_error jumps away before the copy.
void readFromMemory(png_structp png, png_bytep dst, size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (length > io->size - io->pos) png_error(png, "file is truncated");
    std::memcpy(dst, io->data + io->pos, length);
    io->pos += length;
}

// Returns true on success; on failure io->error holds the reason.
bool decodePng(PngIo* io) {
    static constexpr size_t kSignature = 8;
    // The length is tested first so the signature check cannot read past a short buffer; null data
    // arrives with size 0 and stops here too.
    if (io->size < kSignature || png_sig_cmp(io->data, 0, kSignature) != 0) {
        std::snprintf(io->error, sizeof io->error, "not a PNG file");
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, io, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Errors raised from here on land in this branch. The buffers hang on io rather than on locals
    // because locals changed after setjmp are indeterminate after the jump. Freeing a null pointer
    // does nothing, so an error before the allocations takes the same way out.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(io->rows);
        std::free(io->pixels);
        io->rows = nullptr;
        io->pixels = nullptr;
        return false;
    }
    png_set_read_fn(png, io, readFromMemory);
    // A damaged chunk of any kind makes the whole picture suspect.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_user_limits(png, Image::kMaxSide, Image::kMaxSide);
    png_set_chunk_malloc_max(png, 64u << 20);
    png_read_info(png, info);

    const uint32_t width = png_get_image_width(png, info);
    const uint32_t height = png_get_image_height(png, info);
    if (width == 0 || height == 0) png_error(png, "picture has no pixels");
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);

    // Bring every colour type libpng understands to 8-bit RGBA.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Pictures still without alpha get a fourth byte of 255, which makes them opaque.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Has to follow the transformation settings: only then does the row size below describe the
    // converted rows.
    png_read_update_info(png, info);
    // The buffer below has four bytes per pixel, 400 for a row of 100 pixels; a longer row would
    // be written past its end.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unsupported colour type");

    // Widened to size_t before multiplying. At the limit of 8192 x 8192 this is 268,435,456 bytes.
    io->pixels = static_cast<uint8_t*>(std::malloc(size_t(width) * height * 4));
    io->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    // One test covers both allocations, since the error branch frees whichever succeeded.
    if (!io->pixels || !io->rows) png_error(png, "out of memory");
    for (uint32_t y = 0; y < height; ++y) io->rows[y] = io->pixels + size_t(y) * width * 4;
    png_read_image(png, io->rows);
    // Reading through IEND catches files cut short after the pixel data.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // Only the row table goes; io->pixels now belongs to the caller, who must free it.
    std::free(io->rows);
    io->rows = nullptr;
    io->width = width;
    io->height = height;
    return true;
}

// Appends to the vector given to encodePng, which empties it again on failure, so partial output
// is not handed on.
void writeToVector(png_structp png, png_bytep src, size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    io->out->insert(io->out->end(), src, src + length);
}

void flushNothing(png_structp) {}

// `io->data` holds rows of `width` pixels with `channels` bytes each.
bool encodeRows(PngIo* io, int channels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, io, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Only libpng's structs are released here, because the pixel rows belong to encodePng.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, io, writeToVector, flushNothing);
    // Fast settings: these pictures are written while a game is running.
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, io->width, io->height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = size_t(io->width) * channels;
    for (uint32_t y = 0; y < io->height; ++y) png_write_row(png, io->data + rowBytes * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// Clamps silently, so a caller asking for 9000 pixels gets 8192 and should read the size back.
// With one side 0 the picture is empty although the other side keeps its value.
Image::Image(int width, int height) {
    width_ = width < 0 ? 0 : (width > kMaxSide ? kMaxSide : width);
    height_ = height < 0 ? 0 : (height > kMaxSide ? kMaxSide : height);
    pixels_.assign(size_t(width_) * height_ * 4, 0);
}

// An empty file opens normally and is then refused by the decoder as not a PNG.
bool Image::initWithImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        warn("image", "cannot open picture '%s'", path.c_str());
        *this = Image();
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return initWithImageData(bytes.data(), bytes.size(), path);
}

// Clears the image first, so each failure below leaves it empty. For the same reason `data` must
// not point into this image's own pixels.
bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& name) {
    *this = Image();
    PngIo io;
    io.data = data;
    io.size = data ? size : 0;
    // The declared size is checked before anything is decoded, so an
    // oversized picture is refused for its size and says so, whatever its
    // pixel data.
    constexpr size_t kIhdrSizes = 16;  // after the signature, the length and "IHDR"
    // Width and height fill bytes 16 to 23, so 24 bytes are enough to read both. Data that is
    // shorter or lacks the tag is left to decodePng.
    if (io.size >= kIhdrSizes + 8 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        auto be32 = [data](size_t at) {
            return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
        };
        const uint32_t w = be32(kIhdrSizes), h = be32(kIhdrSizes + 4);
        if (w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) {
            warn("image", "refused picture '%s': %ux%u is over the side limit of %d pixels", name.c_str(), w, h,
                 kMaxSide);
            return false;
        }
    }
    if (!decodePng(&io)) {
        warn("image", "refused picture '%s': %s", name.c_str(), io.error[0] ? io.error : "cannot decode");
        return false;
    }
    width_ = int(io.width);
    height_ = int(io.height);
    const size_t count = size_t(width_) * height_;
    pixels_.resize(count * 4);
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = io.pixels + i * 4;
        uint8_t* d = pixels_.data() + i * 4;
        const unsigned a = s[3];
        if (a == 255) {
            std::memcpy(d, s, 4);
            continue;
        }
        opaque = false;
        // Rounded c * a / 255.
        for (int c = 0; c < 3; ++c) {
            // Rounds without dividing: 200 at alpha 128 gives t = 25728, then (25728 + 100) >> 8 =
            // 100, where 25600 / 255 is 100.4.
            const unsigned t = s[c] * a + 128;
            d[c] = uint8_t((t + (t >> 8)) >> 8);
        }
        d[3] = uint8_t(a);
    }
    std::free(io.pixels);
    opaque_ = opaque;
    return true;
}

// Call this after changing pixels through data() or pixels(), which leave the flag as it was; a
// stale true would let blits skip blending that is needed. It stops at the first pixel that is not
// opaque, and an empty picture counts as not opaque.
void Image::updateOpacityFlag() {
    bool opaque = !pixels_.empty();
    for (size_t i = 3; i < pixels_.size() && opaque; i += 4) opaque = pixels_[i] == 255;
    opaque_ = opaque;
}

bool Image::encodePng(std::vector<uint8_t>& out, bool withAlpha) const {
    out.clear();
    if (empty()) {
        warn("image", "cannot save an empty picture");
        return false;
    }
    const int channels = withAlpha ? 4 : 3;
    const size_t count = size_t(width_) * height_;
    std::vector<uint8_t> straight(count * channels);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = pixels_.data() + i * 4;
        uint8_t* d = straight.data() + i * channels;
        const unsigned a = s[3];
        // Premultiplied colour already equals the picture over black, so for RGB the first three
        // bytes are copied unchanged.
        if (!withAlpha || a == 255) {
            std::memcpy(d, s, size_t(channels));
        } else if (a == 0) {
            // The colour cannot be recovered at alpha 0, and the division below would be by zero.
            std::memset(d, 0, 4);
        } else {
            // Undo the premultiplication, rounded and clamped.
            for (int c = 0; c < 3; ++c) {
                // Lossy: 200 at alpha 128 was stored as 100 and comes back as 25564 / 128 = 199.
                // The clamp matters when colour exceeds alpha: 200 at alpha 100 gives 510, written
                // as 255.
                const unsigned v = (s[c] * 255u + a / 2) / a;
                d[c] = uint8_t(v > 255 ? 255 : v);
            }
            d[3] = uint8_t(a);
        }
    }
    PngIo io;
    io.data = straight.data();
    io.width = uint32_t(width_);
    io.height = uint32_t(height_);
    io.out = &out;
    if (!encodeRows(&io, channels)) {
        warn("image", "cannot encode picture: %s", io.error[0] ? io.error : "libpng failed");
        out.clear();
        return false;
    }
    return true;
}

// "shots/a.PNG" passes; ".png" fails on length and "shots/.png" on the slash before the suffix.
// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
bool Image::hasPictureName(const std::string& path) {
    constexpr std::string_view kSuffix = ".png";
    if (path.size() <= kSuffix.size()) return false;
    for (size_t i = 0; i < kSuffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - kSuffix.size() + i])) != kSuffix[i])
            return false;
    return path[path.size() - kSuffix.size() - 1] != '/';
}

// Encodes fully in memory before touching the disk, so an encoding failure leaves an existing file
// as it was.
bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    // A PNG under any other name could replace the preferences
    // ("UserDefault.json") or any other file of the writable directory.
    if (!hasPictureName(path)) {
        warn("image", "refused to save a picture as '%s': the name must end in .png", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!encodePng(bytes, withAlpha)) return false;
    std::string error;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!writeFileAtomically(path, data, &error)) {
        warn("image", "cannot write '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
