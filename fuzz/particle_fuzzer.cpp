// Feeds arbitrary bytes to the particle description loader.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/particles/ParticleDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    const auto d = engine::parseParticleDescription(reinterpret_cast<const char*>(data), size, "fuzz");
    if (d) {
        // What the loader accepts, a system can use as it is.
        if (d->maxParticles < 1 || d->maxParticles > 10000 || d->texture.empty()) __builtin_trap();
        if (!std::isfinite(d->life) || d->life < 0 || !(d->emissionRate >= 0)) __builtin_trap();
    }
    return 0;
}
