// The window front end under software GL, side by side in one run:
//   FirstBoardFrame   frames per second of a first-board-like scene at 540×960: floor gradient, six
//                     power boxes and sockets, three 24-bone cables that move every frame (so their
//                     tubes are rebuilt), two neon connection cables, a lit five-part neon sign,
//                     point lights, sparks, bloom and a few interface labels.
//                     Measured with bloom and without, to show what the glow costs.
//   GameMainScene     the same measure for the game's own start scenes as the content stands.
//   ColdStart         process start to the first interactive frame of the game (content loaded, the
//                     start scene and the scene it loads running, the frame on screen), against a
//                     bare SDL2 + GL window that only clears; the ratio is the figure.
//   ResidentMemory    resident set size of the game after 600 windowed frames.
// Run under a display (xvfb-run -a) for the numbers the issue asks for. `--shot FILE` writes the
// first-board scene as a PNG instead.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/container/Container.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/frontend/GameWindow.h"
#include "engine/frontend/gl/SceneRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Vec3;

// Makes a new material on each call, so the floats, vectors and texture scale that Build sets on
// one object do not reach another object with the same shader. The shader name doubles as the
// material's name.
std::shared_ptr<engine::Material> Mat(const std::string& shader, const Color& color) {
    auto m = std::make_shared<engine::Material>(shader);
    m->SetName(shader);
    m->SetMainColor(color);
    return m;
}

// A board like the first one a player sees, built in code so the measure does not wait for content.
class FirstBoard {
public:
    // The board installs its own content database and settings as the current ones before the
    // world exists, so that whatever Build creates already finds them.
    FirstBoard() : _content("/nonexistent-content"), _settings(":memory:") {
        engine::ContentDatabase::SetCurrent(&_content);
        engine::StoredSettings::SetCurrent(&_settings);
        _world = std::make_unique<engine::World>();
        _world->SetContainer(&_container);
        Build();
    }
    // Takes down in the reverse order: the world goes first, while the container, settings and
    // content it was built with are still alive. The current pointers are then set to null, not to
    // what they held before, so they never point at dead members, but a second owner of these
    // globals must not overlap with a board.
    ~FirstBoard() {
        _world->Clear();
        _world.reset();
        engine::StoredSettings::SetCurrent(nullptr);
        engine::ContentDatabase::SetCurrent(nullptr);
    }
    engine::World& World() { return *_world; }

