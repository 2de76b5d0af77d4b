#pragma once
// The maths types every layer uses: GLM vectors and quaternions, and a linear RGBA colour.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(const Color& from, const Color& to, float t);
    friend bool operator==(const Color&, const Color&) = default;
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual order for game cameras
// and authored content), and back.
Quat EulerDegrees(const Vec3& degrees);
Vec3 ToEulerDegrees(const Quat& rotation);

float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
// Exponential easing factor for one frame: step * rate, clamped to 1.
inline float EaseFactor(float step, float rate) {
    const float f = step * rate;
    return f > 1.0f ? 1.0f : (f < 0.0f ? 0.0f : f);
}

}  // namespace engine
