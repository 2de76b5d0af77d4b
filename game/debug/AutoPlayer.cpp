#include "game/debug/AutoPlayer.h"

#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/container/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"
#include "game/cables/InputController.h"
#include "game/colors/ElectroColorSource.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/CableConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/InputConfig.h"
#include "game/config/StageConfig.h"
#include "game/core/Window.h"
#include "game/core/events/AttachementPointsControllerEvents.h"
#include "game/core/events/LaserObstaclesControllerEvents.h"
#include "game/core/events/LostCableControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/levels/ui/StageFinishedWindow.h"
#include "game/levels/ui/StartGameButton.h"

namespace game {
namespace {

// How long the bot may spend on one stage before it calls the stage unplayable.
constexpr double kStageTimeLimit = 180.0;
// Times are whole 60ths of a second, the pace every board was proven at: at 60 frames a second a drag
// then ends on a frame instead of part-way into the next, as it always did.
constexpr float kPaceStep = 1.0f / 60.0f;
// Drags go at a hand's pace, the same in time whatever the frame rate: 40 paces a board unit, 1.5
// units a second. A cable dragged too fast stretches past its limit and lets go; a finger too slow
// counts as resting over a socket it passes (which drops the plug there).
constexpr float kDragPacesPerUnit = 40.0f;
constexpr float kMinDragSeconds = 8 * kPaceStep;
// After the press, before the finger moves: the game takes the plug in hand first.
constexpr float kPressHoldSeconds = 2 * kPaceStep;
// A short correction toward a better finger point.
constexpr float kAdjustSeconds = 10 * kPaceStep;
// While the bot waits over a socket it keeps the finger moving, at least this fast (board units a
// second), or it would count as resting there and drop the plug. A slow frame rate takes longer legs.
constexpr float kWiggleSpeed = 1.5f;
constexpr float kFollowSpeed = 0.6f;
constexpr float kWiggleSeconds = 2 * kPaceStep;
// After tapping a window's button, while it closes.
constexpr float kAfterTapSeconds = 19 * kPaceStep;
// All plugs placed but no win: plan again after this long, give up after that.
constexpr double kReplanAfter = 4.0;
constexpr double kGiveUpAfter = 10.0;
// The finger travels behind the row of sockets and comes forward at the chosen one, so that the plug
// never hovers over a socket on the way.
constexpr float kApproachDepth = 0.7f;
constexpr float kHoverSeconds = 12 * kPaceStep;
constexpr int kMaxAttempts = 6;
// Time left before a switching source changes colour that the bot wants after letting go: the
// magnet, a few frames for the joint, and some slack.
constexpr float kSwitchSlack = 0.3f;
// How near the place the solver chose a sliding socket must be when the plug is let go into it.
constexpr float kCatchTolerance = 0.05f;

template <class T>
T* Resolve() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? engine->SceneContainer().Resolve<T>() : nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, int maxStages, std::FILE* out)
    : _world(world), _pointer(world), _out(out), _maxStages(maxStages) {
    StagesControllerEvents::RequestStageSpawn.Add(this, [this](int index, StageConfig* config) {
        _segmentPaths.clear();
        if (config)
            for (const auto& path : config->segmentPaths) _segmentPaths.push_back(path.path);
        OnStageSpawned(index);
    });
    SegmentsControllerEvents::SegmentStarted.Add(
        this, [this](SegmentView* segment, int index) { OnSegmentStarted(segment, index); });
    SegmentsControllerEvents::SegmentFinished.Add(this, [this](SegmentView*, int) { OnSegmentFinished(); });
    StagesControllerEvents::StageFinished.Add(
        this, [this](int index, bool success) { OnStageFinished(index, success); });
    AttachementPointsControllerEvents::ClosestAttachementPointChanged.Add(
        this, [this](AttachementPoint* p) { _announced = p; });
    LaserObstaclesControllerEvents::CableDamaged.Add(this, [this](CableView* c) {
        const std::string line = "cable " + c->GetGameObject().Path() + " was cut by a laser";
        if (std::getenv("PLUGLINE_BOT_TRACE")) {
            std::fprintf(_out, "bot:   %s\n", line.c_str());
            TraceBodies(*c);
        }
        if (std::find(_incidents.begin(), _incidents.end(), line) == _incidents.end())
            _incidents.push_back(line);
    });
    LostCableControllerEvents::CableReturned.Add(this, [this](CableView* c) {
        const std::string line = "cable " + c->GetGameObject().Path() + " left the board and was put back";
        if (std::getenv("PLUGLINE_BOT_TRACE")) {
            std::fprintf(_out, "bot:   %s\n", line.c_str());
            TraceBodies(*c);
        }
        if (std::find(_incidents.begin(), _incidents.end(), line) == _incidents.end())
            _incidents.push_back(line);
    });
}

// Where every body of the cable is, for the trace.
void AutoPlayer::TraceBodies(const CableView& cable) const {
    for (const auto& ref : cable.GetCableJoints())
        if (const engine::RigidBody* body = ref.Get()) {
            const engine::Vec3 p = body->GetTransform().Position();
            std::fprintf(_out, "bot:     body %s at (%.2f %.2f %.2f)\n", body->GetGameObject().Name().c_str(),
                         p.x, p.y, p.z);
        }
}

double AutoPlayer::SimulatedSeconds() const {
    return engine::Time::TimeSinceStart();
}

std::string AutoPlayer::BoardPath() const {
    if (_segmentIndex >= 0 && _segmentIndex < static_cast<int>(_segmentPaths.size()))
        return _segmentPaths[_segmentIndex];
    return "(unknown board)";
}

std::string AutoPlayer::Incidents() const {
    std::string text;
    for (const std::string& line : _incidents) text += "; " + line;
    if (!_segment) return text;
    for (const PlugMove& move : _plan.moves) {
        if (!move.tip || !move.tip->attachementPoint) continue;
        AttachementPoint* own = move.tip->attachementPoint.Get();
        AttachementPoint* landed = own->GetConnectedPoint();
        if (landed == move.socket) continue;
        const std::string wanted =
            move.socket ? move.socket->GetGameObject().Path() : std::string("the floor");
        text += "; plug " + move.tip->GetGameObject().Path() + " landed in " +
                (landed ? landed->GetGameObject().Path() : std::string("no socket")) + " (wanted " + wanted +
                ")";
    }
    return text;
}

void AutoPlayer::Fail(const std::string& why) {
    if (_boardReport)
        std::fprintf(_out, "board %s: not proven by play: %s%s\n", BoardPath().c_str(), why.c_str(),
                     Incidents().c_str());
    std::fprintf(_out, "bot: stage %lld board %d: %s\n", static_cast<long long>(_stageIndex) + 1, _boards,
                 why.c_str());
    std::fflush(_out);
    _failed = true;
    _finished = true;
}

void AutoPlayer::OnStageSpawned(int stageIndex) {
    _stageIndex = stageIndex;
    _boards = 0;
    _stageStartTime = engine::Time::TimeSinceStart();
    if (_maxStages == 0)
        if (auto* stages = Resolve<std::vector<StageConfig*>>())
            _maxStages = static_cast<int>(stages->size());
}

void AutoPlayer::OnSegmentStarted(SegmentView* segment, int index) {
    _segment = segment;
    _segmentIndex = index;
    _incidents.clear();
    _segmentSolved = false;
    _replans = 0;
    _plan = {};
    _nextMove = 0;
    _phase = MovePhase::None;
    _allPlacedAt = -1.0;
    ++_boards;
    if (segment)
        for (CableView* cable : segment->GetGameObject().GetComponentsInChildren<CableView>())
            cable->Overstretched.Add(this, [this](CableView* c) {
                char line[256];
                std::snprintf(line, sizeof line, "cable %s overstretched (length %.2f, limit %.2f)",
                              c->GetGameObject().Path().c_str(), c->GetCurrentLength(), c->GetStretchLimit());
                if (std::getenv("PLUGLINE_BOT_TRACE")) std::fprintf(_out, "bot:   %s\n", line);
                // Once per cable: the first time tells the most.
                const std::string prefix = "cable " + c->GetGameObject().Path() + " ";
                for (const std::string& seen : _incidents)
                    if (seen.rfind(prefix, 0) == 0) return;
                _incidents.push_back(line);
            });
}

void AutoPlayer::OnSegmentFinished() {
    if (_boardReport && !_segmentSolved) {
        std::string cut;
        for (const std::string& line : _incidents) cut += (cut.empty() ? "; on the way " : ", ") + line;
        std::fprintf(_out, "board %s: won by play (%zu moves, %d replans%s)\n", BoardPath().c_str(),
                     _plan.moves.size(), _replans, cut.c_str());
        std::fflush(_out);
    }
    _segmentSolved = true;
    _phase = MovePhase::None;
    _pointer.Clear();
    if (_pointer.Pressed()) _pointer.Release();
}

void AutoPlayer::OnStageFinished(int stageIndex, bool success) {
    const double seconds = engine::Time::TimeSinceStart() - _stageStartTime;
    std::fprintf(_out, "stage %lld: %d boards, %.1f s simulated, %s\n",
                 static_cast<long long>(stageIndex) + 1, _boards, seconds, success ? "won" : "lost");
    std::fflush(_out);
    ++_stagesPlayed;
    if (success) ++_stagesWon;
    if (!success) Fail("stage lost");
    if (_maxStages > 0 && _stagesPlayed >= _maxStages) _finished = true;
}

void AutoPlayer::Tick() {
    if (_finished) return;
    if (_stageIndex >= 0 && engine::Time::TimeSinceStart() - _stageStartTime > kStageTimeLimit) {
        Fail("no result after " + std::to_string(static_cast<int>(kStageTimeLimit)) + " s");
        return;
    }
    if (!_pointer.Done()) return;
    if (_phase != MovePhase::None) {
        if (_segment) ContinueMove();
        return;
    }
    if (PressWindowButtons()) return;
    PlayBoard();
}

// Start and continue buttons of whatever window is open, when they take taps.
bool AutoPlayer::PressWindowButtons() {
    // A won stage's reward moment ends with a tap, as a player in a hurry ends it.
    for (StageFinishedWindow* result : _world.FindAll<StageFinishedWindow>())
        if (result->InRewardMoment()) {
            _pointer.Tap(engine::Vec2(static_cast<float>(engine::Screen::Width()) * 0.5f,
                                      static_cast<float>(engine::Screen::Height()) * 0.5f));
            _pointer.Wait(kAfterTapSeconds);
            return true;
        }
    for (engine::Button* button : _world.FindAll<engine::Button>()) {
        engine::GameObject& object = button->GetGameObject();
        const bool wanted = object.GetComponent<StartGameButton>() || object.GetComponent<ContinueButton>();
        if (!wanted || !button->IsInteractable()) continue;
        Window* window = object.GetComponentInParent<Window>();
        if (window && !window->IsOpened()) continue;
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        _pointer.Tap(rect->ScreenRect().Center()).Wait(kAfterTapSeconds);
        return true;
    }
    return false;
}

bool AutoPlayer::CameraSettled() {
    // Touches aimed while the camera still eases toward the board would land somewhere else.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const engine::Vec3 position = camera->GetTransform().Position();
    const engine::Quat rotation = camera->GetTransform().Rotation();
    const bool still = glm::distance(position, _lastCameraPosition) < 1e-4f &&
                       std::abs(glm::dot(rotation, _lastCameraRotation)) > 1.0f - 1e-7f;
    _lastCameraPosition = position;
    _lastCameraRotation = rotation;
    _stillFrames = still ? _stillFrames + 1 : 0;
    return _stillFrames >= 5;
}

void AutoPlayer::PlayBoard() {
    SegmentView* segment = _segment.Get();
    if (!segment || _segmentSolved) return;
    if (!CameraSettled()) return;
    if (!_plan.solved && _plan.description.empty()) {
        auto* colors = Resolve<ElectroColorsConfig>();
        if (!colors) return Fail("no colour palette bound");
        _plan = LevelSolver(*segment, *colors).Solve(_maxStates);
        if (!_plan.solved) return Fail("unsolvable: " + _plan.description);
    }
    if (_nextMove >= _plan.moves.size()) {
        // Every plug placed; the board's check finishes it. A board that does not finish is stuck.
        const double now = engine::Time::TimeSinceStart();
        if (_allPlacedAt < 0.0) {
            // This frame counts as the first of the wait.
            _allPlacedAt = now - engine::Time::DeltaTime();
            _tracedStuck = false;
        }
        const double waited = now - _allPlacedAt;
        if (waited + 1e-6 >= kReplanAfter && _replans < 3) {
            // Something let go on the way (a stretched cable): plan again from where things are now.
            ++_replans;
            _plan = {};
            _nextMove = 0;
            _allPlacedAt = -1.0;
            return;
        }
        const bool givingUp = waited > kGiveUpAfter + 1e-6;
        if (std::getenv("PLUGLINE_BOT_TRACE") && ((waited >= 1.0 && !_tracedStuck) || givingUp)) {
            _tracedStuck = true;
            for (const PlugMove& move : _plan.moves) {
                AttachementPoint* own = move.tip->attachementPoint.Get();
                std::fprintf(_out, "bot:   %s connected %d to %s\n", move.tip->GetGameObject().Path().c_str(),
                             own->IsConnected() ? 1 : 0,
                             own->GetConnectedPoint()
                                 ? own->GetConnectedPoint()->GetGameObject().Path().c_str()
                                 : "none");
            }
            for (ElectroColorTarget* target : segment->GetTargetsInSegment())
                std::fprintf(_out, "bot:   target %s achieved %d\n", target->GetGameObject().Path().c_str(),
                             target->IsTargetAchieved() ? 1 : 0);
        }
        if (givingUp) Fail("all plugs placed but the board did not finish");
        return;
    }
    _allPlacedAt = -1.0;
    _attempt = 0;
    StartMove();
}

engine::Vec3 AutoPlayer::FloorBelow(const engine::Vec3& point) const {
    engine::RaycastHit hit;
    const unsigned mask = engine::Layers::Mask({"Ground", "StageFloor"});
    if (engine::Physics::Raycast(point + engine::Vec3(0, 5, 0), engine::Vec3(0, -1, 0), 20.0f, mask, hit))
        return hit.point;
    return {point.x, 0.0f, point.z};
}

// Where the finger must be for the plug's goal to reach the socket: the input lifts the goal off the
// floor and pushes it forward, and the socket search probes ahead of the goal again.
engine::Vec3 AutoPlayer::FingerPointFor(const AttachementPoint& socket, int attempt) const {
    const engine::Vec3 s = socket.GetConnectPosition();
    float forward = 0.8f;
    if (auto* input = Resolve<InputConfig>()) forward = input->targetPointForwardOffset;
    if (auto* cable = Resolve<CableConfig>()) forward += cable->floorMovementDisplacement;
    static const engine::Vec2 nudges[] = {{0, 0},     {0, 0.15f},  {0, -0.15f},
                                          {0.15f, 0}, {-0.15f, 0}, {0, 0.3f}};
    const engine::Vec2 nudge = nudges[attempt % 6];
    return FloorBelow({s.x + nudge.x, s.y, s.z - forward + nudge.y});
}

// The finger for a plug goal the solver chose (where the game's socket rule gives the socket meant):
// the input puts the goal ahead of the finger. Later attempts look a little around it.
engine::Vec3 AutoPlayer::FingerPointForGoal(const engine::Vec3& goal, int attempt) const {
    float ahead = 0.5f;
    if (auto* input = Resolve<InputConfig>()) ahead = input->targetPointForwardOffset;
    static const engine::Vec2 nudges[] = {{0, 0}, {0, 0.1f}, {0, -0.1f}, {0.1f, 0}, {-0.1f, 0}, {0, 0.2f}};
    const engine::Vec2 nudge = nudges[attempt % 6];
    return FloorBelow({goal.x + nudge.x, goal.y, goal.z - ahead + nudge.y});
}

engine::Vec3 AutoPlayer::FingerPointForMove(const PlugMove& move, int attempt) const {
    if (move.goal) return FingerPointForGoal(*move.goal, attempt);
    return FingerPointFor(*move.socket, attempt);
}

bool AutoPlayer::SwitcherReady(const AttachementPoint& socket) const {
    for (const SwitcherCatch& wanted : _plan.switcherColors) {
        auto* source =
            wanted.switcher ? wanted.switcher->GetGameObject().GetComponent<ElectroColorSource>() : nullptr;
        if (!source || source->GetBaseConnector() != socket.assosiatedConnector) continue;
        if (source->IsApplyingColor()) return true;  // already frozen
        if (source->output != wanted.color) return false;
        auto* colors = Resolve<ElectroColorsConfig>();
        auto* cable = Resolve<CableConfig>();
        if (!colors || !cable || wanted.switcher->speedMultiplier <= 0.0f) return true;
        const float left =
            (colors->switchTime - wanted.switcher->SwitchColorsTimer()) / wanted.switcher->speedMultiplier;
        return left >= cable->magnetingTime + kSwitchSlack;
    }
    return true;
}

engine::Vec3 AutoPlayer::FingerPointForSpot(const engine::Vec3& spot, int attempt) const {
    float forward = 0.8f;
    if (auto* input = Resolve<InputConfig>()) forward = input->targetPointForwardOffset;
    if (auto* cable = Resolve<CableConfig>()) forward += cable->floorMovementDisplacement;
    return FloorBelow({spot.x, spot.y, spot.z - forward - 0.1f * static_cast<float>(attempt)});
}

// The plug the game gives a press at this floor point: it takes the plug nearest the ray from the
// camera through the finger, so the bot asks the same question along the same ray.
CableTipView* AutoPlayer::PlugAPressTakes(const InputController& controller, const engine::Camera& camera,
                                          const engine::Vec3& floorPoint) const {
    const engine::Vec3 screen = camera.WorldToScreenPoint(floorPoint);
    if (screen.z <= 0.0f) return nullptr;
    const engine::Ray ray = camera.ScreenPointToRay(engine::Vec2(screen.x, screen.y));
    return controller.SearchForClosestTips(ray.origin, ray.direction);
}

void AutoPlayer::StartMove() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return Fail("no camera");
    const PlugMove& move = _plan.moves[_nextMove];
    const engine::Vec3 tip = move.tip->attachementPoint->GetConnectPosition();
    // A touch sets the plug's goal ahead of the finger; pressed right on a plug that lies by the boxes,
    // the goal would be behind them and the plug would leap there, dragging its cable around a box. So
    // the finger goes down short of the plug, as far as the game still gives it this plug.
    engine::Vec3 press = FloorBelow(tip);
    float ahead = 0.5f;
    if (auto* input = Resolve<InputConfig>()) ahead = input->targetPointForwardOffset;
    if (auto* controller = _world.FindFirst<InputController>()) {
        bool found = false;
        for (float back = ahead; back > 0.0f && !found; back -= 0.05f) {
            const engine::Vec3 at = FloorBelow(tip - engine::Vec3(0, 0, back));
            if (PlugAPressTakes(*controller, *camera, at) == move.tip) press = at, found = true;
        }
        // A plug raised in a box's socket may be out of reach of every floor point below it: then
        // right on the plug, where the finger's ray passes through it.
        if (!found && PlugAPressTakes(*controller, *camera, press) != move.tip) press = tip;
    }
    // Out of a socket onto the floor: toward the player, beyond the reach of the sockets.
    engine::Vec3 finger = FingerPointForSpot(tip + engine::Vec3(0, 0, -0.75f), _attempt);
    if (move.socket)
        finger = FingerPointForMove(move, _attempt);
    else if (move.spot)
        finger = FingerPointForSpot(*move.spot, _attempt);
    if (std::getenv("PLUGLINE_BOT_TRACE"))
        std::fprintf(
            _out,
            "bot: move %zu attempt %d: tip (%.2f %.2f %.2f) press (%.2f %.2f %.2f) finger (%.2f %.2f %.2f)\n",
            _nextMove, _attempt, tip.x, tip.y, tip.z, press.x, press.y, press.z, finger.x, finger.y,
            finger.z);
    _announced = nullptr;
    auto seconds = [](const engine::Vec3& a, const engine::Vec3& b) {
        const float paces = std::floor(glm::distance(a, b) * kDragPacesPerUnit);
        return std::max(kMinDragSeconds, paces * kPaceStep);
    };
    // The detour must not stretch the cable from its other end, which may already be plugged in.
    // A free other end is only pulled along.
    engine::Vec3 otherEnd = tip;
    float reach = 1e9f;
    if (CableView* cable = move.tip->GetCable())
        for (CableTipView* other : cable->GetTips())
            if (other != move.tip && other->attachementPoint && other->attachementPoint->IsConnected()) {
                otherEnd = other->attachementPoint->GetConnectPosition();
                reach = cable->GetStretchLimit() * 0.7f;
            }
    // The plug is held `ahead` in front of the finger: its way, not the finger's, must stay in reach.
    auto plugAt = [ahead](engine::Vec3 v) { return engine::Vec2(v.x, v.z + ahead); };
    auto flat = [](engine::Vec3 v) { return engine::Vec2(v.x, v.z); };
    // The detour goes toward the player as far as the plug stays in reach, the way back out from among
    // the boxes and the way across at one depth (a square path keeps the cable in line) when it can;
    // else each corner as deep as it can be there.
    auto inReach = [&](const engine::Vec3& p) { return glm::distance(plugAt(p), flat(otherEnd)) <= reach; };
    auto at = [&](const engine::Vec3& from, float depth, float notBeyond) {
        return engine::Vec3{from.x, from.y, std::min(notBeyond, finger.z - depth)};
    };
    engine::Vec3 back = press, across = finger;
    bool square = false;
    for (float depth = kApproachDepth; depth > 0.05f && !square; depth -= 0.1f) {
        const engine::Vec3 b = at(press, depth, press.z), a = at(finger, depth, press.z);
        if (inReach(b) && inReach(a)) back = b, across = a, square = true;
    }
    if (!square) {
        auto deepest = [&](const engine::Vec3& from, float notBeyond) {
            for (float depth = kApproachDepth; depth > 0.0f; depth -= 0.05f)
                if (inReach(at(from, depth, notBeyond))) return at(from, depth, notBeyond);
            return at(from, 0.0f, notBeyond);
        };
        back = deepest(press, press.z);
        across = deepest(finger, finger.z);
    }
    if (std::getenv("PLUGLINE_BOT_TRACE"))
        std::fprintf(_out, "bot:   path behind (%.2f %.2f) across (%.2f %.2f)\n", back.x, back.z, across.x,
                     across.z);
    _finger = finger;
    _pointer.PressAt(*camera, press)
        .Hold(kPressHoldSeconds)
        .MoveToWorldOverSeconds(*camera, back, seconds(press, back))
        .MoveToWorldOverSeconds(*camera, across, seconds(back, across))
        .MoveToWorldOverSeconds(*camera, finger, seconds(across, finger))
        .Hold(kHoverSeconds);
    _phase = MovePhase::Hovering;
}