    // Sways the cables as the physics would, then runs the frame.
    void Step(float dt) {
        _time += dt;
        for (std::size_t c = 0; c < _cables.size(); ++c) {
            auto& bones = _cables[c]->bones;
            // The first and last bone stay put, so a 24-bone cable moves bones 1 to 22 and its
            // ends remain at the sockets. Writing i + 1 < size() rather than i < size() - 1 keeps
            // the unsigned arithmetic right for an empty list.
            for (std::size_t i = 1; i + 1 < bones.size(); ++i) {
                Vec3 p = bones[i]->LocalPosition();
                // The height is computed from the rest pose, not from the last frame, so it cannot
                // drift and stays within 0.05 of rest. At time 0, bone 1 of cable 0 is raised by
                // 0.05 * sin(0.4), about 0.019. World-space rest heights can serve as local ones
                // because Tube puts the cable's root at the origin.
                p.y = _rest[c][i].y +
                      0.05f * std::sin(_time * 3.0f + static_cast<float>(i) * 0.4f + static_cast<float>(c));
                bones[i]->SetLocalPosition(p);
            }
        }
        // The bones move before the world's frame runs, so the frame works with the new pose.
        _world->Frame(dt);
    }

private:
    engine::GameObject* Object(const std::string& name, const Vec3& at) {
        engine::GameObject* go = _world->CreateObject(name);
        go->GetTransform().SetPosition(at);
        return go;
    }
    void Mesh(const std::string& name, engine::MeshShape shape, const Vec3& at, const Vec3& size,
              std::shared_ptr<engine::Material> m, float roundness = 0.1f) {
        auto* r = Object(name, at)->AddComponent<engine::MeshRenderer>();
        r->shape = shape;
        r->size = size;
        r->roundness = roundness;
        r->SetSharedMaterial(std::move(m));
    }
    // Makes one joint object per point, in point order, all children of a root at the origin. The
    // world owns the objects; the returned pointer and the bone pointers are good only until the
    // world is cleared.
    engine::TubeRenderer* Tube(const std::string& name, const std::vector<Vec3>& points, float radius,
                               std::shared_ptr<engine::Material> m) {
        engine::GameObject* root = Object(name, Vec3(0.0f));
        std::vector<engine::Transform*> bones;
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::GameObject* b = _world->CreateObject("Joint" + std::to_string(i), &root->GetTransform());
            b->GetTransform().SetPosition(points[i]);
            bones.push_back(&b->GetTransform());
        }
        auto* tube = root->AddComponent<engine::TubeRenderer>();
        tube->bones = bones;
        tube->radius = radius;
        tube->SetSharedMaterial(std::move(m));
        return tube;
    }
    void Build() {
        engine::GameObject* cam = Object("Main Camera", {0.0f, 7.5f, -4.5f});
        cam->GetTransform().SetEulerAngles({58.0f, 0.0f, 0.0f});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 55.0f;
        camera->backgroundColor = {0.06f, 0.06f, 0.1f, 1};
        Object("Sun", Vec3(0.0f))->AddComponent<engine::Light>()->lightType = engine::LightType::Directional;

        auto floor = Mat("FloorGradient", {0.22f, 0.24f, 0.36f, 1});
        floor->SetVector("_Start", {0, 0, -4, 0});
        floor->SetVector("_End", {0, 0, 6, 0});
        Mesh("Stage Floor", engine::MeshShape::Plane, {0, 0, 0}, {7, 1, 12}, floor);
        const Color palette[3] = {{0.95f, 0.2f, 0.15f, 1}, {0.15f, 0.45f, 1.0f, 1}, {1.0f, 0.85f, 0.1f, 1}};
        for (int i = 0; i < 3; ++i) {
            // The three columns stand at x = -2, 0 and 2.
            const float x = -2.0f + 2.0f * static_cast<float>(i);
            auto source = Mat("PowerBox", palette[i]);
            source->SetFloat("_BaseGlow", 0.5f);
            Mesh("Source" + std::to_string(i), engine::MeshShape::RoundedBox, {x, 0.35f, -2.2f},
                 {0.9f, 0.7f, 0.9f}, source);
            auto target = Mat("PowerBox", palette[(i + 1) % 3]);
            target->SetVector("_Pos", {x, 0.7f, 2.2f, 0});
            target->SetFloat("_Animate", 1);
            Mesh("Target" + std::to_string(i), engine::MeshShape::RoundedBox, {x, 0.35f, 2.2f},
                 {0.9f, 0.7f, 0.9f}, target);
            Mesh("SocketA" + std::to_string(i), engine::MeshShape::Cylinder, {x, 0.75f, -1.6f},
                 {0.3f, 0.15f, 0.3f}, Mat("Standard", {0.3f, 0.3f, 0.32f, 1}));
            Mesh("SocketB" + std::to_string(i), engine::MeshShape::Cylinder, {x, 0.75f, 1.6f},
                 {0.3f, 0.15f, 0.3f}, Mat("Standard", {0.3f, 0.3f, 0.32f, 1}));
            std::vector<Vec3> points;
            // Each cable ends one column further on, and the last wraps round: cable 0 runs from
            // -2 to 0, cable 1 from 0 to 2, and cable 2 from 2 back to -2, crossing over the other
            // two.
            const float toX = -2.0f + 2.0f * static_cast<float>((i + 1) % 3);
            for (int k = 0; k < 24; ++k) {
                // Dividing by 23 rather than 24 makes the last bone land exactly on t = 1. Along
                // the way z goes from -1.6 to 1.6, and the height rises from 0.15 at the ends to
                // about 0.45 in the middle.
                const float t = static_cast<float>(k) / 23.0f;
                points.push_back(
                    {x + (toX - x) * t, 0.15f + 0.6f * std::sin(t * 3.14159f) * 0.5f, -1.6f + 3.2f * t});
            }
            auto cable = Mat("Cable", palette[i]);
            cable->SetTextureScale("_MainTex", {6, 1});
            // Step reads _cables and _rest by the same index, so the two must be filled together.
            // The neon tubes below are not added to either, which is why they are never swayed.
            _cables.push_back(Tube("Cable" + std::to_string(i), points, 0.07f, cable));
            _rest.push_back(points);
            // The plug sits on the last bone, which Step leaves still, so it needs no update of
            // its own.
            Mesh("Plug" + std::to_string(i), engine::MeshShape::Capsule, points.back(), {0.18f, 0.4f, 0.18f},
                 Mat("PowerBox", palette[i]));
            auto* light = Object("Glow" + std::to_string(i), {x, 1.2f, 2.2f})->AddComponent<engine::Light>();
            light->color = palette[(i + 1) % 3];
            light->range = 3.0f;
        }
        // The two cables mirror each other: they start at x = -1 and x = 1, pass x = -0.5 and x =
        // 0.5, and meet at (0, 0.5, 5.5).
        for (int i = 0; i < 2; ++i) {
            auto neonCable = Mat("NeonCable", palette[i]);
            neonCable->SetVector("_PointPosition", {-1.0f + 2.0f * static_cast<float>(i), 0.2f, 3.2f, 0});
            neonCable->SetFloat("_Distance", 2.5f);
            Tube("NeonCable" + std::to_string(i),
                 {{-1.0f + 2.0f * static_cast<float>(i), 0.1f, 3.2f},
                  {-0.5f + static_cast<float>(i), 0.1f, 4.5f},
                  {0.0f, 0.5f, 5.5f}},
                 0.05f, neonCable);
        }
        // A five-part sign standing behind the board.
        for (int part = 0; part < 5; ++part) {
            std::vector<Vec3> stroke;
            for (int k = 0; k < 16; ++k) {
                // Over 16 points the angle covers the full turn, so the first and last points
                // coincide and the stroke closes into an ellipse 0.8 wide and 1.0 high. The
                // centres are 1.2 apart, from -2.4 to 2.4, which leaves 0.4 between neighbouring
                // strokes.
                const float a = static_cast<float>(k) / 15.0f * 6.2831853f;
                stroke.push_back({-2.4f + 1.2f * static_cast<float>(part) + 0.4f * std::cos(a),
                                  1.6f + 0.5f * std::sin(a), 5.6f});
            }
            auto neon = Mat("NeonFlat", palette[part % 3]);
            neon->SetFloat("_OverallPower", 1);
            Tube("Neon" + std::to_string(part), stroke, 0.05f, neon);
        }
        auto* sign = Object("SignLight", {0, 2.0f, 5.0f})->AddComponent<engine::Light>();
        sign->color = {1.0f, 0.4f, 0.8f, 1};
        sign->intensity = 1.5f;
        sign->range = 5.0f;
        auto* sparks = Object("Sparks", {0.0f, 0.8f, 0.0f})->AddComponent<engine::ParticleSystem>();
        sparks->main.loop = true;
        sparks->main.startColor = {0.4f, 0.8f, 1.0f, 1};
        sparks->emission.rateOverTime = 60.0f;
        sparks->Play();

        engine::GameObject* canvas = _world->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Gives every interface element the same pivot and offset, with both anchors on one point,
        // so that elements differ only in anchor and size.
        auto rect = [&](const char* name, engine::Vec2 anchor, engine::Vec2 size) {
            engine::GameObject* go = _world->CreateObject(name, &canvas->GetTransform());
            auto* r = go->AddComponent<engine::RectTransform>();
            r->anchorMin = r->anchorMax = anchor;
            r->pivot = {0.5f, 1.0f};
            r->anchoredPosition = {0, -40};
            r->sizeDelta = size;
            return go;
        };
        auto* bar = rect("Progress", {0.5f, 1.0f}, {600, 30})->AddComponent<engine::Image>();
        bar->color = {0.3f, 0.9f, 0.4f, 1};
        auto* title = rect("Level", {0.5f, 0.93f}, {800, 120})->AddComponent<engine::Label>();
        title->text = "关卡 1";
        title->fontSize = 80;
        auto* hint = rect("Hint", {0.5f, 0.15f}, {900, 120})->AddComponent<engine::Label>();
        hint->text = "Drag the plug into the socket";
        hint->fontSize = 44;
    }

    engine::ContentDatabase _content;
    engine::StoredSettings _settings;
    engine::Container _container;
    std::unique_ptr<engine::World> _world;
    // Not owned: the components belong to _world. _rest[c][i] is the starting position of bone i
    // of _cables[c].
    std::vector<engine::TubeRenderer*> _cables;
    std::vector<std::vector<Vec3>> _rest;
    float _time = 0.0f;
};

