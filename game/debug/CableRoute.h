#pragma once
// The length a cable needs between two points on a board: the shortest way on the floor around the
// boxes and walls standing there, not the straight line through them. Obstacles are seen from above as
// rectangles (x and z), grown by the cable's thickness; the way runs from corner to corner.
#include <vector>

#include "engine/math/Types.h"

namespace game {

struct FloorRect {
    engine::Vec2 min{0.0f}, max{0.0f};  // x and z
    bool Contains(engine::Vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};

class CableRoute {
public:
    explicit CableRoute(std::vector<FloorRect> obstacles, float thickness = 0.03f);

    // Shortest way from `a` to `b` (x and z). An end inside an obstacle (a socket set into a box face)
    // leaves that obstacle by the straight line.
    float Length(engine::Vec2 a, engine::Vec2 b) const;
    float Length(const engine::Vec3& a, const engine::Vec3& b) const;

    const std::vector<FloorRect>& Obstacles() const { return _rects; }

private:
    bool Clear(engine::Vec2 p, engine::Vec2 q, engine::Vec2 a, engine::Vec2 b) const;
    std::vector<FloorRect> _rects;
};

}  // namespace game