// One leg of a small side-to-side motion beside the finger point, at `speed` whatever the frame rate:
// a leg lasts at least a frame, so a slow frame rate takes a longer one, reaching as far the other way.
void AutoPlayer::Wiggle(const engine::Camera& camera, float speed) {
    const float leg = speed * std::max(kWiggleSeconds, engine::Time::UnscaledDeltaTime());
    const float out = speed * kWiggleSeconds;
    const float dx = (_wiggle++ % 2 == 0) ? out : out - leg;
    _pointer.MoveToWorldOverSeconds(camera, _finger + engine::Vec3(dx, 0, 0), kWiggleSeconds);
}

void AutoPlayer::ContinueMove() {
    engine::Camera* camera = engine::Camera::Main();
    const PlugMove& move = _plan.moves[_nextMove];
    if (_phase == MovePhase::Hovering) {
        if (std::getenv("PLUGLINE_BOT_TRACE")) {
            const engine::Vec3 at = move.tip->attachementPoint->GetConnectPosition();
            std::fprintf(_out, "bot:   hovering: tip at (%.2f %.2f %.2f) moving %d, announced %s\n", at.x,
                         at.y, at.z, move.tip->IsMoving() ? 1 : 0,
                         _announced ? _announced->GetGameObject().Path().c_str() : "none");
        }
        if (!move.socket && _announced && _attempt + 1 < kMaxAttempts && camera) {
            // Laying a plug on the floor, but a socket would take it: further toward the player.
            ++_attempt;
            _finger += engine::Vec3(0, 0, -0.2f);
            _pointer.MoveToWorldOverSeconds(*camera, _finger, kAdjustSeconds).Hold(kHoverSeconds);
            return;
        }
        if (move.socket && _announced != move.socket && _attempt + 1 < kMaxAttempts && camera) {
            ++_attempt;
            _finger = FingerPointForMove(move, _attempt);
            _pointer.MoveToWorldOverSeconds(*camera, _finger, kAdjustSeconds).Hold(kHoverSeconds);
            return;
        }
        if (move.socket && _announced == move.socket && camera && move.catchAt &&
            glm::distance(move.socket->GetConnectPosition(), *move.catchAt) > kCatchTolerance) {
            // A sliding socket is let go into where its cable reaches: follow it until it is there.
            _finger = FingerPointFor(*move.socket, 0);
            Wiggle(*camera, kFollowSpeed);
            return;
        }
        if (move.socket && _announced == move.socket && camera && !SwitcherReady(*move.socket)) {
            // Keep the finger moving a little, or it counts as resting over the socket and drops.
            Wiggle(*camera, kWiggleSpeed);
            return;
        }
        _pointer.Release().Wait(0.8f);
        _phase = MovePhase::Releasing;
        return;
    }
    // Released: the plug has had time to magnet in.
    AttachementPoint* own = move.tip->attachementPoint.Get();
    const bool done = move.socket ? own->GetConnectedPoint() == move.socket : !own->IsConnected();
    _phase = MovePhase::None;
    if (done) {
        ++_nextMove;
        return;
    }
    if (std::getenv("PLUGLINE_BOT_TRACE")) {
        const engine::Vec3 at = own->GetConnectPosition();
        CableView* cable = move.tip->GetCable();
        std::fprintf(
            _out,
            "bot:   not placed: tip at (%.2f %.2f %.2f) connected to %s, cable under a beam %d, socket can "
            "attach %d\n",
            at.x, at.y, at.z,
            own->GetConnectedPoint() ? own->GetConnectedPoint()->GetGameObject().Path().c_str() : "none",
            cable && cable->IsDamaged() ? 1 : 0, move.socket && move.socket->CanAttach() ? 1 : 0);
        if (cable && cable->IsDamaged()) TraceBodies(*cable);
    }
    if (++_attempt >= kMaxAttempts)
        return Fail("could not place " + move.tip->GetGameObject().Path() + " into " +
                    (move.socket ? move.socket->GetGameObject().Path() : std::string("the floor")));
    StartMove();
}

}  // namespace game
