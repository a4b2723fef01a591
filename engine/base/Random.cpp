/*
 * Draws integers from one generator, created on first use with a random_device seed.
 */
#include "engine/base/Random.h"

namespace engine {

std::mt19937& sharedRandom() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

void seedSharedRandom(uint32_t seed) { sharedRandom().seed(seed); }

int randomInt(int lo, int hi) {
    // The distribution requires lo <= hi; this path consumes no random number.
    if (hi < lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(sharedRandom());
}

}  // namespace engine
