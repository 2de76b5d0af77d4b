/*
 * Builds the neon collection's test scene from JSON text written to a temporary directory. The
 * constructor writes the files, loads them through a TestWorld and binds the configs; Start() then
 * spawns the scene, caches pointers to its parts and runs a frame. Accessors of those parts and
 * the widget helpers need Start() first, while Settings() and Set() work before it. The JSON
 * pieces refer to each other by id, template name and object path, so a rename has to be made at
 * both ends.
 */
#include "tests/neon/NeonSetsWorld.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/config/CameraConfig.h"
#include "game/config/GoldConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/NeonControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"

namespace neon_test {

namespace fs = std::filesystem;

namespace {

// The sign list order C, A, B differs from name order, so stored text shows which order was used:
// with A and C unlocked, winning B stores "C;A;B". Set_Solo is authored as claimed, which lets a
// test see the loaded state override it when no claim is stored.
const char* kAssets = R"({"assets": [
    {"type": "MaterialAsset", "id": "NeonFlat_Red", "shader": "NeonFlat", "colors": {"_Color": "#FF2020"}},
    {"type": "MaterialAsset", "id": "NeonSpatial_Red", "shader": "NeonSpatial", "colors": {"_Color": "#FF2020"}},
    {"type": "ElectroColorConfig", "id": "Red", "neonFlat": "NeonFlat_Red", "neonSpatial": "NeonSpatial_Red",
     "neonPointLightColor": "#FF2020", "particlesColor": "#FF9090"},
    {"type": "NeonConfig", "id": "A", "view": "neon/Sign", "collectionSprite": "ui/a"},
    {"type": "NeonConfig", "id": "B", "view": "neon/Sign", "collectionSprite": "ui/b"},
    {"type": "NeonConfig", "id": "C", "view": "neon/Sign", "collectionSprite": "ui/c"},
    {"type": "NeonsConfig", "id": "Neons", "neons": ["C", "A", "B"],
     "lightUpAnimation": {"keys": [[0, 0], [1, 1]], "tangents": "Linear"},
     "animationSpeed": {"keys": [[0, 0], [2, 1]], "tangents": "Linear"}},
    {"type": "NeonSetConfig", "id": "Set_Pair", "setId": "Pair", "setName": "PAIR", "neonsInSet": ["A", "B"],
     "uiWidget": "sets/Widget2", "neonSetView": "sets/View2"},
    {"type": "NeonSetConfig", "id": "Set_Solo", "setId": "Solo", "setName": "SOLO", "neonsInSet": ["C"],
     "uiWidget": "sets/Widget1", "neonSetView": "sets/View1", "claimed": true},
    {"type": "NeonSetsConfig", "id": "NeonSets", "neonSets": ["Set_Pair", "Set_Solo"],
     "neonSetSpawnPosition": [0, 1, 40], "neonSetSpawnRotation": [0, 90, 0]},
    {"type": "GoldConfig", "id": "Gold", "goldForNeonSetClaimed": 300},
    {"type": "CameraConfig", "id": "Camera", "backgroundColor": "#102030"}
]})";

// One flat part, a tube between bones at x = -1 and x = 1. Bone and renderer paths start below the
// template's root object, so they stay the same when ViewJson() gives each copy another name.
const char* kSign = R"({"name": "Sign", "components": [
    {"type": "NeonView", "neonColors": ["Red"]},
    {"type": "NeonAnimationController"},
    {"type": "Animator", "parameters": [{"name": "Speed", "kind": "Float", "defaultFloat": 0}],
     "states": [{"name": "Idle", "loop": true, "speedParameter": "Speed", "tracks": []}]}],
  "children": [
    {"name": "Flat", "components": [
        {"type": "NeonSignFlat"},
        {"type": "NeonSignFlatAnimationController", "renderersQueue": [{"renderersSet": ["Flat/Part0"]}]}],
     "children": [
        {"name": "Part0", "components": [{"type": "TubeRenderer", "bones": ["Flat/Part0/A", "Flat/Part0/B"],
                                          "materials": ["NeonFlat_Red"]}],
         "children": [{"name": "A", "position": [-1, 0, 0]}, {"name": "B", "position": [1, 0, 0]}]}]}]})";

