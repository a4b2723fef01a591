// Feeds arbitrary bytes to the PNG decoder: it must refuse or decode, never
// crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    engine::Image image;
    if (image.initWithImageData(data, size, "fuzz")) {
        // A decoded picture must be whole and encodable again.
        if (image.dataSize() != size_t(image.getWidth()) * image.getHeight() * 4) __builtin_trap();
        if (size_t(image.getWidth()) * image.getHeight() <= 4096) {
            std::vector<uint8_t> png;
            if (!image.encodePng(png, true)) __builtin_trap();
        }
    }
    return 0;
}
