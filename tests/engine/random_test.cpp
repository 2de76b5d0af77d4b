// Seeded randomness repeats on any standard library: the generator's raw numbers are fixed by the
// language, and the mapping from them to ranges is the engine's own.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, ValuesFollowFromTheStandardGeneratorAlone) {
    // mt19937 seeded with 5489 starts 3499211612, 581869302, 3890346734 on every conforming library;
    // a value is the top 24 bits of one draw over 2^24 - 1.
    engine::Random::Seed(5489u);
    EXPECT_EQ(engine::Random::Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
    EXPECT_EQ(engine::Random::Value(), static_cast<float>(581869302u >> 8) / 16777215.0f);
    EXPECT_EQ(engine::Random::Value(), static_cast<float>(3890346734u >> 8) / 16777215.0f);
    // A range of 10 takes the draw modulo 10 (the first draws are far below the rejection limit).
    engine::Random::Seed(5489u);
    EXPECT_EQ(engine::Random::Range(0, 10), static_cast<int>(3499211612u % 10));
    EXPECT_EQ(engine::Random::Range(-5, 5), -5 + static_cast<int>(581869302u % 10));
}

TEST(RandomTest, TheEngineSeedGivesTheSameRunEveryTime) {
    // Pinned: a change here changes every seeded run of the game (headless runs, the bot, tests).
    engine::Random::Seed(20261222u);
    const int ints[] = {engine::Random::Range(0, 100), engine::Random::Range(0, 100),
                        engine::Random::Range(0, 100)};
    const float value = engine::Random::Value();
    const float ranged = engine::Random::Range(1.5f, 3.0f);
    EXPECT_EQ(ints[0], 51);
    EXPECT_EQ(ints[1], 44);
    EXPECT_EQ(ints[2], 51);
    EXPECT_FLOAT_EQ(value, 0.0852135494f);
    EXPECT_FLOAT_EQ(ranged, 2.76050472f);
    // The same numbers, derived from the standard generator by hand.
    std::mt19937 reference(20261222u);
    for (int pinned : ints) EXPECT_EQ(pinned, static_cast<int>(reference() % 100u));
    EXPECT_EQ(value, static_cast<float>(reference() >> 8) / 16777215.0f);
    EXPECT_FLOAT_EQ(ranged, 1.5f + 1.5f * (static_cast<float>(reference() >> 8) / 16777215.0f));
    engine::Random::Seed(20261222u);
    EXPECT_EQ(engine::Random::Range(0, 100), ints[0]);
}

TEST(RandomTest, AStreamOfItsOwnMapsDrawsTheSameWay) {
    // Effects draw from a generator of their own; seeded alike, it gives the shared one's numbers.
    engine::RandomStream stream(5489u);
    EXPECT_EQ(stream.Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
    engine::Random::Seed(5489u);
    engine::Random::Value();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stream.Range(-1.0f, 2.0f), engine::Random::Range(-1.0f, 2.0f));
    // Its draws leave the shared sequence where it was.
    engine::Random::Seed(20261222u);
    stream.Value();
    EXPECT_EQ(engine::Random::Range(0, 100), 51);
    EXPECT_EQ(stream.Range(2.0f, 1.0f), 2.0f);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    engine::Random::Seed(7u);
    for (int i = 0; i < 2000; ++i) {
        const int small = engine::Random::Range(3, 6);
        EXPECT_GE(small, 3);
        EXPECT_LT(small, 6);
        const int wide = engine::Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const float f = engine::Random::Range(-2.0f, 0.25f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 0.25f);
        const float v = engine::Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    EXPECT_EQ(engine::Random::Range(4, 1), 4);
    EXPECT_EQ(engine::Random::Range(0, 1), 0);
    EXPECT_EQ(engine::Random::Range(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(engine::Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, EveryResultOfASmallRangeComesUp) {
    engine::Random::Seed(11u);
    int seen[5] = {};
    for (int i = 0; i < 500; ++i) ++seen[engine::Random::Range(0, 5)];
    for (int count : seen) EXPECT_GT(count, 50);
}

}  // namespace
