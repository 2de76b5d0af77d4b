#pragma once
// The one camera of the game, which never jumps. Each situation (main menu, segment play, loading, the
// lit neon sign, a displayed neon set) sets a target pose, clipping and field of view with four easing
// rates; every frame the camera moves that fraction of the way. During segment play it tilts a little
// towards the finger; in front of a won stage's sign it sways slowly from side to side.
#include "engine/core/Event.h"
#include "engine/core/Screen.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CableTipView;

class CameraConfig;
class ElectroColorsConfig;
class NeonSetConfig;
class SegmentView;
class StageConfig;

class CameraController : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void ChangeCameraSettingsToMainMenu();
    void ChangeCameraSettingsToSegment(SegmentView* segment);
    void ChangeCameraSettingsToLoading();
    void ChangeCameraSettingsToNeon();
    void ChangeCameraSettingsToNeonSet();

    void OnStageSpawnRequested(int stageId, StageConfig* /*config*/);
    void OnSegmentStarted(SegmentView* segment, int segmentIndex);
    // From the press on a plug to its release the finger tilt holds still.
    void OnCableSelected(CableTipView* tip);
    void OnCableDeselected(CableTipView* tip);
    bool IsTiltFrozen() const { return _plugHeld; }
    void OnSegmentFinished(SegmentView* segment, int segmentIndex);
    void OnStageFinished(int stageId, bool success);
    void OnLoadingStarted() { ChangeCameraSettingsToLoading(); }
    // A neon set is displayed / its display ends.
    void OnNeonSetDisplayStart(NeonSetConfig*) { ChangeCameraSettingsToNeonSet(); }
    void OnNeonSetDisplayEnd() { ChangeCameraSettingsToMainMenu(); }

    void CalculateGameplayRotation();
    void CalculateNeonAnimation();

    engine::Camera* GetCamera() const { return _camera.Get(); }
    const engine::Vec3& TargetPosition() const { return _targetPosition; }
    const engine::Quat& TargetRotation() const { return _targetRotation; }
    const engine::Vec2& TargetClipping() const { return _targetClipping; }
    float TargetFOV() const { return _targetFOV; }
    bool UsesGameplayRotations() const { return _useGameplayRotations; }
    bool UsesNeonAnimation() const { return _useNeonAnimation; }
    bool IsNeonDisplayScheduled() const { return _neonDisplayScheduled; }

private:
    struct Mode {
        engine::Vec3 position;
        engine::Vec3 rotation;
        float moveSpeed, rotateSpeed;
        engine::Vec2 clipping;
        float clippingChangeSpeed;
        float fov, fovChangeSpeed;
    };
    void Apply(const Mode& mode);
    void Ease();
    // Where the camera stands over the segment at `base` on the current screen (see CameraConfig).
    engine::Vec3 SegmentCameraPosition(const engine::Vec3& base) const;
    // The screen size and safe area the segment pose was worked out for, to follow a turned or resized
    // screen during play.
    struct ScreenShape {
        int width = 0, height = 0;
        engine::ScreenInsets insets;
        friend bool operator==(const ScreenShape&, const ScreenShape&) = default;
    };
    static ScreenShape CurrentShape();
    // The bottom band is the mixing hint's: before the stage that first shows it, the board may use it.
    float BottomBand() const;

    CameraConfig* _config = nullptr;
    ElectroColorsConfig* _electroColors = nullptr;
    int _stageId = -1;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _cameraTransform;

    engine::Vec3 _targetPosition{0.0f};
    engine::Quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec2 _targetClipping{0.0f};
    float _targetFOV = 0.0f;
    float _currentMoveSpeed = 0.0f;
    float _currentRotateSpeed = 0.0f;
    float _currentFOVChangeSpeed = 0.0f;
    float _currentClippingChangeSpeed = 0.0f;

    bool _useGameplayRotations = false;
    bool _framingSegment = false;
    engine::Vec3 _segmentBase{0.0f};
    ScreenShape _framedShape;
    bool _plugHeld = false;
    bool _useNeonAnimation = false;
    bool _neonDisplayScheduled = false;
    float _neonDisplayTimer = 0.0f;
    float _neonAnimationTimer = 0.0f;

    static const bool _registered;
};

}  // namespace game
