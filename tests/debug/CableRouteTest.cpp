#include <gtest/gtest.h>

#include "game/debug/CableRoute.h"

namespace {

using game::CableRoute;
using game::FloorRect;

TEST(CableRoute, AClearFloorIsTheStraightLine) {
    const CableRoute route({}, 0.0f);
    EXPECT_FLOAT_EQ(route.Length(engine::Vec2(0, 0), engine::Vec2(3, 4)), 5.0f);
}

TEST(CableRoute, ABoxInTheWayIsGoneAround) {
    // A 1 x 1 box centred between two points 3 apart: the way passes one of its long sides.
    const CableRoute route({FloorRect{{-0.5f, -0.5f}, {0.5f, 0.5f}}}, 0.0f);
    const float way = route.Length(engine::Vec2(-1.5f, 0), engine::Vec2(1.5f, 0));
    const float around = 2.0f * std::sqrt(1.0f + 0.25f) + 1.0f;
    EXPECT_NEAR(way, around, 0.01f);
    // Beside the box the straight line holds; along its edge too.
    EXPECT_NEAR(route.Length(engine::Vec2(-1.5f, 1.0f), engine::Vec2(1.5f, 1.0f)), 3.0f, 1e-4f);
    EXPECT_NEAR(route.Length(engine::Vec2(-1.5f, 0.5f), engine::Vec2(1.5f, 0.5f)), 3.0f, 1e-4f);
}

TEST(CableRoute, TheCablesThicknessKeepsItOffTheBox) {
    const CableRoute thin({FloorRect{{-0.5f, -0.5f}, {0.5f, 0.5f}}}, 0.0f);
    const CableRoute thick({FloorRect{{-0.5f, -0.5f}, {0.5f, 0.5f}}}, 0.1f);
    EXPECT_GT(thick.Length(engine::Vec2(-1.5f, 0), engine::Vec2(1.5f, 0)),
              thin.Length(engine::Vec2(-1.5f, 0), engine::Vec2(1.5f, 0)));
    // Passing at 0.55 from the centre clears the bare box but not the thick one.
    EXPECT_NEAR(thin.Length(engine::Vec2(-1.5f, 0.55f), engine::Vec2(1.5f, 0.55f)), 3.0f, 1e-4f);
    EXPECT_GT(thick.Length(engine::Vec2(-1.5f, 0.55f), engine::Vec2(1.5f, 0.55f)), 3.0f + 1e-3f);
}

TEST(CableRoute, AnEndSetIntoABoxLeavesIt) {
    // A socket in a box face: the way out of its own box is straight.
    const CableRoute route({FloorRect{{-0.5f, -0.5f}, {0.5f, 0.5f}}}, 0.0f);
    EXPECT_NEAR(route.Length(engine::Vec2(0, 0.45f), engine::Vec2(0, 2.0f)), 1.55f, 1e-4f);
}

TEST(CableRoute, HeightIsPartOfTheWay) {
    const CableRoute route({}, 0.0f);
    EXPECT_NEAR(route.Length(engine::Vec3(0, 0.3f, 0), engine::Vec3(0.4f, 0, 0)), 0.5f, 1e-5f);
}

}  // namespace
