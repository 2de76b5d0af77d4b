/*
 * Builds a small playable game in a temporary folder, runs the engine on it and plays it through a
 * scripted pointer. The constructor writes the JSON, puts the bridge and the crash reporter in
 * place and creates the engine; Start then loads the scene and makes the pointer, so lookups, taps
 * and key presses have to come after it. Accessors find objects by the paths MainScene gives them
 * and throw when something is not there. Tap and KeyTap queue input and then run frames until it
 * has been played.
 */
#include "tests/levels/LevelGame.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/core/Window.h"
#include "game/levels/CameraController.h"
#include "game/levels/SegmentView.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"

namespace levels_test {

namespace fs = std::filesystem;

// Undoes what Solve does. The reset is counted before the connector is looked up, so it counts
// even on an object that has none.
void UnplugOnReset::ResetObject() {
    ++resets;
    auto* connector = GetGameObject().GetComponent<game::ElectroColorConnector>();
    if (!connector) return;
    // A copy, so that detaching inside the loop cannot disturb the list being walked.
    const std::vector<game::ElectroColorConnector*> linked = connector->GetAttachedConnectors();
    for (game::ElectroColorConnector* other : linked) {
        // Solve attaches the connectors to each other separately, so both ends have to let go;
        // detaching one side alone would leave half a link.
        connector->DetachConnector(other);
        other->DetachConnector(connector);
    }
}

// Runs during static initialisation, before any content is loaded. The string has to match the
// "type" that kPuzzle gives its Target.
static const auto unplugRegistration = engine::RegisterComponent<UnplugOnReset>("UnplugOnReset");

// --- Content folder ---

ContentFolder::ContentFolder() {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for folders within one process: the third folder of process 4242 ends in "-4242-2".
    static std::atomic<int> counter{0};
    _root = fs::temp_directory_path() /
            ("plugline-levels-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by an earlier run may already have this name; its
    // files must not mix with the new content.
    fs::remove_all(_root);
    fs::create_directories(_root);
}

ContentFolder::~ContentFolder() {
    std::error_code error;
    // The overload taking an error code does not throw for file system errors. An exception
    // leaving a destructor would end the whole test run.
    fs::remove_all(_root, error);
}

void ContentFolder::Write(const std::string& relative, const std::string& text) const {
    const fs::path file = _root / relative;
    // Callers pass paths with subfolders, such as "templates/segments/Puzzle.json", and an output
    // stream does not create directories.
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before Write
    // returns. An existing file is replaced.
    std::ofstream(file) << text;
}

// --- The game's content for these tests ---

namespace {

// Assets refer to each other by id: the scene lists ElectroColorInstaller, which names Palette,
// which names the four colours. The boards use the same ids in "output" and "expectedColor".
const char* kPalette = R"({ "assets": [
    { "type": "ElectroColorConfig", "id": "Black" },
    { "type": "ElectroColorConfig", "id": "White" },
    { "type": "ElectroColorConfig", "id": "Red", "particlesColor": [1, 0, 0] },
    { "type": "ElectroColorConfig", "id": "Blue", "particlesColor": [0, 0, 1] },
    { "type": "ElectroColorsConfig", "id": "Palette", "colors": ["Black", "White", "Red", "Blue"] },
    { "type": "ElectroColorInstaller", "id": "ElectroColorInstaller", "config": "Palette" }
] })";

// Five poses with the same set of fields. Position, rotation, clipping and FOV differ from pose to
// pose, so a test can tell from the values which one the camera has taken.
const char* kCamera = R"({ "assets": [
    { "type": "CameraConfig", "id": "Camera", "backgroundColor": "#102030",
      "mainMenuPosition": [0, 8, -14], "mainMenuRotation": [20, 0, 0], "mainMenuMoveSpeed": 4, "mainMenuRotateSpeed": 4,
      "mainMenuClipping": [0.3, 100], "mainMenuClippingChangeSpeed": 4, "mainMenuFOV": 50, "mainMenuFOVChangeSpeed": 4,
      "segmentPosition": [0, 10, -6], "segmentRotation": [55, 0, 0], "segmentMoveSpeed": 6, "segmentRotateSpeed": 6,
      "segmentClipping": [0.5, 60], "segmentClippingChangeSpeed": 6, "segmentFOV": 45, "segmentFOVChangeSpeed": 6,
      "loadingPosition": [0, 30, -14], "loadingRotation": [30, 0, 0], "loadingMoveSpeed": 3, "loadingRotateSpeed": 3,
      "loadingClipping": [1, 200], "loadingClippingChangeSpeed": 3, "loadingFOV": 60, "loadingFOVChangeSpeed": 3,
      "neonPosition": [0, 4, 12], "neonRotation": [10, 180, 0], "neonMoveSpeed": 2, "neonRotateSpeed": 2,
      "neonClipping": [0.3, 80], "neonClippingChangeSpeed": 2, "neonFOV": 40, "neonFOVChangeSpeed": 2,
      "neonSetPosition": [0, 50, 0], "neonSetRotation": [90, 0, 0], "neonSetMoveSpeed": 5, "neonSetRotateSpeed": 5,
      "neonSetClipping": [0.3, 90], "neonSetClippingChangeSpeed": 5, "neonSetFOV": 35, "neonSetFOVChangeSpeed": 5 },
    { "type": "CameraInstaller", "id": "CameraInstaller", "config": "Camera" }
] })";

