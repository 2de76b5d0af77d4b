#pragma once
// Seeded random numbers. One process-wide generator, reseeded by the engine at start so that headless
// runs repeat exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // A float in [0, 1].
    static float Value();
    // A float in [min, max].
    static float Range(float min, float max);
    // An int in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
};

}  // namespace engine
