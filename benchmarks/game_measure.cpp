// The game's side of scripts/bench.sh: one figure per run, printed as "name value" lines, so that the
// script can repeat runs in fresh processes and set them beside the floor programs in benchmarks/floors.
//
//   --fps STAGE FRAMES            frames per second of the game in a 540x960 window at that stage
//   --physics STAGE FRAMES        CPU per game frame, headless, with every body kept awake
//   --drag STAGE FRAMES           in play: each plug of the board dragged fast from corner to corner in
//                                 turn; CPU per frame, the physics step's share, link stretch, overstretches
//   --spawn STAGE FRAMES          in play: the physics step's CPU in the frames right after the stage starts
//   --dump-physics STAGE FILE     the stage's bodies, colliders and joints as text for the bare floor
//   --shot STAGE FRAMES FILE      the window after FRAMES frames at that stage, as a PNG
//   --count                       bodies and joints of every stage (to find the heaviest board)
//
// The stage index is a running count (0 = the first stage); the board shown is the stage's first.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/frontend/GameWindow.h"
#include "engine/frontend/gl/PassTimes.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"
#include "game/cables/BoardBounds.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"
#include "game/levels/SegmentView.h"
#include "game/levels/ui/StartGameButton.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// PLUGLINE_BENCH_MSAA=N and PLUGLINE_BENCH_SCALE=F set the renderer's samples and resolution scale;
// PLUGLINE_BENCH_NO_BLOOM turns the bloom off (to see what it costs); PLUGLINE_BENCH_SIZE (shots only)
// is the window size.
void ApplyRenderEnvironment() {
    if (std::getenv("PLUGLINE_BENCH_NO_BLOOM")) engine::RenderSettings::Current().bloom = false;
    if (const char* v = std::getenv("PLUGLINE_BENCH_MSAA"))
        engine::RenderSettings::Current().multisamples = std::atoi(v);
    if (const char* v = std::getenv("PLUGLINE_BENCH_SCALE"))
        engine::RenderSettings::Current().resolutionScale = static_cast<float>(std::atof(v));
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// PLUGLINE_BENCH_SUBSTEPS and PLUGLINE_BENCH_ITERATIONS try other physics settings (to choose them by
// measurement) in --physics, --drag and --spawn.
void ApplyPhysicsEnvironment(engine::World& world) {
    auto& physics = world.EnsureSystem<engine::PhysicsWorld>();
    if (const char* v = std::getenv("PLUGLINE_BENCH_SUBSTEPS")) physics.SetSubsteps(std::atoi(v));
    if (const char* v = std::getenv("PLUGLINE_BENCH_ITERATIONS")) physics.SetSolverIterations(std::atoi(v));
}

engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.inMemorySettings = true;
    // PLUGLINE_CONTENT measures another content folder (a changed shader set against the built one).
    if (const char* v = std::getenv("PLUGLINE_CONTENT"); v && *v) options.contentRoot = v;
    return options;
}

// Loads the game with the stored stage index set and runs `settleFrames`. With `play` the stage is
// started as the play button does (unless PLUGLINE_BENCH_MENU is set): the view a player plays in, with
// only the first board's bodies simulated. Without it the stage stands behind the main menu with every
// board's bodies in the simulation (126 bodies and 99 joints on the heaviest stage): the physics load.
void StartAtStage(engine::Engine& engine, int stage, int settleFrames, bool play = false) {
    engine.Settings().SetInt("Stage", stage);
    engine.LoadSceneNow(engine.Content().StartScene());
    for (int i = 0; i < 3; ++i) engine.RunFrame(engine.HeadlessFrameStep());
    if (play && !std::getenv("PLUGLINE_BENCH_MENU")) game::StartGameButton::RequestGameStart.Raise();
    for (int i = 0; i < settleFrames; ++i) engine.RunFrame(engine.HeadlessFrameStep());
}