// One window is shared by the in-process benchmarks and the screenshot, opened on first use and
// kept until the process ends. A failed attempt is remembered too: later calls return null without
// trying again or repeating the message, so callers must check the result.
engine::frontend::GameWindow* BenchWindow() {
    static std::unique_ptr<engine::frontend::GameWindow> window;
    static bool tried = false;
    if (!tried) {
        tried = true;
        engine::frontend::FrontendOptions options;
        options.audio = false;
        auto w = std::make_unique<engine::frontend::GameWindow>();
        std::string error;
        if (w->Open(options, error))
            window = std::move(w);
        else
            std::fprintf(stderr, "no window: %s\n", error.c_str());
    }
    return window.get();
}

// One frame as the game loop runs it: simulate, draw, present, and wait for the GPU to finish.
void DrawFrame(engine::frontend::GameWindow& window, engine::World& world) {
    window.Render(world);
    // Blocks until the GL has finished the drawing, so its cost falls in the frame that caused it
    // and does not spill into the next iteration. The simulation step is the caller's job and
    // comes before this call.
    glFinish();
    window.Present();
}

void FirstBoardFrame(benchmark::State& state) {
    engine::frontend::GameWindow* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no window can be opened");
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    // The render settings are shared by the whole process, so the value set here would carry over
    // into later benchmarks; it is turned back on at the end.
    engine::RenderSettings::Current().bloom = state.range(0) != 0;
    FirstBoard board;
    // Ten frames run outside the timed loop, so that first-use work does not count towards the
    // rate. The comma keeps the step and the draw in one loop body.
    for (int i = 0; i < 10; ++i) board.Step(1.0f / 60.0f), DrawFrame(*window, board.World());
    for (auto _ : state) {
        // The step is a fixed 1/60 s however long the frame really took, so the same motion is
        // simulated on a slow machine as on a fast one.
        board.Step(1.0f / 60.0f);
        DrawFrame(*window, board.World());
    }
    // These figures describe the last frame drawn, not a sum or mean over the run.
    const auto& stats = window->Scene().LastStats();
    // kIsRate divides the count by the elapsed time, which is wall time because of UseRealTime:
    // 180 iterations in 3 s give 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = stats.drawCalls;
    state.counters["tubes_rebuilt"] = stats.tubesRebuilt;
    state.counters["width"] = window->Width();
    state.counters["height"] = window->Height();
    state.SetLabel(state.range(0) ? "bloom" : "no bloom");
    engine::RenderSettings::Current().bloom = true;
    engine::Log::SetConsoleEnabled(true);
}

