#include "engine/math/ViewFrustum.h"

#include <cmath>

namespace engine {

ViewFrustum::ViewFrustum(const Mat4& m) {
    // Clip space keeps -w <= x, y, z <= w: each plane is the last row plus or minus another.
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    for (int i = 0; i < 3; ++i) {
        _planes[2 * i] = row(3) + row(i);
        _planes[2 * i + 1] = row(3) - row(i);
    }
}

bool ViewFrustum::Outside(const Mat4& model, const Vec3& min, const Vec3& max) const {
    // The box in the world: its centre placed, its half-extents through the absolute matrix (the
    // tightest box around the placed one).
    const Vec3 centre = Vec3(model * Vec4((min + max) * 0.5f, 1.0f));
    const Vec3 half = (max - min) * 0.5f;
    const glm::mat3 linear(model);
    Vec3 extent(0.0f);
    for (int c = 0; c < 3; ++c) extent += glm::abs(linear[c]) * half[c];
    for (const Vec4& p : _planes) {
        const Vec3 n(p);
        if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extent) < 0.0f) return true;
    }
    return false;
}

}  // namespace engine
