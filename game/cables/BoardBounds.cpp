/*
 * Works out a board's playable rectangle from its box colliders once, then answers queries from
 * the stored numbers. The colliders are sorted by layer into a list of walls and one merged floor
 * box, and the walls' inner faces become the limits. Clamp shrinks the rectangle by its margin
 * while Contains grows it, and neither looks at the height. A result that is not valid restricts
 * nothing.
 */
#include "game/cables/BoardBounds.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace game {

namespace {

struct Box {
    // Starts inside out, so the first point merged in replaces both ends. Centre and Size mean
    // nothing before that.
    engine::Vec3 min{std::numeric_limits<float>::max()};
    // Has to be lowest(): min() is the smallest positive float and would be wrong for a box lying
    // wholly at negative coordinates.
    engine::Vec3 max{std::numeric_limits<float>::lowest()};
    engine::Vec3 Centre() const { return (min + max) * 0.5f; }
    engine::Vec3 Size() const { return max - min; }
};

// The world-space box around a box collider (its eight corners through the transform).
Box WorldBox(const engine::BoxCollider& collider) {
    Box box;
    const engine::Transform& t = collider.GetTransform();
    const engine::Vec3 half = collider.size * 0.5f;
    // The three low bits of i pick the sign on each axis: i = 5 gives +x, -y, +z. All eight
    // corners are needed because under a rotation any of them can be the outermost.
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                  i & 4 ? half.z : -half.z);
        const engine::Vec3 p = t.TransformPoint(collider.center + corner);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

}  // namespace

BoardBounds BoardBounds::Of(const engine::GameObject& board) {
    const int wallLayer = engine::Layers::NameToLayer("StageBounds");
    const int floorLayer = engine::Layers::NameToLayer("StageFloor");
    std::vector<Box> walls;
    Box floor;
    bool hasFloor = false;
    for (engine::BoxCollider* collider : board.GetComponentsInChildren<engine::BoxCollider>()) {
        const int layer = collider->GetGameObject().Layer();
        // The index test keeps a negative layer number from matching anything.
        if (layer == wallLayer && wallLayer >= 0) {
            walls.push_back(WorldBox(*collider));
        } else if (layer == floorLayer && floorLayer >= 0) {
            const Box box = WorldBox(*collider);
            floor.min = glm::min(floor.min, box.min);
            floor.max = glm::max(floor.max, box.max);
            hasFloor = true;
        }
    }
    BoardBounds bounds;
    if (!hasFloor && walls.empty()) return bounds;
    bounds.valid = true;
    // With walls but no floor the top is taken to be at height 0.
    bounds.floorTop = hasFloor ? floor.max.y : 0.0f;
    if (walls.empty()) {
        bounds.minX = floor.min.x, bounds.maxX = floor.max.x;
        bounds.minZ = floor.min.z, bounds.maxZ = floor.max.z;
        return bounds;
    }
    Box all;
    for (const Box& wall : walls) {
        all.min = glm::min(all.min, wall.min);
        all.max = glm::max(all.max, wall.max);
    }
    // Each wall closes the side it stands on: a long one in z is a side wall, a long one in x an end.
    const engine::Vec3 centre = all.Centre();
    // Begins with the outer extent, so a side without a wall keeps that edge. The loop then only
    // moves limits inwards, and of several walls on one side the innermost face wins.
    bounds.minX = all.min.x, bounds.maxX = all.max.x, bounds.minZ = all.min.z, bounds.maxZ = all.max.z;
    for (const Box& wall : walls) {
        const engine::Vec3 size = wall.Size();
        // A wall from x 4.8 to 5.2 and z -8 to 8 measures 0.4 by 16, so it is a side wall; right
        // of the centre it lowers maxX from 5.2 to 4.8. A square footprint counts as a side wall.
        if (size.z >= size.x) {
            if (wall.Centre().x < centre.x)
                bounds.minX = std::max(bounds.minX, wall.max.x);
            else
                bounds.maxX = std::min(bounds.maxX, wall.min.x);
        } else {
            if (wall.Centre().z < centre.z)
                bounds.minZ = std::max(bounds.minZ, wall.max.z);
            else
                bounds.maxZ = std::min(bounds.maxZ, wall.min.z);
        }
    }
    return bounds;
}

engine::Vec3 BoardBounds::Clamp(const engine::Vec3& point, float margin) const {
    if (!valid) return point;
    engine::Vec3 p = point;
    // A board narrower than twice the margin keeps its centre line.
    const float loX = minX + margin, hiX = maxX - margin, loZ = minZ + margin, hiZ = maxZ - margin;
    // The test is also needed because std::clamp is undefined when the low end exceeds the high
    // one. With x limits -1 and 1 and a margin of 1.5 the ends are 0.5 and -0.5, so x becomes 0.
    // Each axis is decided by itself.
    p.x = loX <= hiX ? std::clamp(p.x, loX, hiX) : (minX + maxX) * 0.5f;
    p.z = loZ <= hiZ ? std::clamp(p.z, loZ, hiZ) : (minZ + maxZ) * 0.5f;
    return p;
}

// Points exactly on the grown edge count as inside. The height is not tested, so a caller that
// cares about the floor has to compare with floorTop itself.
bool BoardBounds::Contains(const engine::Vec3& point, float margin) const {
    if (!valid) return true;
    return point.x >= minX - margin && point.x <= maxX + margin && point.z >= minZ - margin &&
           point.z <= maxZ + margin;
}

}  // namespace game