void GameMainScene(benchmark::State& state) {
    engine::frontend::GameWindow* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no window can be opened");
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    engine::EngineOptions options;
    options.inMemorySettings = true;
    engine::Engine engine(options);
    engine.LoadSceneNow(engine.Content().StartScene());
    // Warm-up outside the timing, which also gives the start scene 30 frames to hand over to the
    // scene it loads. The label is read after the run, so it names the scene that was active at
    // the end.
    for (int i = 0; i < 30; ++i)
        engine.RunFrame(engine.HeadlessFrameStep()), DrawFrame(*window, engine.GetWorld());
    for (auto _ : state) {
        engine.RunFrame(engine.HeadlessFrameStep());
        DrawFrame(*window, engine.GetWorld());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = window->Scene().LastStats().drawCalls;
    state.SetLabel("scene " + engine.ActiveScene());
    engine::Log::SetConsoleEnabled(true);
}

// --- Child processes: each measure starts from a fresh process, as a player's launch does. ---

std::string SelfPath() {
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    // readlink does not terminate the string, so the length comes from its return value. On
    // failure the result is empty.
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// Finds the line that begins with "VmRSS:" and parses what follows; stol skips the blanks and
// stops at the unit, so "VmRSS:  204800 kB" gives 204800. Returns -1 when there is no such line.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

int ChildEmptyWindow() {
    SDL_Init(SDL_INIT_VIDEO);
    // The context attributes must be set before the window is created, since SDL uses them when it
    // picks the window's pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) return 1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    SDL_GL_SwapWindow(w);
    // RunChild takes its time when this line arrives, so it is printed before the teardown. The
    // flush is needed because stdout to a pipe is buffered, and the line would otherwise wait
    // until exit.
    std::printf("ready\n");
    std::fflush(stdout);
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// The game as `plugline` starts it; "ready" after the first frame in which the start scene has handed
// over to the scene it loads (or 10 frames), drawn and on screen. With `frames` > 0 it goes on for that
// many frames and reports its resident memory.
int ChildGame(int frames) {
    engine::Log::SetConsoleEnabled(false);
    engine::EngineOptions options;
    options.inMemorySettings = true;
    // The engine comes first because the window takes its content root from it; being declared
    // later, the window is also destroyed first.
    engine::Engine engine(options);
    engine::frontend::GameWindow window;
    engine::frontend::FrontendOptions frontend;
    frontend.contentRoot = engine.Content().Root();
    std::string error;
    if (!window.Open(frontend, error)) return 1;
    engine.LoadSceneNow(engine.Content().StartScene());
    const std::string start = engine.ActiveScene();
    for (int i = 0; i < 10; ++i) {
        window.PumpEvents(engine.GetWorld());
        engine.RunFrame(engine.HeadlessFrameStep());
        DrawFrame(window, engine.GetWorld());
        // Checked after the draw, so the frame that brought the change of scene is already
        // presented when "ready" goes out.
        if (engine.ActiveScene() != start) break;
    }
    std::printf("ready %s\n", engine.ActiveScene().c_str());
    std::fflush(stdout);
    if (frames > 0) {
        // These frames come on top of the 1 to 10 frames already drawn above.
        for (int i = 0; i < frames; ++i) {
            window.PumpEvents(engine.GetWorld());
            engine.RunFrame(engine.HeadlessFrameStep());
            DrawFrame(window, engine.GetWorld());
        }
        std::printf("rss %ld\n", ResidentKiB());
        std::fflush(stdout);
    }
    return 0;
}

// A value of -1 means the child never reported that figure. Only the "game600" child prints an rss
// line, so rssKiB stays at -1 for the other modes.
struct ChildResult {
    double readyMs = -1;
    long rssKiB = -1;
};

ChildResult RunChild(const std::string& mode) {
    ChildResult result;
    const std::string command = "'" + SelfPath() + "' --child=" + mode + " 2>/dev/null";
    // The clock starts before popen, so the figure includes starting the shell and loading the
    // program. Both kinds of child carry that same cost.
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char line[256];
    while (std::fgets(line, sizeof(line), pipe)) {
        // The prefix matches both the bare "ready" of the empty window and the game's "ready" with
        // a scene name. Only the first one is timed.
        if (std::strncmp(line, "ready", 5) == 0 && result.readyMs < 0)
            result.readyMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (std::strncmp(line, "rss ", 4) == 0) result.rssKiB = std::atol(line + 4);
    }
    // Waits for the child to exit, so two children never run side by side and disturb each other's
    // timing. The exit status is not used; a failed child shows up as a missing line.
    pclose(pipe);
    return result;
}

void ColdStart(benchmark::State& state) {
    double game = 0, empty = 0;
    int runs = 0;
    for (auto _ : state) {
        // The two children run one after the other in each iteration, the empty window first, so a
        // slow spell on the machine tends to affect both sums.
        const ChildResult e = RunChild("empty"), g = RunChild("game");
        if (e.readyMs < 0 || g.readyMs < 0) {
            state.SkipWithError("a child could not open its window");
            return;
        }
        empty += e.readyMs;
        game += g.readyMs;
        ++runs;
    }
    state.counters["game_ms"] = game / runs;
    state.counters["empty_window_ms"] = empty / runs;
    // The run count cancels out, so this is also the ratio of the two means: sums of 2000 ms and
    // 500 ms give 4.
    state.counters["ratio"] = game / empty;
}

void ResidentMemory(benchmark::State& state) {
    long rss = -1;
    for (auto _ : state) {
        rss = RunChild("game600").rssKiB;
        if (rss < 0) {
            state.SkipWithError("the game child did not report");
            return;
        }
    }
    state.counters["rss_MiB_after_600_frames"] = static_cast<double>(rss) / 1024.0;
}

BENCHMARK(FirstBoardFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(GameMainScene)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// Wall time matters here, because the work happens in child processes and this process's own CPU
// time would miss it. The iteration count is fixed, as each iteration launches whole programs.
BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int WriteShot(const char* file) {
    engine::frontend::GameWindow* window = BenchWindow();
    if (!window) return 1;
    FirstBoard board;
    // Only simulates, for a third of a second, so that the cables have swayed and the sparks have
    // had time to appear; a single frame is then rendered and saved.
    for (int i = 0; i < 20; ++i) board.Step(1.0f / 60.0f);
    window->Render(board.World());
    std::string error;
    if (!window->SaveScreenshot(file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // The child modes are handled before the benchmark library starts, so a child goes
        // straight to its own work. The names must match the strings given to RunChild.
        if (std::strcmp(argv[i], "--child=empty") == 0) return ChildEmptyWindow();
        if (std::strcmp(argv[i], "--child=game") == 0) return ChildGame(0);
        if (std::strcmp(argv[i], "--child=game600") == 0) return ChildGame(600);
        // Without a file name after it, the option is passed over and the benchmarks run as usual.
        if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) return WriteShot(argv[i + 1]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
