/*
 * Gives sign tests a running NeonController over signs written as JSON to a temporary directory.
 * The constructor writes the palette, templates and neon list, loads them, binds the neon and
 * camera configs, then spawns the controller and runs one frame, so the object is usable as soon
 * as it is built. CreateStage() raises the event that brings a sign on stage, and the flat helpers
 * reach into that sign, so they need one to be there.
 */
#include "tests/neon/NeonWorld.h"

#include <unistd.h>

#include <fstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/events/SegmentsControllerEvents.h"

namespace neon_test {

namespace fs = std::filesystem;

namespace {

// Writes three assets per colour: a flat material, a spatial material and the config joining them
// by id, so Red gives NeonFlat_Red, NeonSpatial_Red and Red. The particle colour differs from the
// main one, while the point light shares it.
std::string Palette() {
    std::string out = R"({"assets": [)";
    const char* colors[][3] = {{"Red", "#FF2020", "#FF9090"},
                               {"Blue", "#2040FF", "#90A0FF"},
                               {"Green", "#20FF40", "#90FFA0"},
                               {"Yellow", "#FFE020", "#FFF090"}};
    bool first = true;
    for (const auto& c : colors) {
        const std::string id = c[0];
        // The comma goes before each colour but the first. Inside a colour the two materials end
        // in their own comma and the config does not, so the array never ends in one.
        if (!first) out += ",";
        first = false;
        out += R"({"type": "MaterialAsset", "id": "NeonFlat_)" + id +
               R"(", "shader": "NeonFlat", "colors": {"_Color": ")" + c[1] + R"("}},)";
        out += R"({"type": "MaterialAsset", "id": "NeonSpatial_)" + id +
               R"(", "shader": "NeonSpatial", "colors": {"_Color": ")" + c[1] +
               R"("}, "floats": {"_OverallPower": 1}},)";
        out += R"({"type": "ElectroColorConfig", "id": ")" + id + R"(", "neonFlat": "NeonFlat_)" + id +
               R"(", "neonSpatial": "NeonSpatial_)" + id + R"(", "neonPointLightColor": ")" + c[1] +
               R"(", "particlesColor": ")" + c[2] + R"("})";
    }
    return out + "]}";
}

// The bone paths are fixed to a parent called Sign, so a tube works only there. It runs from x =
// -1 to 1 at height y, which std::to_string writes with six decimals (0.3f becomes 0.300000).
std::string Tube(const std::string& name, float y) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TubeRenderer", "bones": ["Sign/)" + name +
           R"(/A", "Sign/)" + name +
           R"(/B"], "materials": ["NeonFlat_Red"]}], "children": [{"name": "A", "position": [-1, )" +
           std::to_string(y) + R"(, 0]}, {"name": "B", "position": [1, )" + std::to_string(y) + R"(, 0]}]})";
}

// Companions every sign carries: the animator ramp, a pole, a light without a colour of its own, sparks.
const char* kCompanions = R"(
    {"name": "Pole", "components": [{"type": "NeonPoleSupport", "poleTransform": "Pole/Rods"}],
     "children": [{"name": "Rods", "position": [0, 3, 0],
                   "components": [{"type": "MeshRenderer", "shape": "Box", "materials": ["NeonFlat_Red"]}]}]},
    {"name": "Light", "components": [{"type": "Light", "intensity": 2}, {"type": "NeonPointLight"}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "emission": {"burstCount": 10}},
                                     {"type": "NeonFinishedParticleSystem"}]})";

// Fragment for the components array of both signs. The track lifts Sign from height 0 to 4 over
// clip time 0 to 4, so both templates must keep a child of that name.
const char* kAnimator = R"(
    {"type": "NeonAnimationController"},
    {"type": "Animator", "parameters": [{"name": "Speed", "kind": "Float", "defaultFloat": 1}],
     "states": [{"name": "Idle", "loop": true, "speedParameter": "Speed",
                 "tracks": [{"path": "Sign", "property": "Position", "keys": [[0, [0, 0, 0]], [4, [0, 4, 0]]]}]}]})";

// The renderersQueue is uneven: Part1 and Part2 share the second step, Part1 comes again in the
// third, and Part3 is in none, so four parts meet three steps.
std::string FlatSign() {
    return R"({"name": "Flat4", "components": [
        {"type": "NeonView", "neonColors": ["Red", "Blue", "Green", "Yellow"]},)" +
           std::string(kAnimator) + R"(],
      "children": [
        {"name": "Sign", "components": [
            {"type": "NeonSignFlat"},
            {"type": "NeonSignFlatAnimationController", "delayTime": 0.33, "renderersQueue": [
                {"renderersSet": ["Sign/Part0"]}, {"renderersSet": ["Sign/Part1", "Sign/Part2"]}, {"renderersSet": ["Sign/Part1"]}]},
            {"type": "NeonSignFlatFadeController", "start": "Sign/Start", "end": "Sign/End"}],
         "children": [)" +
           Tube("Part0", 0) + "," + Tube("Part1", 0.3f) + "," + Tube("Part2", 0.6f) + "," +
           Tube("Part3", 0.9f) + R"(,
            {"name": "Start", "position": [-1, 0, 0]}, {"name": "End", "position": [1, 0, 0]}]},)" +
           kCompanions + "]}";
}

