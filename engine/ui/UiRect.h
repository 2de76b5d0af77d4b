#pragma once
// Rectangles and alignments of the interface. Screen rectangles are in pixels with the origin at the
// bottom-left corner (the same space as the pointer); layout rectangles are in the canvas's reference
// units.
#include <algorithm>

#include "engine/math/Types.h"

namespace engine {

struct UiRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    // Edges included, so two rectangles that share an edge both contain points on it; hit testing
    // takes the topmost.
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Where content sits inside a rectangle; "Upper" is the top edge.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The alignment as fractions of the free space: x from the left (0, 0.5, 1), y from the bottom.
inline Vec2 AlignmentFactors(Alignment alignment) {
    const int i = static_cast<int>(alignment);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
