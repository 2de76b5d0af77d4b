// The colour network as content authors it: palette, colours and installer in config files, boxes as
// templates with the fields under their content names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/colors/ElectroColorHardConnector.h"
#include "game/colors/ElectroColorInstaller.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "tests/colors/ColorBoard.h"

namespace colors_test {
namespace {

namespace fs = std::filesystem;

// The assets refer to each other by id: the installer names Palette, and Palette names its five
// colours and the one mixture. Black and White carry nothing but an id, and Blue and Purple only
// one power box skin, so they also check that the other fields of a colour may be left out. The
// numbers read back in the first test below, such as switchTime 0.5 and mixerWidgetAppearLevel 3,
// come from here and must change together with it.
const char* kConfig = R"({ "assets": [
    { "type": "MaterialAsset", "id": "Red_cable", "shader": "Cable", "colors": { "_Color": "#FF2020" } },
    { "type": "MaterialAsset", "id": "Red_box", "shader": "PowerBox" },
    { "type": "MaterialAsset", "id": "Blue_box", "shader": "PowerBox" },
    { "type": "MaterialAsset", "id": "Purple_box", "shader": "PowerBox" },
    { "type": "ElectroColorConfig", "id": "Black" },
    { "type": "ElectroColorConfig", "id": "White" },
    { "type": "ElectroColorConfig", "id": "Red", "cableSkins": ["Red_cable"], "powerBoxesSkins": [ { "skinMaterials": ["Red_box"] } ],
      "output": "Red_box", "neonCable": "Red_cable", "neonSpatial": "Red_cable", "neonFlat": "Red_cable",
      "neonPointLightColor": "#FF0000", "particlesColor": [1, 0, 0], "userInterfaceWidgetColor": [1, 0.2, 0.2, 1] },
    { "type": "ElectroColorConfig", "id": "Blue", "powerBoxesSkins": [ { "skinMaterials": ["Blue_box"] } ] },
    { "type": "ElectroColorConfig", "id": "Purple", "powerBoxesSkins": [ { "skinMaterials": ["Purple_box"] } ] },
    { "type": "ElectroColorsConfig", "id": "Palette", "colors": ["Black", "White", "Red", "Blue", "Purple"],
      "combinations": [ { "input": ["Red", "Blue"], "output": "Purple" } ],
      "switchTime": 0.5, "blinkAnimation": { "keys": [[0, 1], [0.5, 0], [1, 1]], "tangents": "Linear" },
      "mixerWidgetAppearLevel": 3 },
    { "type": "ElectroColorInstaller", "id": "ElectroColorInstaller", "config": "Palette" }
] })";

// Pairs of template path and JSON text. The path is what Spawn is given; Root() appends ".json" to
// it for the file on disk. The child names Socket, TipA, TipB, NeonPoint and Model are looked up
// by the test, and fields such as boxMeshRenderer refer to them too, so renaming a child means
// changing its references as well.
const std::vector<std::pair<std::string, std::string>> kTemplates = {
    {"boxes/SourceBox", R"({ "name": "SourceBox",
        "components": [ { "type": "ElectroColorSource", "output": "Red" } ],
        "children": [ { "name": "Socket", "components": [ { "type": "ElectroColorConnector" } ] } ] })"},
    {"boxes/SwitchingBox", R"({ "name": "SwitchingBox",
        "components": [ { "type": "ElectroColorSource", "output": "Red" },
                        { "type": "ElectroColorSourceSwitcher", "colors": ["Red", "Blue"], "rendererToAnimate": "Body",
                          "speedMultiplier": 2, "startAtRandomIndex": false } ],
        "children": [ { "name": "Socket", "components": [ { "type": "ElectroColorConnector" } ] },
                      { "name": "Body", "components": [ { "type": "MeshRenderer", "materials": ["Red_box"] } ] } ] })"},
    {"boxes/TargetBox", R"({ "name": "TargetBox",
        "components": [ { "type": "ElectroColorTarget", "expectedColor": "Purple", "targetType": "Square",
                          "neonCableAttachementPoint": "NeonPoint", "skipAttachingToNeon": true,
                          "skipSegmentFinishedAnimation": false, "boxMeshRenderer": "Model" } ],
        "children": [ { "name": "Socket", "components": [ { "type": "ElectroColorConnector" } ] },
                      { "name": "NeonPoint", "position": [0, 1, 0] },
                      { "name": "Model", "components": [ { "type": "MeshRenderer", "materials": [null] },
                                                         { "type": "SkinPowerBoxView", "targetType": "Square", "skinId": 0,
                                                           "glowPosition": "Model",
                                                           "defaultMaterialSlots": [ { "meshRenderer": "Model" } ] } ] } ] })"},
    {"cables/HardPair", R"({ "name": "HardPair", "components": [ { "type": "ElectroColorHardConnector" } ],
        "children": [ { "name": "TipA", "components": [ { "type": "ElectroColorConnector" } ] },
                      { "name": "TipB", "components": [ { "type": "ElectroColorConnector" } ] } ] })"},
    {"Colors", R"({ "name": "Colors", "components": [ { "type": "ElectroColorsController" } ] })"},
};

