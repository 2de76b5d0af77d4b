// The decorative cables from solved boards to the neon sign: which layout a stage shows, which short
// cable each target box gets, how the short cables hang, freeze and light, and when the long cables
// light. Layouts are small templates; boards are built in code; the flow is driven by the game events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentNeonConnector.h"
#include "game/levels/SegmentTargetToNeonCable.h"
#include "game/levels/SegmentView.h"
#include "game/levels/StageNeonConnectionCableView.h"
#include "game/levels/StageNeonConnectionCablesController.h"
#include "game/levels/StageNeonConnectionCablesSet.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

using engine::Vec3;

// One short cable on its connector: a fixed base, one hanging link and the loose tip. Its own template,
// so that its paths are its own.
constexpr const char* kShortCable = R"({"name": "Short",
      "components": [{"type": "SegmentTargetToNeonCable", "baseTip": "Base", "attachableTip": "Tip"},
                     {"type": "TubeRenderer", "bones": ["Base", "Link", "Tip"], "materials": ["NeonCable_Black"]}],
      "children": [
        {"name": "Base", "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false}]},
        {"name": "Link", "position": [0, 0, -0.5], "components": [{"type": "RigidBody", "useGravity": false}]},
        {"name": "Tip", "position": [0, 0, -1], "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false}]}]})";

// An instance of the shared template under a name of its own; x is its offset from the connector
// that holds it.
std::string ShortCableJson(const std::string& name, float x) {
    return R"({"template": "cables/ShortCable", "name": ")" + name + R"(", "position": [)" +
           std::to_string(x) + R"(, 0, 0]})";
}

// A long cable for `segmentIndex` whose connector stands at x and holds short cables at the given
// offsets. Paths are written relative to the set template that holds it.
std::string LongCableJson(int segmentIndex, float x, const std::vector<float>& shortCables) {
    // The name goes in front of each path, as in "Cable1/Tube", because paths are resolved from
    // the set and not from the cable. Without it, the cables of one set could not be told apart.
    const std::string name = "Cable" + std::to_string(segmentIndex);
    std::string cables;
    // Short cables are named by their position in the list, which is the index that ShortCable
    // takes and that the expected results refer to.
    for (size_t i = 0; i < shortCables.size(); ++i)
        cables += (i ? "," : "") + ShortCableJson("Short" + std::to_string(i), shortCables[i]);
    // Connector and End share their x and differ by 3 in height and 4 in depth, so a long cable
    // measures 5 wherever it stands. The timing test relies on that length.
    return R"({"name": ")" + name + R"(",
      "components": [{"type": "StageNeonConnectionCableView", "segmentIndex": )" +
           std::to_string(segmentIndex) + R"(, "cableRenderer": ")" + name + R"(/Tube", "EndPoint": ")" +
           name +
           R"(/End"}],
      "children": [
        {"name": "Connector", "position": [)" +
           std::to_string(x) + R"(, 0, 2], "components": [{"type": "SegmentNeonConnector"}], "children": [)" +
           cables + R"(]},
        {"name": "End", "position": [)" +
           std::to_string(x) + R"(, 3, 6]},
        {"name": "Tube", "components": [{"type": "TubeRenderer", "bones": [")" +
           name + R"(/Connector", ")" + name + R"(/End"], "materials": ["NeonCable_Black"]}]}]})";
}

// A set of `count` long cables, each connector 5 apart with three short cables.
std::string SetJson(const std::string& name, int count) {
    std::string cables;
    // Cable 1 has its connector at x = 5 and its short cables at 4, 5 and 6, which is why boards
    // meant for it put their targets around x = 5.
    for (int i = 0; i < count; ++i)
        cables += (i ? "," : "") + LongCableJson(i, 5.0f * i, {-1.0f, 0.0f, 1.0f});
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "StageNeonConnectionCablesSet"}], "children": [)" + cables + "]}";
}

