#pragma once
// Random play on one board through the real input path: seeded presses (near a plug or anywhere on the
// board), paths that wander, also past the walls, and releases, fast or after a rest. Used by the drag
// property test and its longer benchmark; afterwards `Faults()` lists every plug that is not inside
// the board.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/input/ScriptedPointer.h"
#include "engine/math/Types.h"
#include "engine/scene/Object.h"
#include "game/cables/BoardBounds.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

class CableTipView;
class SegmentView;

class RandomDrags {
public:
    RandomDrags(engine::World& world, SegmentView& board, std::uint32_t seed);

    // Plays `count` drags, one after the other, frame by frame (`step` seconds a frame). After each
    // drag `afterDrag` runs, if given (a test restarts a board a laser cut, as a player must).
    void Play(int count, float step = 1.0f / 60.0f, const std::function<void()>& afterDrag = {});
    // Every plug outside the board (beyond the walls, or below the floor), one line each.
    std::vector<std::string> Faults() const;
    int FramesRun() const { return _frames; }

private:
    float Uniform(float min, float max);
    engine::Vec3 RandomPointOnBoard(float beyondWalls);
    engine::Vec3 RandomPress();
    void RunScript(float step);

    engine::World& _world;
    SegmentView& _board;
    engine::ScriptedPointer _finger;
    std::mt19937 _random;
    BoardBounds _bounds;
    std::vector<engine::Ref<CableTipView>> _tips;  // collected again when one has gone
    int _frames = 0;
};

}  // namespace game