// The three state colours differ, so the image colour alone tells which state an icon shows. The
// name must match the entry WidgetJson() puts in neonIcons.
std::string Icon(int i) {
    return R"({"name": "Icon)" + std::to_string(i) +
           R"(", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "NeonSetIcon", "lockedMaterial": "#101010", "unlockedMaterial": "#00FFFF", "claimedMaterial": "#FF00FF"}]})";
}

// Needs icons >= 1, since the icon objects follow a comma. Tests reach the parts by these names
// through WidgetPart(). Fill starts 50 wide, while an empty bar is expected at 115 and a full one
// at 1125, so a widget that never sized its bar would be noticed.
std::string WidgetJson(int icons) {
    std::string list, children;
    for (int i = 0; i < icons; ++i) {
        list += std::string(i ? ", " : "") + "\"Icon" + std::to_string(i) + "\"";
        children += std::string(i ? ", " : "") + Icon(i);
    }
    return R"({"name": "Widget", "components": [{"type": "RectTransform"},
        {"type": "NeonSetWidget", "nameLabel": "Name", "lockedState": "Locked", "claimedState": "Claimed",
         "progressBar": "Bar", "claimButton": "Claim", "progressBarFill": "Bar/Fill", "neonIcons": [)" +
           list + R"(]}],
      "children": [
        {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
        {"name": "Locked"}, {"name": "Claimed"},
        {"name": "Bar", "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [50, 30]}]}]},
        {"name": "Claim", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "clickCalls": [{"target": "", "call": "NeonSetWidget.OnClaimButtonPressed"}]}]},
        {"name": "View", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "clickCalls": [{"target": "", "call": "NeonSetWidget.OnViewButtonPressed"}]}]},
        )" +
           children + "]}";
}

// Places the signs 3 apart along x: Sign0 at 0, Sign1 at 3. Each tube spans 2 units, so neighbours
// leave a gap of 1.
std::string ViewJson(int signs) {
    std::string children;
    for (int i = 0; i < signs; ++i)
        children += std::string(i ? ", " : "") + R"({"template": "neon/Sign", "name": "Sign)" +
                    std::to_string(i) + R"(", "position": [)" + std::to_string(i * 3) + ", 0, 0]}";
    return R"({"name": "SetView", "components": [{"type": "NeonSetView"}], "children": [)" + children + "]}";
}

// Component objects without enclosing brackets, spliced into the components array of both windows.
// Tests check IsOpened() right after a click, with no frame run in between.
const char* kWindow =
    R"({"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "Window", "skipAnimation": true})";

}  // namespace

NeonSetsWorld::NeonSetsWorld() {
    // Process id plus counter gives each instance its own directory, even when one test builds
    // several worlds in a loop or test processes run side by side.
    static int counter = 0;
    _root = fs::temp_directory_path() /
            ("plugline-neonsets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(_root / "config");
    fs::create_directories(_root / "templates" / "neon");
    fs::create_directories(_root / "templates" / "sets");
    // Each stream is a temporary, closed at the end of its statement, so all the files are
    // complete on disk before TestWorld is given the directory.
    std::ofstream(_root / "config" / "Assets.json") << kAssets;
    std::ofstream(_root / "templates" / "neon" / "Sign.json") << kSign;
    // The counts match the sets that name these templates: Widget2 and View2 serve Set_Pair (A,
    // B), Widget1 and View1 serve Set_Solo (C).
    std::ofstream(_root / "templates" / "sets" / "Widget2.json") << WidgetJson(2);
    std::ofstream(_root / "templates" / "sets" / "Widget1.json") << WidgetJson(1);
    std::ofstream(_root / "templates" / "sets" / "View2.json") << ViewJson(2);
    std::ofstream(_root / "templates" / "sets" / "View1.json") << ViewJson(1);
    // Start() looks these objects up by name. The collection's bar starts 400 wide, while 0 of 3
    // lit signs is expected to give 130, so a stale width shows.
    std::ofstream(_root / "templates" / "Scene.json") << R"({"name": "Scene", "children": [
        {"name": "NeonSets", "components": [{"type": "NeonSetsController"}]},
        {"name": "Gold", "components": [{"type": "GoldController"}]},
        {"name": "Collection", "components": [)" + std::string(kWindow) +
                                                             R"(, {"type": "NeonSetsWindow",
            "neonSetsContainer": "Collection/List", "progressBar": "Collection/Bar", "progressBarLabel": "Collection/Count"}],
         "children": [{"name": "List", "components": [{"type": "RectTransform"}]},
                      {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 20]}]},
                      {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]},
        {"name": "Display", "components": [)" + std::string(kWindow) +
                                                             R"(, {"type": "NeonSetsDisplayWindow",
            "neonSetNameLabel": "Display/Name", "bonusRewardLabel": "Display/Bonus"}],
         "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                      {"name": "Bonus", "active": false},
                      {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                                                       {"type": "NeonSetsDisplayCloseButton"}]}]},
        {"name": "Badge", "components": [{"type": "NeonSetsReadyToClaimNotification"}]},
        {"name": "UnlockAnimation", "components": [
            {"type": "Animator", "parameters": [{"name": "UnlockNeon", "kind": "Trigger"}],
             "states": [{"name": "Idle", "loop": true, "tracks": []}]},
            {"type": "NeonSetsStageFinishedUnlockNeonAnimationController"}]}
    ]})";
    _tw = std::make_unique<testing_support::TestWorld>(_root.string());
    _tw->Container().Bind(_tw->Content().Find<game::NeonsConfig>("Neons"));
    _tw->Container().Bind(_tw->Content().Find<game::NeonSetsConfig>("NeonSets"));
    _tw->Container().Bind(_tw->Content().Find<game::GoldConfig>("Gold"));
    _tw->Container().Bind(_tw->Content().Find<game::CameraConfig>("Camera"));
}

