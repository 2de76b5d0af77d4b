#pragma once
// The level bot: plays the game the way a player does, through scripted touches on the real input
// path. It presses the windows' buttons (start, continue), and on every board asks the solver which
// plug goes where, then drags each plug to its socket with the finger and lets go. One line per stage;
// with PLUGLINE_BOT_TRACE=1 in the environment it also tells every move and what it saw.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/math/Types.h"
#include "engine/scene/Object.h"
#include "game/debug/LevelSolver.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

class AttachementPoint;
class CableTipView;
class CableView;
class InputController;
class SegmentView;

class AutoPlayer : public engine::EventSubscriber {
public:
    // Stops after `maxStages` stages (0: when the running funnel's stages have all been played once).
    AutoPlayer(engine::World& world, int maxStages, std::FILE* out = stdout);
    // The solver's state budget for every board.
    void SetMaxStates(long maxStates) { _maxStates = maxStates; }
    // One line per board as well: "board <path>: won by play" or why it was not.
    void SetBoardReport(bool on) { _boardReport = on; }

    // Once per frame, before the frame runs.
    void Tick();
    bool Finished() const { return _finished; }
    bool Failed() const { return _failed; }
    int StagesWon() const { return _stagesWon; }
    double SimulatedSeconds() const;

private:
    enum class MovePhase { None, Dragging, Hovering, Releasing };

    void OnStageSpawned(int stageIndex);
    void OnSegmentStarted(SegmentView* segment, int index);
    void OnSegmentFinished();
    void OnStageFinished(int stageIndex, bool success);
    void Fail(const std::string& why);
    // What went wrong on the board for a person: cables that overstretched, where each plug landed.
    std::string Incidents() const;
    std::string BoardPath() const;
    bool PressWindowButtons();
    void PlayBoard();
    bool CameraSettled();
    void StartMove();
    void ContinueMove();
    void Wiggle(const engine::Camera& camera, float speed);
    engine::Vec3 FloorBelow(const engine::Vec3& point) const;
    engine::Vec3 FingerPointFor(const AttachementPoint& socket, int attempt) const;
    engine::Vec3 FingerPointForGoal(const engine::Vec3& goal, int attempt) const;
    engine::Vec3 FingerPointForMove(const PlugMove& move, int attempt) const;
    engine::Vec3 FingerPointForSpot(const engine::Vec3& spot, int attempt) const;
    void TraceBodies(const CableView& cable) const;
    CableTipView* PlugAPressTakes(const InputController& controller, const engine::Camera& camera,
                                  const engine::Vec3& floorPoint) const;
    // False while the socket belongs to a switching source that does not show the wanted colour yet
    // (or would switch before the plug has magneted in).
    bool SwitcherReady(const AttachementPoint& socket) const;

    engine::World& _world;
    engine::ScriptedPointer _pointer;
    std::FILE* _out;
    int _maxStages;
    int _stagesWon = 0;
    int _stagesPlayed = 0;
    bool _finished = false;
    bool _failed = false;

    int _stageIndex = -1;
    int _boards = 0;
    double _stageStartTime = 0.0;
    // Game time at which the last plug of the plan was placed (negative: not yet).
    double _allPlacedAt = -1.0;
    bool _tracedStuck = false;

    engine::Ref<SegmentView> _segment;
    bool _segmentSolved = false;
    BoardSolution _plan;  // parts of _segment's board: followed only while _segment is alive
    std::size_t _nextMove = 0;
    MovePhase _phase = MovePhase::None;
    int _attempt = 0;
    engine::Vec3 _finger{0.0f};
    int _wiggle = 0;
    int _waitFrames = 0;
    engine::Ref<AttachementPoint> _announced;
    engine::Vec3 _lastCameraPosition{0.0f};
    engine::Quat _lastCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int _stillFrames = 0;
    int _replans = 0;
    long _maxStates = LevelSolver::kDefaultMaxStates;
    bool _boardReport = false;
    std::vector<std::string> _segmentPaths;
    int _segmentIndex = -1;
    std::vector<std::string> _incidents;  // cables that let go or were put back, once each
};

}  // namespace game
