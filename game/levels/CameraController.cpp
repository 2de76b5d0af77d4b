#include "game/levels/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/config/CameraConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/InputControllerEvents.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/BoardFraming.h"
#include "game/levels/SegmentView.h"

namespace game {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Normalised interpolation along the shorter way round.
engine::Quat Nlerp(const engine::Quat& from, engine::Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void CameraController::OnCreate() {
    _camera = GetGameObject().GetComponentInChildren<engine::Camera>(true);
    _cameraTransform = _camera ? &_camera->GetTransform() : nullptr;
    if (!_camera)
        engine::Log::Error("CameraController " + GetGameObject().Path() + ": no camera on it or beneath it");

    StagesControllerEvents::RequestStageSpawn.Add(this, &CameraController::OnStageSpawnRequested);
    SegmentsControllerEvents::SegmentStarted.Add(this, &CameraController::OnSegmentStarted);
    InputControllerEvents::CableSelected.Add(this, &CameraController::OnCableSelected);
    InputControllerEvents::CableDeselected.Add(this, &CameraController::OnCableDeselected);
    SegmentsControllerEvents::SegmentFinished.Add(this, &CameraController::OnSegmentFinished);
    StagesControllerEvents::StageFinished.Add(this, &CameraController::OnStageFinished);
    StagesControllerEvents::LoadingStarted.Add(this, &CameraController::OnLoadingStarted);
    NeonSetsControllerEvents::RequestNeonSetDisplayStart.Add(this, &CameraController::OnNeonSetDisplayStart);
    NeonSetsControllerEvents::RequestNeonSetDisplayEnd.Add(this, &CameraController::OnNeonSetDisplayEnd);
}

void CameraController::OnStart() {
    if (engine::Camera* camera = _camera.Get(); camera && _config)
        camera->backgroundColor = _config->backgroundColor;
}

void CameraController::Apply(const Mode& mode) {
    _targetPosition = mode.position;
    _targetRotation = engine::EulerDegrees(mode.rotation);
    _targetClipping = mode.clipping;
    _targetFOV = mode.fov;
    _currentMoveSpeed = mode.moveSpeed;
    _currentRotateSpeed = mode.rotateSpeed;
    _currentFOVChangeSpeed = mode.fovChangeSpeed;
    _currentClippingChangeSpeed = mode.clippingChangeSpeed;
    _framingSegment = false;
}

void CameraController::OnStageSpawnRequested(int stageId, StageConfig* /*config*/) {
    _stageId = stageId;
    ChangeCameraSettingsToMainMenu();
}

float CameraController::BottomBand() const {
    if (!_config) return 0.0f;
    // Stage ids count from 0, the hint's first level from 1 (as the hint itself reads it).
    const bool hintShows =
        !_electroColors || _stageId < 0 || _stageId >= _electroColors->mixerWidgetAppearLevel - 1;
    return hintShows ? _config->segmentBottomBand : 0.0f;
}

CameraController::ScreenShape CameraController::CurrentShape() {
    return {engine::Screen::Width(), engine::Screen::Height(), engine::Screen::SafeAreaInsets()};
}

namespace {

// A 9:19.5 phone, as width over height.
constexpr float kTallAspect = 9.0f / 19.5f;

// The part of a width × height screen the interface leaves to the board: inside the safe area (given
// as its edges, origin at the bottom left), below the top band and above the bottom band.
ScreenArea FreeArea(const CameraConfig& c, float bottomBand, int width, int height, float safeLeft,
                    float safeBottom, float safeRight, float safeTop) {
    // The interface's canvas grows with the screen until the reference size fits on both sides; the
    // bands it keeps for itself grow with it.
    const float scale = std::min(static_cast<float>(width) / engine::Screen::kDesignWidth,
                                 static_cast<float>(height) / engine::Screen::kDesignHeight);
    const float margin = c.segmentBoardMargin * scale;
    return {safeLeft + margin, safeBottom + bottomBand * scale + margin, safeRight - margin,
            safeTop - c.segmentTopBand * scale - margin};
}

bool SameShare(const ScreenArea& a, int aWidth, int aHeight, const ScreenArea& b, int bWidth, int bHeight) {
    const auto near = [](float x, float y) { return std::abs(x - y) < 1e-4f; };
    const float aw = static_cast<float>(aWidth), ah = static_cast<float>(aHeight);
    const float bw = static_cast<float>(bWidth), bh = static_cast<float>(bHeight);
    return near(aw / ah, bw / bh) && near(a.left / aw, b.left / bw) && near(a.right / aw, b.right / bw) &&
           near(a.bottom / ah, b.bottom / bh) && near(a.top / ah, b.top / bh);
}

}  // namespace

engine::Vec3 CameraController::SegmentCameraPosition(const engine::Vec3& base) const {
    const CameraConfig& c = *_config;
    const engine::Vec3 authored = c.segmentPosition + base;
    const engine::Vec3 size = c.segmentBoardMax - c.segmentBoardMin;
    if (size.x <= 0.0f || size.y < 0.0f || size.z <= 0.0f) return authored;
    constexpr int kWidth = engine::Screen::kDesignWidth, kHeight = engine::Screen::kDesignHeight;
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    const float bottomBand = BottomBand();
    const ScreenArea area = FreeArea(
        c, bottomBand, width, height, static_cast<float>(engine::Screen::SafeLeft()),
        static_cast<float>(engine::Screen::SafeBottom()), static_cast<float>(engine::Screen::SafeRight()),
        static_cast<float>(engine::Screen::SafeTop()));
    const ScreenArea designArea = FreeArea(c, bottomBand, kWidth, kHeight, 0.0f, 0.0f, kWidth, kHeight);
    // The authored pose is the design screen's framing: a screen of that shape keeps it exactly.
    if (SameShare(area, width, height, designArea, kWidth, kHeight)) return authored;

    const engine::Vec3 boxMin = base + c.segmentBoardMin, boxMax = base + c.segmentBoardMax;
    BoardView view;
    view.rotation = engine::EulerDegrees(c.segmentRotation);
    view.width = width;
    view.height = height;
    view.tanHalfFov = engine::Camera::TanHalfFov(c.segmentFOV, engine::Screen::Aspect());
    const engine::Vec3 fitted = FitBoxInArea(authored, view, boxMin, boxMax, area);
    BoardView design = view;
    design.width = kWidth;
    design.height = kHeight;
    design.tanHalfFov = engine::Camera::TanHalfFov(c.segmentFOV, static_cast<float>(kWidth) / kHeight);
    const engine::Vec3 designFitted = FitBoxInArea(authored, design, boxMin, boxMax, designArea);
    // Elsewhere the camera keeps the authored pose's place beside the fit (the board a little higher or
    // smaller than a plain fit would put it), scaled with the distance to the board.
    const engine::Vec3 forward = view.rotation * engine::Vec3(0.0f, 0.0f, 1.0f);
    const engine::Vec3 centre = (boxMin + boxMax) * 0.5f;
    const float designDepth = glm::dot(centre - designFitted, forward);
    const float depth = glm::dot(centre - fitted, forward);
    if (designDepth <= 0.0f || depth <= 0.0f) return authored;
    // The authored pose puts the board a little higher than a plain fit. A screen of the design's shape
    // (a notch or a home bar aside) keeps that offset, scaled with the distance to the board; the further
    // a screen's shape is from the design's, the less of it is kept, and from 9:19.5 (or a 3:4 column)
    // on the board sits in the middle of the free area.
    const float designAspect = static_cast<float>(kWidth) / kHeight;
    const float shapeChange =
        std::abs(std::log(engine::Screen::Aspect() / designAspect)) / std::log(designAspect / kTallAspect);
    const float kept = 1.0f - std::clamp(shapeChange, 0.0f, 1.0f);
    const engine::Vec3 offset = (authored - designFitted) * (depth / designDepth);
    // Only as much of that offset as keeps the box in the free area: a fit limited by the area's height
    // has no room to spare above or below.
    const auto inside = [&](float share) {
        const ScreenArea box = ProjectedBox(fitted + offset * share, view, boxMin, boxMax);
        constexpr float kSlack = 0.5f;  // pixels
        return box.right > box.left && box.left >= area.left - kSlack && box.right <= area.right + kSlack &&
               box.bottom >= area.bottom - kSlack && box.top <= area.top + kSlack;
    };
    if (inside(kept)) return fitted + offset * kept;
    float low = 0.0f, high = kept;
    for (int round = 0; round < 12; ++round) {
        const float middle = 0.5f * (low + high);
        (inside(middle) ? low : high) = middle;
    }
    return fitted + offset * low;
}

void CameraController::ChangeCameraSettingsToMainMenu() {
    if (!_config) return;
    const CameraConfig& c = *_config;
    Apply({c.mainMenuPosition, c.mainMenuRotation, c.mainMenuMoveSpeed, c.mainMenuRotateSpeed,
           c.mainMenuClipping, c.mainMenuClippingChangeSpeed, c.mainMenuFOV, c.mainMenuFOVChangeSpeed});
}

void CameraController::ChangeCameraSettingsToSegment(SegmentView* segment) {
    if (!_config) return;
    const CameraConfig& c = *_config;
    const engine::Vec3 base = segment ? segment->GetWorldPosition() : engine::Vec3(0.0f);
    Apply({SegmentCameraPosition(base), c.segmentRotation, c.segmentMoveSpeed, c.segmentRotateSpeed,
           c.segmentClipping, c.segmentClippingChangeSpeed, c.segmentFOV, c.segmentFOVChangeSpeed});
    _framingSegment = true;
    _segmentBase = base;
    _framedShape = CurrentShape();
}

void CameraController::ChangeCameraSettingsToLoading() {
    if (_config) {
        const CameraConfig& c = *_config;
        Apply({c.loadingPosition, c.loadingRotation, c.loadingMoveSpeed, c.loadingRotateSpeed,
               c.loadingClipping, c.loadingClippingChangeSpeed, c.loadingFOV, c.loadingFOVChangeSpeed});
    }
    _useNeonAnimation = false;
    _neonDisplayScheduled = false;
}

void CameraController::ChangeCameraSettingsToNeon() {
    if (!_config) return;
    const CameraConfig& c = *_config;
    Apply({c.neonPosition, c.neonRotation, c.neonMoveSpeed, c.neonRotateSpeed, c.neonClipping,
           c.neonClippingChangeSpeed, c.neonFOV, c.neonFOVChangeSpeed});
}

void CameraController::ChangeCameraSettingsToNeonSet() {
    if (!_config) return;
    const CameraConfig& c = *_config;
    Apply({c.neonSetPosition, c.neonSetRotation, c.neonSetMoveSpeed, c.neonSetRotateSpeed, c.neonSetClipping,
           c.neonSetClippingChangeSpeed, c.neonSetFOV, c.neonSetFOVChangeSpeed});
}

void CameraController::OnCableSelected(CableTipView*) {
    _plugHeld = true;
}

void CameraController::OnCableDeselected(CableTipView*) {
    _plugHeld = false;
}

void CameraController::OnSegmentStarted(SegmentView* segment, int /*segmentIndex*/) {
    ChangeCameraSettingsToSegment(segment);
    _useGameplayRotations = true;
}

void CameraController::OnSegmentFinished(SegmentView* /*segment*/, int /*segmentIndex*/) {
    // Watching the sign after every segment is a debug mode.
    if (!stored_keys::Has(stored_keys::kDebugNeonCamera)) return;
    _useGameplayRotations = false;
    ChangeCameraSettingsToMainMenu();
}

void CameraController::OnStageFinished(int /*stageId*/, bool success) {
    _useGameplayRotations = false;
    if (!success) return;
    ChangeCameraSettingsToMainMenu();
    _neonDisplayScheduled = true;
    _neonDisplayTimer = _config ? _config->neonDisplayAnimationDelay : 0.0f;
}

void CameraController::OnUpdate() {
    if (_framingSegment && _config && !(CurrentShape() == _framedShape)) {
        _framedShape = CurrentShape();
        _targetPosition = SegmentCameraPosition(_segmentBase);
    }
    CalculateGameplayRotation();
    CalculateNeonAnimation();
    Ease();
}

void CameraController::CalculateGameplayRotation() {
    if (!_useGameplayRotations || !_config) return;
    // While the finger holds a plug the view stands still, so the point under the finger stays put.
    if (_plugHeld) {
        if (_cameraTransform) _targetRotation = _cameraTransform->Rotation();
        return;
    }
    engine::Vec3 euler = _config->segmentRotation;
    if (engine::Input::GetPointer()) {
        const engine::Vec2 pointer = engine::Input::PointerPosition();
        const float width = static_cast<float>(engine::Screen::Width());
        const float height = static_cast<float>(engine::Screen::Height());
        // Absolute position: a finger at the centre gives no tilt.
        euler.x += Lerp(_config->maxPitch, -_config->maxPitch, pointer.y / height);
        euler.y += Lerp(-_config->maxYaw, _config->maxYaw, pointer.x / width);
    }
    _targetRotation = engine::EulerDegrees(euler);
}

void CameraController::CalculateNeonAnimation() {
    if (!_useNeonAnimation && !_neonDisplayScheduled) return;
    const float dt = engine::Time::DeltaTime();
    if (_neonDisplayScheduled) {
        _neonDisplayTimer -= dt;
        if (_neonDisplayTimer > 0.0f) return;
        _useNeonAnimation = true;
        _neonDisplayScheduled = false;
        _neonAnimationTimer = -1.0f;
        ChangeCameraSettingsToNeon();
    }
    // For the first second the camera only eases towards the neon pose.
    _neonAnimationTimer += dt;
    if (_neonAnimationTimer < 0.0f || !_config) return;
    const float s = std::sin(_neonAnimationTimer * _config->neonDisplayAnimationSpeed);
    _targetPosition =
        _config->neonPosition + engine::Vec3(-_config->neonDisplayPositionChange * s, 0.0f, 0.0f);
    _targetRotation = engine::EulerDegrees(_config->neonRotation +
                                           engine::Vec3(0.0f, _config->neonDisplayRotationChange * s, 0.0f));
}

void CameraController::Ease() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = *_cameraTransform;
    const float move = std::clamp(dt * _currentMoveSpeed, 0.0f, 1.0f);
    const float turn = std::clamp(dt * _currentRotateSpeed, 0.0f, 1.0f);
    // Before the first mode every rate is 0 and the camera stays where the scene put it.
    if (move > 0.0f || turn > 0.0f)
        t.SetPositionAndRotation(t.Position() + (_targetPosition - t.Position()) * move,
                                 Nlerp(t.Rotation(), _targetRotation, turn));
    const float clip = dt * _currentClippingChangeSpeed;
    camera->nearClip = Lerp(camera->nearClip, _targetClipping.x, clip);
    camera->farClip = Lerp(camera->farClip, _targetClipping.y, clip);
    camera->fieldOfView = Lerp(camera->fieldOfView, _targetFOV, dt * _currentFOVChangeSpeed);
}

const bool CameraController::_registered = [] {
    engine::RegisterComponent<CameraController>("CameraController")
        .Inject(&CameraController::_config, "_config")
        .Inject(&CameraController::_electroColors, "_electroColors");
    return true;
}();

}  // namespace game