// Tests call SpawnLayout first, so that the layout is listening, then AddBoard once per segment,
// then Spawn to announce the boards. Everything after that is driven by raising events and letting
// time run.
class NeonCables : public ::testing::Test {
protected:
    NeonCables() {
        // One material asset per colour, so a test can tell which colour a cable has by comparing
        // pointers.
        for (const char* id : {"Black", "Red", "Blue"}) {
            auto material = std::make_unique<engine::MaterialAsset>();
            material->shader = "NeonCable";
            // The content store takes over the asset, so the pointer it returns is the one to
            // keep. The id must be "NeonCable_Black" for the first colour, since the cable
            // templates name that material.
            auto* asset = static_cast<engine::MaterialAsset*>(
                world.Content().AddAsset(std::move(material), std::string("NeonCable_") + id));
            auto color = std::make_unique<game::ElectroColorConfig>();
            color->neonCable = asset;
            palette.colors.push_back(
                static_cast<game::ElectroColorConfig*>(world.Content().AddAsset(std::move(color), id)));
        }
        // The hanging test looks just before and just after this moment, at 0.4 s and 0.6 s.
        neons.shutDownPhysicsTime = 0.5f;
        // Units per second: a short cable's light has reached 2 after one second and 4 after two.
        neons.litUpSpeed = 2.0f;
        neons.segmentCableMoveSpeed = 3.0f;
        neons.segmentCableRotateSpeed = 5.0f;
        // With the fixed delay of 1 s below, a long cable starts to fill at 1 s and is full at
        // 1.75 s.
        neons.electricityMoveTime = 0.75f;
        neons.electricityMoveDelayMin = 1.0f;  // a fixed delay keeps the lighting's course known
        neons.electricityMoveDelayMax = 1.0f;
        // The container is given pointers to the fixture's own members, so a test can still change
        // a value after this. The bindings have to exist before a layout is spawned.
        world.Container().Bind<game::ElectroColorsConfig>(&palette);
        world.Container().Bind<game::NeonsConfig>(&neons);
        world.Container().Bind<game::SegmentsConfig>(&segmentsConfig);
        world.AddTemplate("cables/ShortCable", kShortCable);
    }

    game::ElectroColorConfig* Color(const std::string& id) const { return palette.GetColorById(id); }
    // The material shared by the cables of that colour, for comparing by identity with what a
    // renderer uses.
    const engine::Material* NeonCableOf(const std::string& id) const {
        return Color(id)->neonCable->Shared().get();
    }

