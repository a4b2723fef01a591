// What a particle effect looks like, read from a property-list (XML plist)
// file with our own key set:
//
//   texture (string, required)      picture of one particle
//   maxParticles (integer, 1..10000, required)
//   life (real >= 0, seconds, required), lifeVariance
//   duration (real, seconds; -1 or absent = emit forever)
//   emissionRate (real, per second; absent = maxParticles / life)
//   speed, speedVariance (units per second)
//   angle, angleVariance (degrees, 0 = right, 90 = up)
//   gravityX, gravityY (units per second squared)
//   startSize, startSizeVariance, endSize (-1 = startSize), endSizeVariance
//   startSpin, startSpinVariance, endSpin, endSpinVariance (degrees)
//   startColor, startColorVariance, endColor, endColorVariance
//       (array of 4 reals, r g b a in 0..1)
//   positionVarianceX, positionVarianceY (units)
//   additive (true/false)
//   positionType (string "free", "relative" or "grouped")
//
// Integers are accepted where reals are expected. Unknown keys are ignored
// so that files can carry notes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class ParticlePositionType { Free, Relative, Grouped };

struct ParticleDescription {
    std::string texture;
    int maxParticles = 0;
    float duration = -1;  // seconds; < 0 means forever
    float emissionRate = 0;
    float life = 1, lifeVariance = 0;
    float speed = 0, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    float gravityX = 0, gravityY = 0;
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    ColorF startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
    float positionVarianceX = 0, positionVarianceY = 0;
    bool additive = false;
    ParticlePositionType positionType = ParticlePositionType::Free;
};

// Parses a description; on any fault logs one line naming `name` and the
// reason and returns nothing.
std::optional<ParticleDescription> parseParticleDescription(const char* data, size_t size, const std::string& name);

}  // namespace engine
