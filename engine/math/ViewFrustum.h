#pragma once
// The six planes of what a camera sees, taken from its view-projection matrix (depth -1..1 after the
// divide), for leaving out whatever lies wholly outside before it costs any drawing.
#include <array>

#include "engine/math/Types.h"

namespace engine {

class ViewFrustum {
public:
    explicit ViewFrustum(const Mat4& viewProjection);
    // True when the box from `min` to `max` in an object's own space, placed by `model`, is wholly
    // outside: behind one plane. A box that only might be seen counts as seen.
    bool Outside(const Mat4& model, const Vec3& min, const Vec3& max) const;

private:
    std::array<Vec4, 6> _planes;  // inside where dot(xyz, p) + w >= 0
};

}  // namespace engine