    // A layout holding the given sets (inactive, as authored in the scene).
    game::StageNeonConnectionCablesController* SpawnLayout(const std::vector<std::string>& sets) {
        // Sets are registered and named by their place in the list, not by the name in their JSON:
        // the first is Set0 even when it was built as "Two".
        std::string children;
        for (size_t i = 0; i < sets.size(); ++i) {
            world.AddTemplate("cables/Set" + std::to_string(i), sets[i]);
            // The explicit string is needed because two character pointers cannot be added
            // together.
            children += std::string(i ? "," : "") + R"({"template": "cables/Set)" + std::to_string(i) +
                        R"(", "name": "Set)" + std::to_string(i) + R"(", "active": false})";
        }
        world.AddTemplate(
            "cables/Layout",
            R"({"name": "Layout", "components": [{"type": "StageNeonConnectionCablesController"}],
            "children": [)" +
                children + "]}");
        // Kept in the fixture because At looks up its paths below this object.
        layout = world.Spawn("cables/Layout");
        return layout->GetComponent<game::StageNeonConnectionCablesController>();
    }

    // Filled by position in the tests, so {"Red", -1.0f, true} is a red target at x = -1 that is
    // to be skipped. Keep the order of the fields.
    struct TargetSpec {
        std::string color;
        float x = 0.0f;  // of its attachment point
        bool skip = false;
    };

    game::SegmentView* AddBoard(const std::vector<TargetSpec>& targets) {
        // A board's place in the list is also the segment index that the tests pass with the
        // events. The numbering starts again once the list is cleared.
        const int index = static_cast<int>(boards.size());
        engine::GameObject* board = world.World().CreateObject("Board" + std::to_string(index));
        for (size_t i = 0; i < targets.size(); ++i) {
            engine::GameObject* box =
                world.World().CreateObject("Target" + std::to_string(i), &board->GetTransform());
            box->GetTransform().SetPosition(Vec3(targets[i].x, 0.0f, 5.0f));  // the box is off to one side
            engine::GameObject* point = world.World().CreateObject("Point", &box->GetTransform());
            // Placed after its box: the point is a child, and moving the box later would carry it
            // along.
            point->GetTransform().SetPosition(Vec3(targets[i].x, 0.2f, 0.0f));
            box->AddComponent<game::ElectroColorConnector>();
            auto* target = box->AddComponent<game::ElectroColorTarget>();
            target->expectedColor = Color(targets[i].color);
            target->skipAttachingToNeon = targets[i].skip;
            target->neonCableAttachementPoint = &point->GetTransform();
        }
        // Added last, when the boxes and their targets are complete, so the view finds them
        // whenever it collects them.
        boards.push_back(board->AddComponent<game::SegmentView>());
        return boards.back();
    }

    // Announces whatever is in the list now, so a test changes the stage by editing `boards` and
    // calling this again.
    void Spawn() { game::SegmentsControllerEvents::SegmentsSpawned.Raise(boards); }

    // The path starts below the layout, so SpawnLayout has to come first.
    engine::GameObject& At(const std::string& path) const {
        engine::Transform* found = layout->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
    game::StageNeonConnectionCableView& LongCable(const std::string& set, int index) const {
        return *At(set + "/Cable" + std::to_string(index)).GetComponent<game::StageNeonConnectionCableView>();
    }
    // ShortCable("Set0", 1, 2) reads "Set0/Cable1/Connector/Short2", the names written by
    // LongCableJson.
    game::SegmentTargetToNeonCable& ShortCable(const std::string& set, int cable, int index) const {
        return *At(set + "/Cable" + std::to_string(cable) + "/Connector/Short" + std::to_string(index))
                    .GetComponent<game::SegmentTargetToNeonCable>();
    }
    static engine::Material* LongMaterial(game::StageNeonConnectionCableView& cable) {
        return cable.cableRenderer->GetMaterial(0);
    }
    // The fallback of -1 tells a material without the value apart from a cable whose light stands
    // at 0.
    static float LongDistance(game::StageNeonConnectionCableView& cable) {
        return LongMaterial(cable)->GetFloat("_Distance", -1.0f);
    }

    testing_support::TestWorld world;
    game::ElectroColorsConfig palette;
    game::NeonsConfig neons;
    game::SegmentsConfig segmentsConfig;
    engine::GameObject* layout = nullptr;
    // Cleared or shortened by tests that move to another stage; that alone does not destroy the
    // board objects.
    std::vector<game::SegmentView*> boards;
};

TEST_F(NeonCables, OnlyTheSetsWithOneCablePerBoardAreShownAndOnlyTheyListen) {
    // Two sets of three, so the test also shows that all matching sets appear, not just the first,
    // with a smaller and a larger set staying hidden.
    SpawnLayout({SetJson("Two", 2), SetJson("Three", 3), SetJson("ThreeAgain", 3), SetJson("Four", 4)});
    for (int i = 0; i < 3; ++i) AddBoard({{"Red", 0.0f}});
    Spawn();
    EXPECT_FALSE(At("Set0").ActiveSelf());
    EXPECT_TRUE(At("Set1").ActiveSelf());
    EXPECT_TRUE(At("Set2").ActiveSelf());
    EXPECT_FALSE(At("Set3").ActiveSelf());
    // A shown set starts black; a hidden one does not hear the boards start.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LongCable("Set1", i).cableRenderer->SharedMaterial().get(), NeonCableOf("Black"));
        // The start of a board is what gives its long cable a colour. The renderer's black was
        // checked just before, since from here the cable knows its red material.
        game::SegmentsControllerEvents::SegmentStarted.Raise(boards[i], i);
        EXPECT_EQ(LongCable("Set1", i).GetNeonCableMaterial(), Color("Red")->neonCable);
    }
    // Board 0 was started above, yet the hidden set has taken no colour from it.
    EXPECT_EQ(LongCable("Set0", 0).GetNeonCableMaterial(), nullptr);

    // The next stage has two boards: the layouts swap.
    boards.resize(2);
    // The third board still exists in the world but is no longer announced, and the number
    // announced is what selects the sets.
    Spawn();
    EXPECT_TRUE(At("Set0").ActiveSelf());
    EXPECT_FALSE(At("Set1").ActiveSelf());
    EXPECT_FALSE(At("Set2").ActiveSelf());
}