NeonSetsWorld::~NeonSetsWorld() {
    // Members are destroyed after the destructor's body, so without this reset the world would
    // still be alive while its directory is deleted.
    _tw.reset();
    fs::remove_all(_root);
}

void NeonSetsWorld::Start() {
    engine::GameObject* scene = _tw->Spawn("Scene");
    // The path must name an object in Scene.json, since the result of Find is dereferenced at
    // once.
    const auto find = [scene](const char* path) {
        return &scene->GetTransform().Find(path)->GetGameObject();
    };
    _controller = find("NeonSets")->GetComponent<game::NeonSetsController>();
    _gold = find("Gold")->GetComponent<game::GoldController>();
    _collection = find("Collection")->GetComponent<game::NeonSetsWindow>();
    _display = find("Display")->GetComponent<game::NeonSetsDisplayWindow>();
    _badge = find("Badge");
    _unlockAnimator = find("UnlockAnimation");
    _tw->Frames(1);
}

// Takes the asset id, such as "Set_Pair", not the setId "Pair" that appears in the stored key
// NeonSet_Pair.
game::NeonSetConfig* NeonSetsWorld::Set(const std::string& id) const {
    return _tw->Content().Find<game::NeonSetConfig>(id);
}

game::NeonSetWidget& NeonSetsWorld::Widget(int i) const {
    game::NeonSetWidget* widget = _collection->GetSpawnedWidgets().at(i).Get();
    // The reference is empty once the widget's object has been destroyed. Throwing fails the test
    // with a message, where dereferencing null would be undefined behaviour.
    if (!widget) throw std::runtime_error("widget " + std::to_string(i) + " is gone");
    return *widget;
}

// The path is relative to the widget, for example "Bar/Fill". An unknown path gives nullptr, but a
// destroyed widget still throws, through Widget().
engine::GameObject* NeonSetsWorld::WidgetPart(int i, const std::string& path) const {
    engine::Transform* part = Widget(i).GetTransform().Find(path);
    return part ? &part->GetGameObject() : nullptr;
}

void NeonSetsWorld::Press(engine::GameObject* buttonObject) {
    buttonObject->GetComponent<engine::Button>()->Click();
}

void NeonSetsWorld::PlayStage(const std::string& neonId, bool success) {
    // The order matters: StageFinished carries only a stage number and the result, so the sign has
    // to be announced first for listeners to know which one was won.
    game::NeonControllerEvents::NeonSpawned.Raise(_tw->Content().Find<game::NeonConfig>(neonId));
    game::StagesControllerEvents::StageFinished.Raise(0, success);
}

}  // namespace neon_test
