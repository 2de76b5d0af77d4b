#pragma once
// The camera's pose, clipping, field of view and easing rates for each game situation, and the finger
// tilt and neon sway. Rotations are Euler angles in degrees; clipping is (near, far); speeds are
// easing rates per second.
#include "engine/content/Asset.h"
#include "engine/math/Types.h"

namespace game {

class CameraConfig : public engine::Asset {
public:
    engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    engine::Vec3 mainMenuPosition{0.0f};
    engine::Vec3 mainMenuRotation{0.0f};
    float mainMenuMoveSpeed = 0.0f;
    float mainMenuRotateSpeed = 0.0f;
    engine::Vec2 mainMenuClipping{0.0f};
    float mainMenuClippingChangeSpeed = 0.0f;
    float mainMenuFOV = 0.0f;
    float mainMenuFOVChangeSpeed = 0.0f;

    // Offset from the current segment's position.
    engine::Vec3 segmentPosition{0.0f};
    // Also the base of the finger tilt.
    engine::Vec3 segmentRotation{0.0f};
    float segmentMoveSpeed = 0.0f;
    float segmentRotateSpeed = 0.0f;
    engine::Vec2 segmentClipping{0.0f};
    float segmentClippingChangeSpeed = 0.0f;
    float segmentFOV = 0.0f;
    float segmentFOVChangeSpeed = 0.0f;
    // The board as a box about the segment's position, and what the interface keeps of the screen
    // during play: the safe area's insets, a top and a bottom band (in the interface's reference units,
    // scaled as its canvas is) and `segmentBoardMargin` clear of every edge. segmentPosition frames the
    // board on the design screen (1080×1920). On a screen of another shape, or with a notch or a home
    // bar, the camera comes nearer or goes back and slides (keeping segmentRotation and segmentFOV) so
    // that the box sits in what is left of the screen as it sits on the design screen. Without a size
    // the camera stands at segmentPosition on every screen.
    engine::Vec3 segmentBoardMin{0.0f};
    engine::Vec3 segmentBoardMax{0.0f};
    float segmentTopBand = 0.0f;
    float segmentBottomBand = 0.0f;
    float segmentBoardMargin = 0.0f;

    engine::Vec3 loadingPosition{0.0f};
    engine::Vec3 loadingRotation{0.0f};
    float loadingMoveSpeed = 0.0f;
    float loadingRotateSpeed = 0.0f;
    engine::Vec2 loadingClipping{0.0f};
    float loadingClippingChangeSpeed = 0.0f;
    float loadingFOV = 0.0f;
    float loadingFOVChangeSpeed = 0.0f;

    // Centre of the sway in front of a lit sign.
    engine::Vec3 neonPosition{0.0f};
    engine::Vec3 neonRotation{0.0f};
    float neonMoveSpeed = 0.0f;
    float neonRotateSpeed = 0.0f;
    engine::Vec2 neonClipping{0.0f};
    float neonClippingChangeSpeed = 0.0f;
    float neonFOV = 0.0f;
    float neonFOVChangeSpeed = 0.0f;

    engine::Vec3 neonSetPosition{0.0f};
    engine::Vec3 neonSetRotation{0.0f};
    float neonSetMoveSpeed = 0.0f;
    float neonSetRotateSpeed = 0.0f;
    engine::Vec2 neonSetClipping{0.0f};
    float neonSetClippingChangeSpeed = 0.0f;
    float neonSetFOV = 0.0f;
    float neonSetFOVChangeSpeed = 0.0f;

    float neonDisplayAnimationDelay = 2.0f;  // seconds from a won stage to the neon view
    float neonDisplayPositionChange = 1.5f;  // sway amplitude sideways, world units
    float neonDisplayRotationChange = 5.0f;  // sway amplitude about the vertical axis, degrees
    float neonDisplayAnimationSpeed = 0.5f;  // sway angular frequency, radians per second
    float maxPitch = 2.0f;                   // largest finger tilt about the horizontal axis, degrees
    float maxYaw = 2.0f;                     // largest finger tilt about the vertical axis, degrees
};

}  // namespace game
