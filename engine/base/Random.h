// The engine's and the game's one shared random source: a 32-bit Mersenne
// twister. Tests seed it to replay a run.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

std::mt19937& sharedRandom();
void seedSharedRandom(uint32_t seed);
// A uniform integer in [lo, hi], both ends included.
int randomInt(int lo, int hi);

}  // namespace engine