class ContentTest : public ::testing::Test {
protected:
    // Writes the content folder on the first call and returns the same path afterwards, since the
    // static local is initialised once. Both tests therefore read the same files and must not
    // alter them. The process id in the folder name keeps test processes that run at the same time
    // from overwriting each other.
    static fs::path Root() {
        static const fs::path root = [] {
            fs::path dir =
                fs::temp_directory_path() / ("plugline-colors-content-" + std::to_string(::getpid()));
            // An ofstream creates a file but not the folder it lies in, so the folders have to
            // exist before the writes below. A template path with a new first part needs its own
            // folder here.
            fs::create_directories(dir / "config");
            fs::create_directories(dir / "templates" / "boxes");
            fs::create_directories(dir / "templates" / "cables");
            std::ofstream(dir / "config" / "colors.json") << kConfig;
            // Each stream is a temporary that is flushed and closed at the end of its statement,
            // so the files are complete before a TestWorld opens the folder.
            for (auto& [path, json] : kTemplates) std::ofstream(dir / "templates" / (path + ".json")) << json;
            return dir;
        }();
        return root;
    }
    // Runs once after the last test of the suite. Removing the folder after each test instead
    // would leave the second one without files, because Root() does not write them again.
    static void TearDownTestSuite() { fs::remove_all(Root()); }
};