// A board: a red source and a red target, not linked: solved once something links them.
const char* kPuzzle = R"({ "name": "Puzzle", "components": [ { "type": "SegmentView" } ],
    "children": [
        { "name": "Source", "position": [-2, 0, 0],
          "components": [ { "type": "ElectroColorConnector" }, { "type": "ElectroColorSource", "output": "Red" } ] },
        { "name": "Target", "position": [2, 0, 0],
          "components": [ { "type": "ElectroColorConnector" }, { "type": "ElectroColorTarget", "expectedColor": "Red" },
                          { "type": "UnplugOnReset" } ] },
        { "name": "Frame", "components": [ { "type": "SegmentDebugFrameView" } ] }
    ] })";

// A board whose source and target are wired together for good: solved at its first colour pass.
const char* kSolved = R"({ "name": "Solved", "components": [ { "type": "SegmentView" } ],
    "children": [ { "name": "Wired", "components": [ { "type": "ElectroColorHardConnector" } ],
        "children": [
            { "name": "Source", "components": [ { "type": "ElectroColorConnector" },
                                                { "type": "ElectroColorSource", "output": "Blue" } ] },
            { "name": "Target", "components": [ { "type": "ElectroColorConnector" },
                                                { "type": "ElectroColorTarget", "expectedColor": "Blue" } ] } ] } ] })";

// The prefab that "segmentWallsPrefab" in stages.json points to.
const char* kWalls = R"({ "name": "Walls", "position": [0, 0, 3] })";

// The width and height default to 200 by 100, the size of the buttons built below. Numbers come
// out with six decimals, which JSON accepts.
std::string Rect(float x, float y, float w = 200, float h = 100) {
    return R"({ "type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "] }";
}

// The two optional parts treat commas differently. `components` goes in without a leading comma,
// which is added here when it is not empty; `buttonFields` lands inside the Button component and
// must bring its own, as the Quit window's ", "clickCalls": ..." does.
std::string ButtonObject(const std::string& name, float x, float y, const std::string& components,
                         const std::string& buttonFields = "") {
    return R"({ "name": ")" + name + R"(", "components": [ )" + Rect(x, y) +
           R"(, { "type": "Image" }, { "type": "Button")" + buttonFields + " }" +
           (components.empty() ? "" : ", " + components) + " ] }";
}

// A full-screen panel, closed and inert until its window opens it.
std::string WindowObject(const std::string& name, const std::string& components, const std::string& children,
                         const std::string& windowFields = "") {
    // `components` may not be empty here, because the comma before it is always written.
    // `windowFields` follows the rule of buttonFields and starts with its own comma when given.
    return R"({ "name": ")" + name + R"(", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false },
        { "type": "Window")" +
           windowFields + " }, " + components + R"( ],
        "children": [ )" +
           children + " ] }";
}