int Shot(int stage, int frames, const char* file) {
    engine::Engine engine(Options());
    engine::frontend::GameWindow window;
    engine::frontend::FrontendOptions frontend;
    frontend.contentRoot = engine.Content().Root();
    frontend.audio = false;
    // PLUGLINE_BENCH_SIZE=WxH takes the shot at another window size.
    if (const char* v = std::getenv("PLUGLINE_BENCH_SIZE"))
        std::sscanf(v, "%dx%d", &frontend.window.width, &frontend.window.height);
    std::string error;
    if (!window.Open(frontend, error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    StartAtStage(engine, stage, 0, true);
    for (int i = 0; i < frames; ++i) {
        window.PumpEvents(engine.GetWorld());
        engine.RunFrame(engine.HeadlessFrameStep());
    }
    window.Render(engine.GetWorld());
    if (!window.SaveScreenshot(file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Fps(int stage, int frames) {
    engine::Engine engine(Options());
    engine::frontend::GameWindow window;
    engine::frontend::FrontendOptions frontend;
    frontend.contentRoot = engine.Content().Root();
    frontend.audio = false;
    std::string error;
    if (!window.Open(frontend, error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    StartAtStage(engine, stage, 0, true);
    auto frame = [&] {
        window.PumpEvents(engine.GetWorld());
        engine.RunFrame(engine.HeadlessFrameStep());
        window.Render(engine.GetWorld());
        window.Present();
        glFinish();
    };
    for (int i = 0; i < 60; ++i) frame();  // shaders built, the board settled
    // PLUGLINE_BENCH_PASSES=1 also prints where the frame goes, stage by stage (each stage waits for
    // the GL, so the rate itself comes out lower).
    const bool passes = std::getenv("PLUGLINE_BENCH_PASSES") != nullptr;
    if (passes) engine::frontend::PassTimes::Enable(true);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    for (int i = 0; i < frames; ++i) frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // CPU of every thread (the software rasteriser's included) per frame: on a busy machine a steadier
    // measure of the work than the rate.
    std::printf("fps %.2f\ncpu_ms_per_frame %.3f\nsize %dx%d\n", frames / seconds,
                (ProcessCpuMs() - cpuStart) / frames, window.Width(), window.Height());
    if (passes) {
        for (const auto& stage : engine::frontend::PassTimes::Stages())
            std::printf("pass %s wall_ms %.2f cpu_ms %.2f\n", stage.name.c_str(), stage.wallMs / frames,
                        stage.cpuMs / frames);
        engine::frontend::PassTimes::Enable(false);
    }
    return 0;
}

// CPU per frame with every body woken each frame, after the boards have settled (600 frames, or
// PLUGLINE_BENCH_SETTLE). Besides the cost it prints how well the joints hold: `stretch` is the median
// over frames of the largest ratio of a joint's body-to-body distance to the one it had when measuring
// began (`worst_stretch` the largest of any frame, `mean_stretch` the mean of |ratio - 1| over joints
// and frames), `jitter` the mean speed (m/s) of the bodies that should be at rest (nothing is dragged).
// With a short settle the boards are still falling into place, and both figures measure that instead.
int Physics(int stage, int frames) {
    engine::Engine engine(Options());
    StartAtStage(engine, stage, 0);
    engine::World& world = engine.GetWorld();
    auto& physics = world.EnsureSystem<engine::PhysicsWorld>();
    ApplyPhysicsEnvironment(world);
    const char* settle = std::getenv("PLUGLINE_BENCH_SETTLE");
    for (int i = 0, n = settle ? std::atoi(settle) : 600; i < n; ++i)
        engine.RunFrame(engine.HeadlessFrameStep());
    struct Link {
        engine::RigidBody* a;
        engine::RigidBody* b;
        float rest;
    };
    std::vector<Link> links;
    for (engine::ChainJoint* joint : world.FindAll<engine::ChainJoint>()) {
        engine::RigidBody* a = joint->GetGameObject().GetComponent<engine::RigidBody>();
        if (!a || !joint->connectedBody || !joint->IsActiveAndEnabled()) continue;
        const float rest = glm::distance(a->Position(), joint->connectedBody->Position());
        if (rest > 1e-4f) links.push_back({a, joint->connectedBody.Get(), rest});
    }
    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(frames));
    std::vector<double> stretches;  // each frame's largest
    double speed = 0.0, meanStretch = 0.0;
    long speeds = 0;
    for (int i = 0; i < frames; ++i) {
        for (engine::RigidBody* body : world.FindAll<engine::RigidBody>()) body->WakeUp();
        const double before = ThreadCpuMs();
        engine.RunFrame(engine.HeadlessFrameStep());
        costs.push_back(ThreadCpuMs() - before);
        double stretch = 1.0;
        for (const Link& l : links) {
            const double ratio = glm::distance(l.a->Position(), l.b->Position()) / l.rest;
            stretch = std::max(stretch, ratio);
            meanStretch += std::abs(ratio - 1.0);
        }
        stretches.push_back(stretch);
        for (engine::RigidBody* body : world.FindAll<engine::RigidBody>()) {
            if (body->isKinematic || !body->IsActiveAndEnabled()) continue;
            speed += glm::length(body->Velocity());
            ++speeds;
        }
    }
    std::sort(costs.begin(), costs.end());
    std::sort(stretches.begin(), stretches.end());
    const auto stats = physics.GetStats();
    std::printf(
        "frame_ms %.4f\nworst_ms %.4f\nbodies %d\njoints %d\nstretch %.4f\nworst_stretch %.4f\nmean_stretch "
        "%.5f\njitter %.5f\n",
        costs[costs.size() / 2], costs.back(), stats.bodies, stats.joints, stretches[stretches.size() / 2],
        stretches.back(),
        links.empty() ? 0.0 : meanStretch / static_cast<double>(links.size() * stretches.size()),
        speeds ? speed / static_cast<double>(speeds) : 0.0);
    return 0;
}

// Thread CPU of the World's physics systems in each fixed step: one timer system is put in just before
// the physics world and one just after it.
class PhysicsTimer {
public:
    explicit PhysicsTimer(engine::World& world) : _world(world) {
        auto& physics = world.EnsureSystem<engine::PhysicsWorld>();
        world.RemoveSystem(&physics);
        world.AddSystem(&_before);
        world.AddSystem(&physics);
        world.AddSystem(&_after);
        _after.owner = this;
        _before.owner = this;
        _before.start = true;
    }
    ~PhysicsTimer() {
        _world.RemoveSystem(&_before);
        _world.RemoveSystem(&_after);
    }
    // The physics CPU since the last call.
    double TakeFrameMs() {
        const double ms = _frameMs;
        _frameMs = 0.0;
        return ms;
    }

private:
    struct Mark final : engine::System {
        PhysicsTimer* owner = nullptr;
        bool start = false;
        void OnPhysicsStep(float) override {
            if (start)
                owner->_started = ThreadCpuMs();
            else
                owner->_frameMs += ThreadCpuMs() - owner->_started;
        }
    };
    engine::World& _world;
    Mark _before, _after;
    double _started = 0.0, _frameMs = 0.0;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

struct Gap {
    const engine::Transform* a;
    const engine::Transform* b;
    float rest;
};

std::vector<Gap> CableGaps(engine::World& world) {
    std::vector<Gap> gaps;
    for (game::CableView* cable : world.FindAll<game::CableView>()) {
        if (!cable->IsActiveAndEnabled()) continue;
        const auto& chain = cable->GetCableJointsTransforms();
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const float rest = glm::distance(chain[i - 1]->Position(), chain[i]->Position());
            if (rest > 1e-4f) gaps.push_back({chain[i - 1], chain[i], rest});
        }
    }
    return gaps;
}

float WorstGap(const std::vector<Gap>& gaps) {
    float worst = 1.0f;
    for (const Gap& g : gaps)
        worst = std::max(worst, glm::distance(g.a->Position(), g.b->Position()) / g.rest);
    return worst;
}

// A player's fastest play: every plug of the board in turn is picked up, dragged to the four corners
// of the board (a new corner every 40 frames, faster than the plug can follow) and let go. The cables'
// gaps are measured against the ones they had at rest before the first drag; `worst_stretch` also
// sees a plug the game puts back after an overstretch (the gap to its neighbour jumps for a frame),
// so the median and mean say more about how the chain holds.
int Drag(int stage, int frames) {
    engine::Engine engine(Options());
    engine::World& world = engine.GetWorld();
    ApplyPhysicsEnvironment(world);
    StartAtStage(engine, stage, 180, true);
    PhysicsTimer timer(world);
    std::vector<game::CableTipView*> plugs;
    for (game::CableTipView* plug : world.FindAll<game::CableTipView>())
        if (plug->IsActiveAndEnabled()) plugs.push_back(plug);
    if (plugs.empty()) {
        std::fprintf(stderr, "no plugs on stage %d\n", stage);
        return 1;
    }
    const std::vector<Gap> gaps = CableGaps(world);
    std::vector<game::CableView*> cables = world.FindAll<game::CableView>();
    std::vector<double> costs, physicsCosts, stretches;
    int overstretches = 0;
    std::vector<bool> was(cables.size(), false);
    constexpr int kLeg = 40;
    for (int i = 0; i < frames; ++i) {
        const int leg = i / kLeg;
        game::CableTipView* plug = plugs[static_cast<std::size_t>(leg / 5) % plugs.size()];
        if (i % kLeg == 0) {
            if (leg % 5 == 0) plug->EnableMovement();
            if (leg % 5 == 4) {
                plug->DisableMovement();
            } else {
                const game::SegmentView* board =
                    plug->GetGameObject().GetComponentInParent<game::SegmentView>(true);
                const game::BoardBounds bounds =
                    board ? game::BoardBounds::Of(board->GetGameObject()) : game::BoardBounds{};
                const int corner = leg % 5;
                const engine::Vec3 target(corner == 0 || corner == 3 ? bounds.minX : bounds.maxX,
                                          bounds.floorTop + 0.2f, corner < 2 ? bounds.minZ : bounds.maxZ);
                plug->SetMovePoint(target, engine::Vec3(0, 1, 0));
            }
        }
        const double before = ThreadCpuMs();
        engine.RunFrame(engine.HeadlessFrameStep());
        costs.push_back(ThreadCpuMs() - before);
        physicsCosts.push_back(timer.TakeFrameMs());
        stretches.push_back(WorstGap(gaps));
        for (std::size_t c = 0; c < cables.size(); ++c) {
            const bool now = cables[c]->IsOverstretching();
            if (now && !was[c]) ++overstretches;
            was[c] = now;
        }
    }
    const auto stats = world.EnsureSystem<engine::PhysicsWorld>().GetStats();
    double meanStretch = 0.0;
    for (double s : stretches) meanStretch += s;
    std::printf(
        "frame_ms %.4f\nworst_ms %.4f\nphysics_ms %.4f\nphysics_p99_ms %.4f\nphysics_worst_ms %.4f\n"
        "bodies %d\njoints %d\nplugs %zu\nstretch %.4f\nworst_stretch %.4f\nmean_stretch %.4f\n"
        "overstretches %d\n",
        Percentile(costs, 0.5), Percentile(costs, 1.0), Percentile(physicsCosts, 0.5),
        Percentile(physicsCosts, 0.99), Percentile(physicsCosts, 1.0), stats.bodies, stats.joints,
        plugs.size(), Percentile(stretches, 0.5), Percentile(stretches, 1.0),
        meanStretch / static_cast<double>(frames), overstretches);
    return 0;
}

// The frames right after a stage starts in play: the board's bodies and joints come into the
// simulation and settle. The physics step's CPU per frame (median, worst) and the frame it peaks in.
int Spawn(int stage, int frames) {
    engine::Engine engine(Options());
    engine.Settings().SetInt("Stage", stage);
    engine.LoadSceneNow(engine.Content().StartScene());
    for (int i = 0; i < 3; ++i) engine.RunFrame(engine.HeadlessFrameStep());
    engine::World& world = engine.GetWorld();
    ApplyPhysicsEnvironment(world);
    PhysicsTimer timer(world);
    timer.TakeFrameMs();
    game::StartGameButton::RequestGameStart.Raise();
    std::vector<double> costs, physicsCosts;
    int peakFrame = 0;
    for (int i = 0; i < frames; ++i) {
        const double before = ThreadCpuMs();
        engine.RunFrame(engine.HeadlessFrameStep());
        costs.push_back(ThreadCpuMs() - before);
        physicsCosts.push_back(timer.TakeFrameMs());
        if (physicsCosts.back() > physicsCosts[static_cast<std::size_t>(peakFrame)]) peakFrame = i;
    }
    std::printf("physics_ms %.4f\nphysics_worst_ms %.4f\nphysics_worst_frame %d\nframe_worst_ms %.4f\n",
                Percentile(physicsCosts, 0.5), Percentile(physicsCosts, 1.0), peakFrame,
                Percentile(costs, 1.0));
    return 0;
}

// One line per body ("body kinematic mass drag angularDrag useGravity px py pz qx qy qz qw"), then its
// colliders ("sphere r cx cy cz", "box sx sy sz cx cy cz", "capsule r h axis cx cy cz", in the body's
// space, scale applied), then one line per joint ("fixed A B" or "chain A B ax ay az wx wy wz swing
// twist", A and B body numbers, B -1 for the world, w the anchor in world space).
int DumpPhysics(int stage, const char* file) {
    engine::Engine engine(Options());
    StartAtStage(engine, stage, 120);
    engine::World& world = engine.GetWorld();
    std::ofstream out(file);
    std::vector<engine::RigidBody*> bodies;
    for (engine::RigidBody* body : world.FindAll<engine::RigidBody>())
        if (body->IsActiveAndEnabled()) bodies.push_back(body);
    auto index = [&](const engine::RigidBody* body) -> int {
        auto it = std::find(bodies.begin(), bodies.end(), body);
        return it == bodies.end() ? -1 : static_cast<int>(it - bodies.begin());
    };
    // The settings the game steps with (PLUGLINE_BENCH_SUBSTEPS and _ITERATIONS too), so the floor
    // steps the same way whatever they are.
    ApplyPhysicsEnvironment(world);
    const auto& physics = world.EnsureSystem<engine::PhysicsWorld>();
    out << "substeps " << physics.Substeps() << "\niterations " << physics.SolverIterations() << '\n';
    for (engine::RigidBody* body : bodies) {
        const engine::Transform& t = body->GetTransform();
        const engine::Vec3 p = t.Position();
        const engine::Quat q = t.Rotation();
        out << "body " << body->isKinematic << ' ' << body->mass << ' ' << body->drag << ' '
            << body->angularDrag << ' ' << body->useGravity << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' '
            << q.x << ' ' << q.y << ' ' << q.z << ' ' << q.w << '\n';
        for (engine::Collider* c : body->GetGameObject().GetComponentsInChildren<engine::Collider>()) {
            if (!c->IsActiveAndEnabled() || c->isTrigger || c->AttachedRigidBody() != body) continue;
            const engine::Vec3 s = c->GetTransform().LossyScale();
            const engine::Vec3 centre = t.InverseTransformPoint(c->GetTransform().TransformPoint(c->center));
            const auto d = c->Describe();
            const float k = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            if (d.kind == engine::physics_detail::ShapeKind::Sphere)
                out << "sphere " << d.size.x * k;
            else if (d.kind == engine::physics_detail::ShapeKind::Box)
                out << "box " << d.size.x * s.x << ' ' << d.size.y * s.y << ' ' << d.size.z * s.z;
            else
                out << "capsule " << d.size.x * k << ' ' << d.size.y * k << ' ' << d.axis;
            out << ' ' << centre.x << ' ' << centre.y << ' ' << centre.z << '\n';
        }
    }
    for (engine::Joint* joint : world.FindAll<engine::Joint>()) {
        if (!joint->IsActiveAndEnabled() || !joint->Exists()) continue;
        const int a = index(joint->GetGameObject().GetComponent<engine::RigidBody>());
        if (a < 0) continue;
        const int b = index(joint->connectedBody.Get());
        if (auto* chain = dynamic_cast<engine::ChainJoint*>(joint)) {
            const engine::Vec3 w = joint->GetTransform().TransformPoint(chain->anchor);
            out << "chain " << a << ' ' << b << ' ' << chain->axis.x << ' ' << chain->axis.y << ' '
                << chain->axis.z << ' ' << w.x << ' ' << w.y << ' ' << w.z << ' ' << chain->swingLimit << ' '
                << chain->twistLimit << '\n';
        } else {
            out << "fixed " << a << ' ' << b << '\n';
        }
    }
    return out ? 0 : 1;
}

int Count() {
    engine::Engine engine(Options());
    for (int stage = 0; stage < 20; ++stage) {
        StartAtStage(engine, stage, 5);
        const auto stats = engine.GetWorld().EnsureSystem<engine::PhysicsWorld>().GetStats();
        std::printf("stage %d bodies %d joints %d\n", stage, stats.bodies, stats.joints);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    ApplyRenderEnvironment();
    auto arg = [&](int i) { return i < argc ? argv[i] : ""; };
    const std::string mode = arg(1);
    if (mode == "--fps" && argc == 4) return Fps(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "--physics" && argc == 4) return Physics(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "--drag" && argc == 4) return Drag(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "--spawn" && argc == 4) return Spawn(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "--dump-physics" && argc == 4) return DumpPhysics(std::atoi(argv[2]), argv[3]);
    if (mode == "--shot" && argc == 5) return Shot(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    if (mode == "--count") return Count();
    std::fprintf(
        stderr,
        "usage: bench_game_measure --fps STAGE FRAMES | --physics STAGE FRAMES | --drag STAGE FRAMES | "
        "--spawn STAGE FRAMES | --dump-physics STAGE FILE | --shot STAGE FRAMES FILE | --count\n");
    return 2;
}