TEST_F(NeonCables, EachTargetTakesTheNearestFreeShortCable) {
    // Short cable bases sit at x = -1, 0, 1 on connector 0.
    struct Case {
        const char* what;
        std::vector<TargetSpec> targets;
        std::vector<int> expected;  // short cable index per target, -1 for none
    };
    // The bases differ in x alone, so x decides. In the first case red at 0.9 takes cable 2; blue
    // at 0.8 is nearest to it as well, but finds it taken and gets cable 1, 0.8 away, over cable
    // 0, 1.8 away. In the last case red takes cable 1, and blue is 1 away from both cables left,
    // so the earlier one wins.
    const Case cases[] = {
        {"nearest, then nearest free", {{"Red", 0.9f}, {"Blue", 0.8f}}, {2, 1}},
        {"skipped target gets none", {{"Red", -1.0f, true}, {"Blue", -0.9f}}, {-1, 0}},
        {"tie goes to the earlier cable", {{"Red", -0.5f}}, {0}},
        {"tie with the nearest taken", {{"Red", 0.0f}, {"Blue", 0.0f}}, {1, 0}},
    };
    // One layout serves all the cases, so each later Spawn must also drop the pairs made by the
    // one before it.
    SpawnLayout({SetJson("One", 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (game::SegmentView* board : boards) world.World().Destroy(&board->GetGameObject());
        // Lets the destruction take effect before the next boards are announced.
        world.Frames(1);
        boards.clear();
        AddBoard(c.targets);
        Spawn();
        // Marks the cables that a target should have received; the loop at the end checks that the
        // rest are off.
        std::vector<bool> used(3, false);
        for (size_t t = 0; t < c.targets.size(); ++t) {
            if (c.expected[t] < 0) continue;
            game::SegmentTargetToNeonCable& cable = ShortCable("Set0", 0, c.expected[t]);
            used[c.expected[t]] = true;
            EXPECT_TRUE(cable.connected);
            EXPECT_TRUE(cable.GetGameObject().ActiveSelf());
            ASSERT_NE(cable.GetConnectedTarget(), nullptr);
            // The two targets of a case have different colours, so the colour is enough to show
            // which of them got the cable.
            EXPECT_EQ(cable.GetConnectedTarget()->expectedColor, Color(c.targets[t].color));
            // The colour shows unlit, the light starting at the loose end.
            EXPECT_EQ(cable.GetCableRenderer()->SharedMaterial()->Shader(), "NeonCable");
            const engine::Material* material = cable.GetCableRenderer()->GetMaterial(0);
            EXPECT_EQ(material->GetFloat("_Distance", -1.0f), 0.0f);
            const Vec3 tip = cable.attachableTip->GetTransform().Position();
            // The fallback of -9 lies far from any tip, so a material without the point cannot
            // pass by chance.
            EXPECT_EQ(material->GetVector("_PointPosition", engine::Vec4(-9.0f)), engine::Vec4(tip, 0.0f));
        }
        for (int i = 0; i < 3; ++i) {
            if (used[i]) continue;
            EXPECT_FALSE(ShortCable("Set0", 0, i).connected) << i;
            EXPECT_FALSE(ShortCable("Set0", 0, i).GetGameObject().ActiveSelf()) << i;
        }
    }
}

TEST_F(NeonCables, AConnectorShortOfCablesServesWhatItCanAndSaysWhere) {
    // A connector with a single short cable, for a board that has two targets.
    SpawnLayout({R"({"name": "S", "components": [{"type": "StageNeonConnectionCablesSet"}], "children": [)" +
                 LongCableJson(0, 0.0f, {0.0f}) + "]}"});
    AddBoard({{"Red", 0.0f}, {"Blue", 1.0f}});
    // Must exist before Spawn, since the message is logged while the cables are being handed out.
    engine::LogCapture log;
    Spawn();
    // The message has to name both the connector that ran out and the target left without a cable.
    EXPECT_TRUE(log.Contains("Layout/Set0/Cable0/Connector"));
    EXPECT_TRUE(log.Contains("Board0/Target1"));
    // Targets are served in board order, so the first one keeps the cable.
    EXPECT_EQ(ShortCable("Set0", 0, 0).GetConnectedTarget()->expectedColor, Color("Red"));
}

// Parts destroyed while a layout is shown (a link of a short cable, a whole short cable, a whole set)
// are passed over by the freeze, the lighting and the next spawn.
TEST_F(NeonCables, PartsDestroyedWhileALayoutIsShownArePassedOver) {
    // One board shows Set0 and leaves Set1 hidden, so the parts destroyed below belong to a shown
    // set and to a hidden one.
    SpawnLayout({SetJson("One", 1), SetJson("Two", 2)});
    // Red at -1 takes cable 0 and blue at 1 takes cable 2, which leaves cable 1 free for the
    // second Spawn.
    AddBoard({{"Red", -1.0f}, {"Blue", 1.0f}});
    Spawn();
    game::SegmentTargetToNeonCable& kept = ShortCable("Set0", 0, 0);
    ASSERT_TRUE(kept.connected);
    ASSERT_TRUE(ShortCable("Set0", 0, 2).connected);
    // Index 1 is the link between the base and the tip. The list holds references that turn false
    // once their body is destroyed, so the entry stays but is empty.
    world.World().Destroy(kept.GetAllRigidbodies()[1].Get());
    world.World().Destroy(&At("Set0/Cable0/Connector/Short2"));
    world.World().Destroy(&At("Set1"));
    world.Frames(1);
    EXPECT_FALSE(kept.GetAllRigidbodies()[1]);
    // Past the 0.5 s after which the bodies freeze, so the freeze has had to walk over the empty
    // entry.
    world.Seconds(0.6f);
    for (const engine::Ref<engine::RigidBody>& body : kept.GetAllRigidbodies())
        EXPECT_TRUE(!body || body->isKinematic);
    game::SegmentsControllerEvents::SegmentFinished.Raise(boards[0], 0);
    EXPECT_TRUE(kept.IsLitUp());

    // Blue's former cable is gone and red takes cable 0 again, so blue gets cable 1, the only one
    // left.
    Spawn();
    EXPECT_FALSE(kept.IsLitUp());
    EXPECT_EQ(kept.GetConnectedTarget()->expectedColor, Color("Red"));
    EXPECT_EQ(ShortCable("Set0", 0, 1).GetConnectedTarget()->expectedColor, Color("Blue"));
}

TEST_F(NeonCables, AShortCableHangsFreezesIsPulledToItsBoxAndLightsWhenItsBoardIsSolved) {
    // With targets at x = 0 and x = 5, each board's target stands level with the middle short
    // cable of its own connector, index 1.
    SpawnLayout({SetJson("Two", 2)});
    AddBoard({{"Red", 0.0f}});
    AddBoard({{"Blue", 5.0f}});
    Spawn();
    game::SegmentTargetToNeonCable& cable = ShortCable("Set0", 0, 1);
    game::SegmentTargetToNeonCable& other = ShortCable("Set0", 1, 1);
    ASSERT_TRUE(cable.connected);
    // The link hangs freely under physics while the base and the tip are kinematic; the tip is
    // moved by code towards its box.
    engine::RigidBody* link = cable.GetAllRigidbodies()[1].Get();
    EXPECT_FALSE(link->isKinematic);
    EXPECT_TRUE(cable.attachableTip->isKinematic);

    const Vec3 point = boards[0]->GetTargetsInSegment()[0]->neonCableAttachementPoint->Position();
    // The tip starts about 1 away: it hangs at z = 1 and height 0, and the point is at z = 0 and
    // height 0.2.
    const float before = glm::distance(cable.attachableTip->GetTransform().Position(), point);
    world.Seconds(0.4f);
    // At 0.4 s the link still swings, yet the tip is already on its way: the pull does not wait
    // for the freeze.
    EXPECT_FALSE(link->isKinematic);
    EXPECT_LT(glm::distance(cable.attachableTip->GetTransform().Position(), point), before);
    world.Seconds(0.2f);
    // 0.6 s have passed in all, beyond the 0.5 s limit.
    for (const engine::Ref<engine::RigidBody>& body : cable.GetAllRigidbodies())
        EXPECT_TRUE(body->isKinematic);
    // The freeze does not stop the pull, which goes on until the tip sits on the attachment point.
    world.Seconds(3.0f);
    EXPECT_NEAR(glm::distance(cable.attachableTip->GetTransform().Position(), point), 0.0f, 1e-3f);

    // Board 1 solved: only its cables light, from the box end, and keep growing.
    game::SegmentsControllerEvents::SegmentFinished.Raise(boards[1], 1);
    EXPECT_FALSE(cable.IsLitUp());
    EXPECT_TRUE(other.IsLitUp());
    EXPECT_FALSE(ShortCable("Set0", 1, 0).IsLitUp());  // no target
    world.Seconds(1.0f);
    // One second at a speed of 2. At 60 frames a second a frame adds about 0.033, so the tolerance
    // allows for being one frame off.
    EXPECT_NEAR(other.GetLitUpDistance(), 2.0f, 0.05f);
    // The material must be given the same distance that the cable keeps for itself.
    EXPECT_EQ(other.GetCableRenderer()->GetMaterial(0)->GetFloat("_Distance"), other.GetLitUpDistance());
    world.Seconds(1.0f);
    EXPECT_NEAR(other.GetLitUpDistance(), 4.0f, 0.05f);

    // The next spawn hides and re-arms everything.
    Spawn();
    EXPECT_FALSE(other.IsLitUp());
    EXPECT_EQ(other.GetLitUpDistance(), 0.0f);
    // The link is released again, so the hanging time starts anew for the new stage.
    EXPECT_FALSE(link->isKinematic);
}

TEST_F(NeonCables, LongCablesLightTowardsTheSignOnlyWhenTheStageIsWon) {
    SpawnLayout({SetJson("Two", 2)});
    AddBoard({{"Red", 0.0f}});
    AddBoard({{"Blue", 5.0f}});
    // Losing comes first on the same layout, so the count of one after the win also shows that the
    // lost stage started nothing.
    for (bool success : {false, true}) {
        SCOPED_TRACE(success ? "won" : "lost");
        Spawn();
        // The boards are started and finished in both rounds, which leaves the result of the stage
        // as the only difference.
        for (int i = 0; i < 2; ++i) {
            game::SegmentsControllerEvents::SegmentStarted.Raise(boards[i], i);
            game::SegmentsControllerEvents::SegmentFinished.Raise(boards[i], i);
        }
        game::StagesControllerEvents::StageFinished.Raise(0, success);
        for (int i = 0; i < 2; ++i) {
            game::StageNeonConnectionCableView& cable = LongCable("Set0", i);
            EXPECT_EQ(cable.LitAnimationsStarted(), success ? 1 : 0) << i;
            if (!success) {
                EXPECT_EQ(cable.cableRenderer->SharedMaterial().get(), NeonCableOf("Black")) << i;
                continue;
            }
            EXPECT_EQ(cable.cableRenderer->SharedMaterial()->Shader(), "NeonCable");
            // The light starts at the connector, on the boards' side, and runs from there to the
            // sign.
            const Vec3 connector = cable.GetAssosiatedNeonConnector()->GetTransform().Position();
            EXPECT_EQ(LongMaterial(cable)->GetVector("_PointPosition"), engine::Vec4(connector, 0.0f));
        }
        if (!success) continue;
        EXPECT_EQ(LongCable("Set0", 0).GetNeonCableMaterial(), Color("Red")->neonCable);
        EXPECT_EQ(LongCable("Set0", 1).GetNeonCableMaterial(), Color("Blue")->neonCable);
        // Connector (x, 0, 2) to end (x, 3, 6): 5 long, lit to 6. Dark through the delay, then filling.
        world.Seconds(0.95f);
        // 0.95 s is still within the delay of 1 s.
        EXPECT_EQ(LongDistance(LongCable("Set0", 0)), 0.0f);
        world.Seconds(0.4f);
        // 1.35 s in all, so 0.35 s of the 0.75 s fill: at an even pace that would be 2.8 of 6. The
        // wide bounds do not tie the test to a particular easing.
        EXPECT_GT(LongDistance(LongCable("Set0", 0)), 1.5f);
        EXPECT_LT(LongDistance(LongCable("Set0", 0)), 4.5f);
        world.Seconds(0.5f);
        // 1.85 s is past the end of the fill at 1.75 s, so the distance has settled at its final
        // value.
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(LongDistance(LongCable("Set0", i)), 6.0f, 1e-4f) << i;
    }
}

TEST_F(NeonCables, ABoardWithoutTargetsLeavesItsLongCableBlack) {
    SpawnLayout({SetJson("Two", 2)});
    AddBoard({{"Red", 0.0f}});
    // A board without targets has no colour to pass on, so its start leaves the long cable without
    // one to light in.
    AddBoard({});
    Spawn();
    for (int i = 0; i < 2; ++i) game::SegmentsControllerEvents::SegmentStarted.Raise(boards[i], i);
    game::StagesControllerEvents::StageFinished.Raise(0, true);
    // Longer than the whole delay and fill of 1.75 s, so the second cable is dark because it never
    // started, not because it is late.
    world.Seconds(2.0f);
    EXPECT_GT(LongDistance(LongCable("Set0", 0)), 0.0f);
    EXPECT_EQ(LongCable("Set0", 1).cableRenderer->SharedMaterial().get(), NeonCableOf("Black"));
    EXPECT_EQ(LongCable("Set0", 1).LitAnimationsStarted(), 0);
}

TEST_F(NeonCables, WithTheNeonCameraKeyEachLongCableLightsWithItsOwnBoardAndNotAtTheWin) {
    // Set before the layout is spawned, so the key is there whether it is read at creation or at
    // an event.
    world.Settings().SetInt(game::stored_keys::kDebugNeonCamera, 1);
    SpawnLayout({SetJson("Two", 2)});
    AddBoard({{"Red", 0.0f}});
    AddBoard({{"Blue", 5.0f}});
    Spawn();
    for (int i = 0; i < 2; ++i) game::SegmentsControllerEvents::SegmentStarted.Raise(boards[i], i);
    // Just the first board is solved, so the second cable staying at zero shows that they light
    // separately.
    game::SegmentsControllerEvents::SegmentFinished.Raise(boards[0], 0);
    EXPECT_EQ(LongCable("Set0", 0).LitAnimationsStarted(), 1);
    EXPECT_EQ(LongCable("Set0", 1).LitAnimationsStarted(), 0);
    EXPECT_TRUE(ShortCable("Set0", 0, 1).IsLitUp());
    // Starting half a fill behind, it stays dark 0.375 s past the delay.
    world.Seconds(1.3f);
    // The fill would start to show at 1 + 0.375 = 1.375 s, half of the 0.75 s fill after the
    // delay; 1.3 s is just short of that.
    EXPECT_EQ(LongDistance(LongCable("Set0", 0)), 0.0f);
    world.Seconds(0.3f);
    // 1.6 s in all, about 0.2 s after the light has begun to show.
    EXPECT_GT(LongDistance(LongCable("Set0", 0)), 0.0f);

    game::SegmentsControllerEvents::SegmentFinished.Raise(boards[1], 1);
    game::StagesControllerEvents::StageFinished.Raise(0, true);
    // Both cables were started by their own boards. A count of 2 would mean that the win had
    // started them again.
    EXPECT_EQ(LongCable("Set0", 0).LitAnimationsStarted(), 1);
    EXPECT_EQ(LongCable("Set0", 1).LitAnimationsStarted(), 1);
}

}  // namespace
}  // namespace levels_test