// The strings in the components and the paths used by the tests both depend on the object names
// chosen here, so a renamed object has to be changed in all of them.
std::string MainScene() {
    const std::string mainMenu = WindowObject(
        "MainMenu", R"({ "type": "MainMenuWindow", "crossPromotionItem": "Canvas/MainMenu/CrossPromo" })",
        ButtonObject("Start", 0, -600, R"({ "type": "StartGameButton" })") +
            R"(, { "name": "CrossPromo", "components": [ { "type": "CanvasGroup" }, { "type": "CrossPromotionItem" } ] })");
    // Skip and Reset stand 600 apart and are 200 wide, covering -400 to -200 and 200 to 400
    // across, so a tap at the centre of one cannot land on the other.
    const std::string gameplay = WindowObject(
        "Gameplay", R"({ "type": "GameplayWindow" })",
        ButtonObject("Skip", -300, 800, R"({ "type": "CanvasGroup" }, { "type": "SkipSegmentButton" })") +
            ", " + ButtonObject("Reset", 300, 800, R"({ "type": "ResetSegmentButton" })"));
    // Both outcomes live in one window under separate CanvasGroups. The Continue button here
    // shares its name with the one in SegmentFinished, so only the full path tells them apart.
    const std::string stageFinished = WindowObject(
        "StageFinished",
        R"({ "type": "StageFinishedWindow", "successState": "Canvas/StageFinished/Success",
             "failureState": "Canvas/StageFinished/Failure", "successButton": "Canvas/StageFinished/Success/Continue",
             "failedButton": "Canvas/StageFinished/Failure/Restart" })",
        R"({ "name": "Success", "components": [ { "type": "CanvasGroup" } ], "children": [ )" +
            ButtonObject(
                "Continue", 0, -400,
                R"({ "type": "ContinueButton", "ContinueButtonType": "Stage", "_isSuccess": true })") +
            R"( ] }, { "name": "Failure", "components": [ { "type": "CanvasGroup" } ], "children": [ )" +
            ButtonObject("Restart", 0, -200, R"({ "type": "RestartSegmentAfterFailButton" })") + " ] }");
    const std::string segmentFinished = WindowObject(
        "SegmentFinished", R"({ "type": "SegmentFinishedWindow" })",
        ButtonObject("Continue", 0, 0, R"({ "type": "ContinueButton", "ContinueButtonType": "Segment" })"));
    // Back can be used in two ways: by a tap, or by Escape through its PhysicalButton, which
    // clicks it while the window is open. Either way the click call on the window is what closes
    // the prompt.
    const std::string quit = WindowObject(
        "Quit", R"({ "type": "QuitGameWindow" })",
        ButtonObject("Confirm", -200, 300, R"({ "type": "QuitGameButton" })") + ", " +
            ButtonObject(
                "Back", 200, 300, R"({ "type": "PhysicalButton", "triggerKey": "Escape" })",
                R"(, "clickCalls": [ { "target": "Canvas/Quit", "call": "QuitGameWindow.CheckAndShowWindow" } ])"));

    // The installer ids must match assets written by WriteContent. Escape is the one handled key,
    // so a press of another key is not announced. The Camera child starts at a position that none
    // of the poses in kCamera uses.
    return R"({ "name": "Main", "installers": ["StagesInstaller", "CameraInstaller", "ElectroColorInstaller"],
      "objects": [
        { "name": "Stages", "components": [ { "type": "StagesController" } ] },
        { "name": "Segments", "components": [ { "type": "SegmentsController" } ] },
        { "name": "Colors", "components": [ { "type": "ElectroColorsController" } ] },
        { "name": "Reset", "components": [ { "type": "ResetingController" } ] },
        { "name": "Keys", "components": [ { "type": "PhysicalButtonController", "handledKeys": ["Escape"] } ] },
        { "name": "CameraRig", "components": [ { "type": "CameraController" } ],
          "children": [ { "name": "Camera", "position": [0, 1, -20], "components": [ { "type": "Camera" } ] } ] },
        { "name": "Canvas", "components": [ { "type": "Canvas" } ],
          "children": [ )" +
           mainMenu + ", " + gameplay + ", " + stageFinished + ", " + segmentFinished + ", " + quit + R"( ] }
      ] })";
}

}  // namespace

LevelGame::LevelGame() : LevelGame(Options{}) {}

// The order matters: the content has to be on disk and the bridge and reporter in place before the
// engine exists, and the stored values need the engine's settings. They go in here, ahead of
// Start, so that the scene finds them as it loads.
LevelGame::LevelGame(Options options) : _options(std::move(options)) {
    engine::Log::SetConsoleEnabled(false);
    WriteContent(_options);
    game::PublisherBridge::SetCurrent(&_bridge);
    game::CrashReporter::SetCurrent(&_crash);
    engine::EngineOptions engineOptions;
    engineOptions.contentRoot = _folder.Root();
    engineOptions.inMemorySettings = true;
    _engine = std::make_unique<engine::Engine>(engineOptions);
    for (const auto& [key, value] : _options.storedInts) _engine->Settings().SetInt(key, value);
}

