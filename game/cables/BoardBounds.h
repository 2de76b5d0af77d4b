#pragma once
// The playable area of one board: the rectangle (in world x and z) enclosed by its "StageBounds"
// walls, and the height of its floor's top. A dragged plug's goal is kept inside it, and a cable
// that leaves it (or drops below the floor) is brought back.
#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

namespace game {

struct BoardBounds {
    bool valid = false;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    float floorTop = 0.0f;

    // Read from the board's colliders: the walls on "StageBounds", the floor on "StageFloor". With
    // no walls the floor's own extent serves; with neither the result is not valid.
    static BoardBounds Of(const engine::GameObject& board);

    // The point moved (in x and z only) to at least `margin` inside the walls.
    engine::Vec3 Clamp(const engine::Vec3& point, float margin) const;
    // Whether the point lies within the walls grown by `margin` on every side.
    bool Contains(const engine::Vec3& point, float margin) const;
};

}  // namespace game
