/*
 * Finds a camera position by repeated projection: ProjectedBox turns a world box into a pixel
 * rectangle, and FitBoxInArea compares that rectangle with the wanted area, corrects the distance,
 * projects again and then corrects the sideways place. The sideways step uses the new depth, so it
 * has to follow the distance step. Neither function keeps state between calls.
 */
#include "game/levels/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Close enough after this many rounds: perspective bends each correction only a little.
constexpr int kRounds = 12;

float Aspect(const BoardView& view) {
    return static_cast<float>(std::max(view.width, 1)) / static_cast<float>(std::max(view.height, 1));
}

}  // namespace

ScreenArea ProjectedBox(const engine::Vec3& position, const BoardView& view, const engine::Vec3& boxMin,
                        const engine::Vec3& boxMax) {
    const float inf = std::numeric_limits<float>::infinity();
    ScreenArea bounds{inf, inf, -inf, -inf};
    const engine::Quat toCamera = glm::inverse(view.rotation);
    const float aspect = Aspect(view);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick max or min per axis: 5 is binary 101, so it takes max x,
        // min y and max z.
        const engine::Vec3 point((corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                                 (corner & 4) ? boxMax.z : boxMin.z);
        const engine::Vec3 local = toCamera * (point - position);
        // A corner level with the camera or behind it has no usable projection, so the whole box
        // becomes an empty rectangle, which FitBoxInArea takes as a reason to give up.
        if (local.z <= 1e-4f) return {0.0f, 0.0f, 0.0f, 0.0f};
        const float x = (local.x / (local.z * view.tanHalfFov * aspect) + 1.0f) * 0.5f * view.width;
        const float y = (local.y / (local.z * view.tanHalfFov) + 1.0f) * 0.5f * view.height;
        bounds = {std::min(bounds.left, x), std::min(bounds.bottom, y), std::max(bounds.right, x),
                  std::max(bounds.top, y)};
    }
    return bounds;
}

engine::Vec3 FitBoxInArea(const engine::Vec3& start, const BoardView& view, const engine::Vec3& boxMin,
                          const engine::Vec3& boxMax, const ScreenArea& area) {
    const float areaWidth = area.right - area.left;
    const float areaHeight = area.top - area.bottom;
    if (areaWidth <= 1.0f || areaHeight <= 1.0f || view.tanHalfFov <= 0.0f) return start;
    const engine::Vec3 right = view.rotation * engine::Vec3(1.0f, 0.0f, 0.0f);
    const engine::Vec3 up = view.rotation * engine::Vec3(0.0f, 1.0f, 0.0f);
    const engine::Vec3 forward = view.rotation * engine::Vec3(0.0f, 0.0f, 1.0f);
    const engine::Vec3 centre = (boxMin + boxMax) * 0.5f;
    const float aspect = Aspect(view);
    engine::Vec3 position = start;
    for (int round = 0; round < kRounds; ++round) {
        const ScreenArea box = ProjectedBox(position, view, boxMin, boxMax);
        const float boxWidth = box.right - box.left, boxHeight = box.top - box.bottom;
        const float depth = glm::dot(centre - position, forward);
        if (boxWidth <= 0.0f || boxHeight <= 0.0f || depth <= 0.0f) return start;
        // Nearer by the factor the box must grow (or further by the one it must shrink)...
        const float grow = std::min(areaWidth / boxWidth, areaHeight / boxHeight);
        // The smaller ratio wins so that both sides fit: a 200 by 300 box in a 400 by 900 area
        // gives min(2, 3) = 2, and a depth of 10 becomes 5.
        const float newDepth = depth / grow;
        position += forward * (depth - newDepth);
        // ...then sideways until its middle sits on the area's middle: sliding parallel to the screen
        // moves every point at the box's depth by the same number of pixels.
        const ScreenArea moved = ProjectedBox(position, view, boxMin, boxMax);
        const float mx = ((area.left + area.right) - (moved.left + moved.right)) * 0.5f;
        const float my = ((area.bottom + area.top) - (moved.bottom + moved.top)) * 0.5f;
        // Coming nearer can put a corner behind the camera; then the start is returned, not a
        // half-finished position.
        if (moved.right <= moved.left) return start;
        // Pixels back to world units, the inverse of the projection. The camera moves against the
        // wanted shift: 100 pixels right on a 1000 wide screen at depth 10, tangent 0.5 and aspect
        // 1 moves it 1 unit left.
        position -= right * (2.0f * mx / view.width * newDepth * view.tanHalfFov * aspect);
        position -= up * (2.0f * my / view.height * newDepth * view.tanHalfFov);
    }
    return position;
}

}  // namespace game