// Takes things down in reverse. The pointer was made on the engine's world and goes first; the
// engine follows while the bridge and reporter are still current, so anything that calls them
// during shutdown finds them. Clearing the current pointers keeps them from outliving the members
// they point to.
LevelGame::~LevelGame() {
    _finger.reset();
    _engine.reset();
    game::PublisherBridge::SetCurrent(nullptr);
    game::CrashReporter::SetCurrent(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

// Builds stages.json piece by piece, leaving the asset array open until the stage list is
// complete. With the default options this gives Stage0 with two boards, Stage1 with one and Stage2
// with three, all listed in the set "Control".
void LevelGame::WriteContent(const Options& options) {
    _folder.Write("config/palette.json", kPalette);
    _folder.Write("config/camera.json", kCamera);
    std::string stages = R"({ "assets": [
        { "type": "SegmentsConfig", "id": "Segments", "segmentWallsPrefab": "segments/Walls",
          "segmentsSpawnPosition": [0, 0, 0], "segmentsDisplacement": [10, 0, 0] },
        { "type": "PelmRemoteConfig", "id": "RemoteConfig", "configurableFeatures": [ { "featureId": "B", "featureState": false } ] })";
    std::string list;
    for (std::size_t i = 0; i < options.stages.size(); ++i) {
        std::string paths;
        // The first path gets just an opening quote and later ones a comma too, so a stage without
        // paths still gives a valid empty array.
        for (const std::string& path : options.stages[i])
            paths += (paths.empty() ? "\"" : ", \"") + path + "\"";
        stages += R"(, { "type": "StageConfig", "id": "Stage)" + std::to_string(i) +
                  R"(", "segmentPaths": [)" + paths + "] }";
        list += (list.empty() ? "\"Stage" : ", \"Stage") + std::to_string(i) + "\"";
    }
    stages += R"(, { "type": "StagesSet", "id": "Control", "setId": "Control", "stages": [)" + list + R"(] },
        { "type": "StagesInstaller", "id": "StagesInstaller", "remoteConfig": "RemoteConfig",
          "overrideRemoteConfigFunnelId": "", "segmentsConfig": "Segments", "stagesSets": ["Control"] } ] })";
    _folder.Write("config/stages.json", stages);
    _folder.Write("templates/segments/Puzzle.json", kPuzzle);
    _folder.Write("templates/segments/Solved.json", kSolved);
    _folder.Write("templates/segments/Walls.json", kWalls);
    // Written after the built-in templates, so an extra one under the path "segments/Puzzle"
    // replaces the standard board.
    for (const auto& [path, json] : options.extraTemplates)
        _folder.Write("templates/" + path + ".json", json);
    _folder.Write("scenes/Main.json", MainScene());
}

// Must be called before Tap or KeyTap, which use the pointer created here without checking for it.
void LevelGame::Start() {
    _engine->LoadSceneNow("Main");
    _finger = std::make_unique<engine::ScriptedPointer>(World());
}

namespace {
// The accessors return references and so cannot report a missing object with null. Throwing ends
// the test with the path in the message.
template <class T>
T& Find(engine::World& world, const std::string& path) {
    engine::GameObject* object = world.Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + path);
    return *component;
}
}  // namespace

game::StagesController& LevelGame::Stages() const {
    return Find<game::StagesController>(_engine->GetWorld(), "Stages");
}
game::SegmentsController& LevelGame::Segments() const {
    return Find<game::SegmentsController>(_engine->GetWorld(), "Segments");
}
// The controller sits on the rig, not on the child object named Camera.
game::CameraController& LevelGame::Camera() const {
    return Find<game::CameraController>(_engine->GetWorld(), "CameraRig");
}
game::Window& LevelGame::WindowNamed(const std::string& name) const {
    return Find<game::Window>(_engine->GetWorld(), "Canvas/" + name);
}
engine::Button& LevelGame::ButtonAt(const std::string& path) const {
    return Find<engine::Button>(_engine->GetWorld(), path);
}
engine::GameObject& LevelGame::ObjectAt(const std::string& path) const {
    engine::GameObject* object = _engine->GetWorld().Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

// Gives null both when the child is missing and when it has no connector; the caller decides
// whether that is an error.
game::ElectroColorConnector* LevelGame::ConnectorOf(game::SegmentView& segment, const std::string& child) {
    engine::Transform* t = segment.GetTransform().Find(child);
    return t ? t->GetGameObject().GetComponent<game::ElectroColorConnector>() : nullptr;
}

// Checks both ends before attaching either, so a board of another shape is left untouched when
// this throws.
void LevelGame::Solve(game::SegmentView& segment) {
    game::ElectroColorConnector* source = ConnectorOf(segment, "Source");
    game::ElectroColorConnector* target = ConnectorOf(segment, "Target");
    if (!source || !target) throw std::runtime_error("the board has no Source and Target to link");
    source->AttachConnector(target);
    target->AttachConnector(source);
}

// Aims at a point on the screen instead of calling the button, so the press takes the same route
// as a player's finger. The rectangle is read at the moment of the call.
void LevelGame::Tap(const engine::Button& button) {
    const auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) throw std::runtime_error("the button has no RectTransform");
    _finger->Tap(rect->ScreenRect().Center());
    _finger->RunToEnd(World(), kStep);
}

void LevelGame::KeyTap(engine::KeyCode key) {
    _finger->KeyTap(key);
    _finger->RunToEnd(World(), kStep);
}

void LevelGame::Frames(int count) {
    for (int i = 0; i < count; ++i) _engine->RunFrame(kStep);
}

void LevelGame::Seconds(float seconds) {
    // Adding up steps of 1/60 s can end a hair below the target and cost one frame too many. The
    // small allowance keeps half a second at 30 frames. Zero or negative time runs none.
    const double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
    while (engine::Time::TimeSinceStart() < end) _engine->RunFrame(kStep);
}

}  // namespace levels_test
