#pragma once
// Seeded random numbers. One process-wide generator, reseeded by the engine at start so that headless
// runs repeat exactly.
#include <cstdint>
#include <random>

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

// A generator of its own, for parts whose draws must not shift the shared sequence (effects), with the
// same mapping to ranges: it too repeats on every standard library.
class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed = 5489u) : _generator(seed) {}
    void Seed(std::uint32_t seed) { _generator.seed(seed); }
    // A float in [0, 1].
    float Value();
    // A float in [min, max].
    float Range(float min, float max);

private:
    std::mt19937 _generator;
};

}  // namespace engine