// The tube is authored with NeonSpatial_Red while neonColors holds only Green and Blue, so a
// recoloured sign can be told from an untouched one. Start and End lie along z, across the tube,
// which runs along x.
std::string SpatialSign() {
    return R"({"name": "Spatial2", "components": [
        {"type": "NeonView", "neonColors": ["Green", "Blue"]},)" +
           std::string(kAnimator) + R"(],
      "children": [
        {"name": "Sign", "components": [
            {"type": "NeonSignSpatial"},
            {"type": "NeonFadeControl", "startPoint": "Sign/Start", "endPoint": "Sign/End"}],
         "children": [
            {"name": "Tube", "components": [{"type": "TubeRenderer", "bones": ["Sign/Tube/A", "Sign/Tube/B", "Sign/Tube/C"],
              "breaks": [1], "materials": ["NeonSpatial_Red"]}],
             "children": [{"name": "A", "position": [-1, 0, 0]}, {"name": "B", "position": [0, 0, 0]}, {"name": "C", "position": [1, 0, 0]}]},
            {"name": "Start", "position": [0, 0, -1]}, {"name": "End", "position": [0, 0, 1]}]},)" +
           kCompanions + "]}";
}

// Flat and spatial signs alternate through the list. Both curves are straight lines:
// lightUpAnimation gives back its input from 0 to 1, and animationSpeed reaches 1 at 2, so an
// input of 1 gives 0.5.
const char* kNeons = R"({"assets": [
    {"type": "NeonConfig", "id": "Bolt", "view": "neon/Flat4"},
    {"type": "NeonConfig", "id": "Heart", "view": "neon/Spatial2"},
    {"type": "NeonConfig", "id": "Star", "view": "neon/Flat4"},
    {"type": "NeonConfig", "id": "Plug", "view": "neon/Spatial2"},
    {"type": "NeonConfig", "id": "Cat", "view": "neon/Flat4"},
    {"type": "NeonsConfig", "id": "Neons", "neons": ["Bolt", "Heart", "Star", "Plug", "Cat"],
     "spawnPosition": [1, 2, 5], "spawnRotation": [0, 90, 0], "spawnScale": [2, 2, 2],
     "lightUpAnimation": {"keys": [[0, 0], [1, 1]], "tangents": "Linear"},
     "animationSpeed": {"keys": [[0, 0], [2, 1]], "tangents": "Linear"}},
    {"type": "CameraConfig", "id": "Camera", "backgroundColor": "#102030"}
]})";

}  // namespace

NeonWorld::NeonWorld() {
    // NeonSetsWorld has a counter of its own that also starts at 0; the different directory prefix
    // keeps the two fixtures apart within one process.
    static int counter = 0;
    _root = fs::temp_directory_path() /
            ("plugline-neon-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(_root / "config");
    fs::create_directories(_root / "templates" / "neon");
    std::ofstream(_root / "config" / "Palette.json") << Palette();
    std::ofstream(_root / "config" / "Neons.json") << kNeons;
    std::ofstream(_root / "templates" / "neon" / "Flat4.json") << FlatSign();
    std::ofstream(_root / "templates" / "neon" / "Spatial2.json") << SpatialSign();
    std::ofstream(_root / "templates" / "Controller.json")
        << R"({"name": "Neon", "components": [{"type": "NeonController"}]})";

    _tw = std::make_unique<testing_support::TestWorld>(_root.string());
    _config = _tw->Content().Find<game::NeonsConfig>("Neons");
    _camera = _tw->Content().Find<game::CameraConfig>("Camera");
    _tw->Container().Bind(_config);
    _tw->Container().Bind(_camera);
    _controller = _tw->Spawn("Controller")->GetComponent<game::NeonController>();
    _tw->Frames(1);
}

NeonWorld::~NeonWorld() {
    // The world goes first, while its files still exist; left to member destruction it would
    // outlive the directory.
    _tw.reset();
    fs::remove_all(_root);
}

game::ElectroColorConfig* NeonWorld::Color(const std::string& id) const {
    return _tw->Content().Find<game::ElectroColorConfig>(id);
}

game::NeonView* NeonWorld::CreateStage(int stageId, int segments) {
    // The segments are null pointers and only their number is real, so a listener must not
    // dereference them. The count becomes the vector's size and must not be negative.
    const std::vector<game::SegmentView*> views(segments, nullptr);
    game::SegmentsControllerEvents::SegmentsForStageCreated.Raise(stageId, nullptr, views);
    // No frame runs after the event, so this relies on the controller putting the sign up while it
    // handles the event.
    return Sign();
}

// Only the flat template has Part0 to Part3; a spatial sign or another index gives nullptr, which
// FlatPart() passes on.
engine::Renderer* NeonWorld::FlatRenderer(int i) const {
    engine::Transform* part = Sign()->GetTransform().Find("Sign/Part" + std::to_string(i));
    return part ? part->GetGameObject().GetComponent<engine::Renderer>() : nullptr;
}

engine::Material* NeonWorld::FlatPart(int i) const {
    engine::Renderer* renderer = FlatRenderer(i);
    return renderer ? renderer->GetMaterial(0) : nullptr;
}

}  // namespace neon_test
