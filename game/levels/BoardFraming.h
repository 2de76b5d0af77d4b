#pragma once
// Where the board camera stands so that the board fills the part of the screen the interface leaves
// free. The camera keeps its rotation and field of view; it only comes nearer or goes back and slides
// sideways, so the board keeps its look on every screen shape and only its size and place change.
#include "engine/math/Types.h"

namespace game {

// A rectangle of the screen in pixels, origin at the bottom left.
struct ScreenArea {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

struct BoardView {
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float tanHalfFov = 0.5f;  // tan(half the vertical field of view) as drawn on this screen
    int width = 1;            // the screen, in pixels
    int height = 1;
};

// The camera position from which the box [boxMin, boxMax] (world) fills `area` as far as it can while
// staying inside it, centred in it; `start` is where the search begins (the authored pose). A box
// behind the camera or an empty area leaves `start` as it is.
engine::Vec3 FitBoxInArea(const engine::Vec3& start, const BoardView& view, const engine::Vec3& boxMin,
                          const engine::Vec3& boxMax, const ScreenArea& area);

// The box's bounds on the screen as seen from `position`, in pixels (for the tests and the fit).
ScreenArea ProjectedBox(const engine::Vec3& position, const BoardView& view, const engine::Vec3& boxMin,
                        const engine::Vec3& boxMax);

}  // namespace game
