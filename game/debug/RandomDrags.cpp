#include "game/debug/RandomDrags.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/levels/SegmentView.h"

namespace game {

namespace {
// A plug this far past the walls, or this far under the floor's top, is out of the board.
constexpr float kOutsideTolerance = 0.15f;
constexpr float kBelowTolerance = 0.2f;
constexpr int kMaxFramesPerDrag = 600;
}  // namespace

RandomDrags::RandomDrags(engine::World& world, SegmentView& board, std::uint32_t seed)
    : _world(world),
      _board(board),
      _finger(world),
      _random(seed),
      _bounds(BoardBounds::Of(board.GetGameObject())) {}

float RandomDrags::Uniform(float min, float max) {
    // From the generator's bits, so that every platform draws the same numbers.
    const float unit = static_cast<float>(_random() >> 8) / static_cast<float>(1u << 24);
    return min + (max - min) * unit;
}

engine::Vec3 RandomDrags::RandomPointOnBoard(float beyondWalls) {
    return {Uniform(_bounds.minX - beyondWalls, _bounds.maxX + beyondWalls), _bounds.floorTop,
            Uniform(_bounds.minZ - beyondWalls, _bounds.maxZ + beyondWalls)};
}

engine::Vec3 RandomDrags::RandomPress() {
    if (_tips.empty() || std::any_of(_tips.begin(), _tips.end(), [](const auto& tip) { return !tip; })) {
        const std::vector<CableTipView*> tips =
            _board.GetGameObject().GetComponentsInChildren<CableTipView>();
        _tips.assign(tips.begin(), tips.end());
    }
    // Mostly on or near a plug, as a player aims; now and then anywhere.
    if (!_tips.empty() && Uniform(0.0f, 1.0f) < 0.8f) {
        CableTipView* tip =
            _tips[static_cast<std::size_t>(Uniform(0.0f, 0.999f) * static_cast<float>(_tips.size()))].Get();
        if (tip->attachementPoint)
            return tip->attachementPoint->GetConnectPosition() +
                   engine::Vec3(Uniform(-0.1f, 0.1f), 0.0f, Uniform(-0.1f, 0.1f));
    }
    return RandomPointOnBoard(0.0f);
}

void RandomDrags::RunScript(float step) {
    for (int i = 0; i < kMaxFramesPerDrag && !_finger.Done(); ++i) {
        _world.Frame(step);
        ++_frames;
    }
}

void RandomDrags::Play(int count, float step, const std::function<void()>& afterDrag) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !_bounds.valid) return;
    for (int i = 0; i < count; ++i) {
        _finger.PressAt(*camera, RandomPress());
        // Quick flicks mostly (a slow phone gives a few frames to a whole gesture), now and then a
        // path with a turn.
        const int legs = Uniform(0.0f, 1.0f) < 0.2f ? 2 : 1;
        for (int leg = 0; leg < legs; ++leg)
            _finger.MoveToWorld(*camera, RandomPointOnBoard(0.6f),
                                2 + static_cast<int>(Uniform(0.0f, 3.99f)));
        // Sometimes a rest before letting go (which drops a plug hovering at a socket).
        const float roll = Uniform(0.0f, 1.0f);
        if (roll < 0.05f) _finger.Hold(Uniform(0.2f, 1.2f));
        _finger.Release();
        if (roll > 0.95f) _finger.Hold(0.3f);
        RunScript(step);
        if (afterDrag) afterDrag();
    }
}

std::vector<std::string> RandomDrags::Faults() const {
    std::vector<std::string> faults;
    for (CableTipView* tip : _board.GetGameObject().GetComponentsInChildren<CableTipView>()) {
        const engine::Vec3 p = tip->GetTransform().Position();
        if (!_bounds.Contains(p, kOutsideTolerance) || p.y < _bounds.floorTop - kBelowTolerance)
            faults.push_back(tip->GetGameObject().Path() + " at (" + std::to_string(p.x) + ", " +
                             std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    }
    return faults;
}

}  // namespace game