TEST_F(ContentTest, AnAuthoredBoardIsSolved) {
    testing_support::TestWorld world(Root().string());
    // Checks the whole authored content before anything is taken from it. It is an ASSERT because
    // the rest of the test builds on content that loads.
    ASSERT_NO_THROW(world.Content().CheckAll());
    auto* installer = world.Content().Find<game::ElectroColorInstaller>("ElectroColorInstaller");
    ASSERT_NE(installer, nullptr);
    // The palette is bound by the installer, so the container is asked for it only after this
    // call.
    installer->InstallBindings(world.Container());
    auto* palette = world.Container().Resolve<ElectroColorsConfig>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->colors.size(), 5u);
    EXPECT_FLOAT_EQ(palette->switchTime, 0.5f);
    EXPECT_EQ(palette->mixerWidgetAppearLevel, 3);
    // A quarter of a second lies halfway between the keys (0, 1) and (0.5, 0), and with linear
    // tangents the value there is 0.5.
    EXPECT_NEAR(palette->blinkAnimation.Evaluate(0.25f), 0.5f, 1e-5f);
    ElectroColorConfig* red = palette->GetColorById("Red");
    EXPECT_EQ(red->GetMaterialForType(game::ElectroColorType::Input)->Id(), "Red_box");
    // The config gives three numbers for this colour; the missing alpha is read as 1.
    EXPECT_EQ(red->particlesColor, engine::Color(1, 0, 0, 1));
    // Asks in the opposite order to the authored input, and compares pointers, so the mixture must
    // be the palette's own Purple asset.
    EXPECT_EQ(palette->GetMixedColor(palette->GetColorById("Blue"), red), palette->GetColorById("Purple"));

    auto* controller = world.Spawn("Colors")->GetComponent<game::ElectroColorsController>();
    engine::GameObject* redBox = world.Spawn("boxes/SourceBox");
    engine::GameObject* switching = world.Spawn("boxes/SwitchingBox");
    engine::GameObject* target = world.Spawn("boxes/TargetBox");
    engine::GameObject* pair = world.Spawn("cables/HardPair");
    // Find returns the child's transform and is dereferenced at once, so the path must exist in
    // the spawned template.
    auto connector = [](engine::GameObject* root, const char* path) {
        return root->GetTransform().Find(path)->GetGameObject().GetComponent<ElectroColorConnector>();
    };
    auto* goal = target->GetComponent<game::ElectroColorTarget>();
    // These fields are authored as plain strings and booleans. The reader turns "Square" into the
    // enum value and "NeonPoint" into the transform of this instance's own child.
    EXPECT_EQ(goal->type, game::ColorTargetType::Square);
    EXPECT_TRUE(goal->skipAttachingToNeon);
    EXPECT_EQ(goal->neonCableAttachementPoint, target->GetTransform().Find("NeonPoint"));
    auto* switcher = switching->GetComponent<game::ElectroColorSourceSwitcher>();
    EXPECT_FLOAT_EQ(switcher->speedMultiplier, 2.0f);
    EXPECT_EQ(switcher->colors.size(), 2u);

    auto list = std::make_shared<game::ElectroColorConnectorList>();
    // Only the tips and the target's socket are put on stage. The sockets of the two source boxes
    // are left out, yet their colours still arrive through the links.
    for (auto* c : {connector(pair, "TipA"), connector(pair, "TipB"), connector(target, "Socket")})
        list->emplace_back(c);
    controller->SetConnectorsOnStage(list);
    // Red box -> tip A = tip B -> target; the switching box (now Red, then Blue) -> target as well.
    Board::Plug(connector(redBox, "Socket"), connector(pair, "TipA"));
    Board::Plug(connector(pair, "TipB"), connector(target, "Socket"));
    world.Frames(1);
    EXPECT_EQ(IdOf(connector(target, "Socket")->GetCurrentColor()), "Red");
    // Red reaches the target through the hard pair although no plug joins TipA and TipB. The
    // target expects Purple, so one colour is not enough.
    EXPECT_FALSE(goal->IsTargetAchieved());

    // Let the switching box reach blue (a quarter second at double speed), then plug it in.
    world.Seconds(0.25f);
    // The wait is switchTime 0.5 divided by speedMultiplier 2. Purple below needs a second colour
    // besides Red, so the test stops here if the switcher has not moved on.
    ASSERT_EQ(IdOf(switching->GetComponent<game::ElectroColorSource>()->output), "Blue");
    Board::Plug(connector(switching, "Socket"), connector(target, "Socket"));
    world.Frames(1);
    EXPECT_EQ(IdOf(connector(target, "Socket")->GetCurrentColor()), "Purple");
    EXPECT_TRUE(goal->IsTargetAchieved());
    // TipA sits on the red side of the target. Plugs lead both ways, so blue travels back through
    // the socket and TipB and mixes there too.
    EXPECT_EQ(IdOf(connector(pair, "TipA")->GetCurrentColor()), "Purple");

    goal->DebugRefreshColor();
    // The template leaves the model's material slot null, so the name found here must come from
    // the applied colour. Purple_box is the only box material that Purple has.
    EXPECT_EQ(target->GetTransform()
                  .Find("Model")
                  ->GetGameObject()
                  .GetComponent<engine::Renderer>()
                  ->SharedMaterial(0)
                  ->Name(),
              "Purple_box");
}

TEST_F(ContentTest, UnknownFieldsAreNamedWithTheirPlace) {
    testing_support::TestWorld world(Root().string());
    // The faulty template is added to this world alone. Placed among the shared templates it would
    // also be part of the content that the other test checks as a whole.
    world.AddTemplate(
        "bad/Target",
        R"({ "name": "Bad", "components": [ { "type": "ElectroColorTarget", "expected": "Red" } ] })");
    // The exception is caught by hand because its text is examined. If Spawn returns normally,
    // FAIL reports it.
    try {
        world.Spawn("bad/Target");
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        // The place is a path into the JSON: component 0, then the unknown field.
        EXPECT_NE(what.find("/components/0/expected"), std::string::npos) << what;
        // The template contains only "expected", so the longer name has to come from the error,
        // which names the field that does exist.
        EXPECT_NE(what.find("expectedColor"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace colors_test
