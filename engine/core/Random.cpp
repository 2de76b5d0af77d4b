#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {
// The engine's generator is fully specified by the language, so its raw numbers are the same
// everywhere; the standard distributions are not, so the mapping to ranges below is our own.
std::mt19937& Generator() {
    static std::mt19937 generator(12345u);
    return generator;
}

// The top 24 bits of one draw over 2^24 - 1: a float in [0, 1]. Both numbers are exact in a float and
// the quotient is correctly rounded, so the result is the same on every machine.
float UnitFloat(std::mt19937& generator) {
    return static_cast<float>(generator() >> 8) / 16777215.0f;
}

float FloatIn(std::mt19937& generator, float min, float max) {
    if (max < min) return min;
    // min + span * 1 can round past max; never hand out more than max.
    return std::min(max, min + (max - min) * UnitFloat(generator));
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    return UnitFloat(Generator());
}

float Random::Range(float min, float max) {
    return FloatIn(Generator(), min, max);
}

float RandomStream::Value() {
    return UnitFloat(_generator);
}

float RandomStream::Range(float min, float max) {
    return FloatIn(_generator, min, max);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Draws at or above the largest multiple of the span would favour small results; draw again.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = Generator()();
    while (draw >= limit) draw = Generator()();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
