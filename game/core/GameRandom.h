// The game's two random sources. A coin toss ("one random bit") is the C
// library's rand() & 1; a uniform choice goes through the engine's shared
// Mersenne twister with inclusive bounds. Tests seed both at once.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/base/Random.h"

inline int coinToss() { return std::rand() & 1; }
inline int uniformInt(int lo, int hi) { return engine::randomInt(lo, hi); }

inline void seedGameRandom(uint32_t seed) {
    std::srand(seed);
    engine::seedSharedRandom(seed);
}
