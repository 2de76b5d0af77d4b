#pragma once
// A perspective camera on its object's Transform, looking along the object's forward (+Z) with +Y up.
// The world is left-handed: X right, Y up, Z forward, as seen through an unrotated camera.
// Screen positions are in pixels with the origin at the bottom-left corner.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    Color backgroundColor{0.05f, 0.05f, 0.08f, 1.0f};
    int depth = 0;  // higher draws later

    void OnCreate() override;
    void OnDestroy() override;

    // The camera the game treats as "the" camera: the one with the highest depth that is active.
    static Camera* Main();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // tan(half the vertical field of view) as drawn at `aspect`: on a screen narrower than the design
    // aspect the view opens up vertically so that the sides a 9:16 phone sees stay in view.
    float TanHalfFov(float aspect) const;
    // The same for any vertical field of view (degrees), such as one the camera is easing towards.
    static float TanHalfFov(float fieldOfView, float aspect);
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ScreenPointToRay(const Vec2& screen, int width, int height) const;
    // x, y in pixels; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world, int width, int height) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
};

}  // namespace engine
