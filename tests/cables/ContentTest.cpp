// The shipped cable-play content: every template of cables, boxes, props and boards builds with the
// bindings the game makes, the installers bind the shipped tuning, and each cable is a chain of its
// length class with a male plug at each end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TubeRenderer.h"
#include "game/cables/AttachementPointsInstaller.h"
#include "game/cables/CableInstaller.h"
#include "game/cables/InputInstaller.h"
#include "game/colors/ElectroColorConnector.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

// Builds each template on its own and checks its injected fields against the board's container. No
// segment is started, as only the bindings and the content are needed.
TEST(CableContent, EveryTemplateBuildsWithTheGamesBindings) {
    CableBoard board({"boards/TestBoard", false, {}});
    engine::ContentDatabase& content = board.Test().Content();
    // Not made current, so the board's world stays the current one while the templates are built
    // here.
    engine::World scratch(/*makeCurrent=*/false);
    std::vector<std::string> checked;
    for (const std::string& path : content.TemplatePaths()) {
        // rfind returns 0 when the path starts with the prefix and something non-zero otherwise,
        // so a path is skipped only if all four fail. "boxes/Socket" gives 0 for the second prefix
        // and is kept.
        if (path.rfind("cables/", 0) && path.rfind("boxes/", 0) && path.rfind("props/", 0) &&
            path.rfind("boards/", 0))
            continue;
        SCOPED_TRACE(path);
        const engine::TemplateSpec& desc = content.Template(path);
        engine::InstantiateOptions options;
        // The objects are built and checked but their handlers don't run, so no template starts to
        // play in the scratch world.
        options.runHandlers = false;
        options.checkInjection = &board.Test().Container();
        EXPECT_NO_THROW(
            engine::InstantiateSpec(scratch, content, desc.root, desc.scopeCount, nullptr, options));
        checked.push_back(path);
    }
    // Without this list the loop would pass even if a folder had vanished from the content.
    // Templates beyond those named are allowed.
    for (const char* expected :
         {"boards/TestBoard", "boxes/SlidingSocket", "boxes/Socket", "boxes/SourceBox", "boxes/TargetBox",
          "cables/DamagedCable", "cables/LongCable", "cables/MediumCable", "cables/MicroCable", "cables/Plug",
          "cables/ShortCable", "cables/TinyCable", "props/Floor", "props/Ground", "props/StageBounds"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), expected), checked.end()) << expected;
}

TEST(CableContent, TheInstallersBindTheShippedTuning) {
    CableBoard board({"boards/TestBoard", false, {}});
    engine::ContentDatabase& content = board.Test().Content();
    // A fresh container, so that the bindings made by CableBoard cannot stand in for one an
    // installer leaves out.
    engine::Container container;
    content.Find<game::CableInstaller>("CableInstaller")->InstallBindings(container);
    content.Find<game::AttachementPointsInstaller>("AttachementPointsInstaller")->InstallBindings(container);
    content.Find<game::InputInstaller>("InputInstaller")->InstallBindings(container);
    // Compares addresses: the installer has to bind the very asset that content holds, and an
    // equal copy would fail.
    EXPECT_EQ(container.Resolve<game::CableConfig>(), &board.CableTuning());
    EXPECT_EQ(container.Resolve<game::AttachementPointsConfig>(), &board.SocketTuning());
    EXPECT_EQ(container.Resolve<game::InputConfig>(), &board.TouchTuning());
}

// What one cable template should come out as; `bodies` counts the whole chain, the two end bodies
// included.
struct CableShape {
    const char* path;
    game::CableLengthType type;
    std::size_t bodies;
};

TEST(CableContent, EachCableIsAChainOfItsClassWithAMalePlugAtEachEnd) {
    CableBoard board({"boards/TestBoard", false, {}});
    const std::vector<CableShape> shapes = {{"cables/MicroCable", game::CableLengthType::Micro, 4},
                                            {"cables/TinyCable", game::CableLengthType::Tiny, 6},
                                            {"cables/ShortCable", game::CableLengthType::Short, 12},
                                            {"cables/MediumCable", game::CableLengthType::Medium, 17},
                                            {"cables/LongCable", game::CableLengthType::Long, 21}};
    std::vector<game::CableView*> cables;
    // Laid side by side, 0.5 apart along z from -1 to 1, just above the floor, so that the cables
    // don't start on top of each other.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        cables.push_back(engine::Instantiate(shapes[i].path, nullptr, Vec3(-1.0f, 0.04f, -1.0f + 0.5f * i),
                                             engine::Quat(1, 0, 0, 0))
                             ->GetComponent<game::CableView>());
    board.Frames(2);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(shapes[i].path);
        game::CableView& cable = *cables[i];
        EXPECT_EQ(cable.cableLengthType, shapes[i].type);
        // The order of this list matters to the checks below: its first and last entries are the
        // ends that carry the plugs.
        const auto& transforms = cable.GetCableJointsTransforms();
        ASSERT_EQ(transforms.size(), shapes[i].bodies);
        // The tube is drawn over the chain, end to end.
        const auto* tube = cable.GetGameObject().GetComponent<engine::TubeRenderer>();
        ASSERT_NE(tube, nullptr);
        // Same transforms in the same order; the tube would be drawn crossed if two bones were
        // swapped.
        EXPECT_EQ(tube->bones, transforms);
        EXPECT_EQ(cable.GetMeshRenderer(), tube);
        // Laid out, it rests well short of its limit.
        EXPECT_LT(cable.GetCurrentLength(), 0.85f * cable.GetStretchLimit());
        // A plug at each end, on the chain's end bodies, male, its point carrying a colour connector.
        const auto& tips = cable.GetTips();
        ASSERT_EQ(tips.size(), 2u);
        // The tips are listed in chain order too, so the front tip belongs to the first body and
        // the back tip to the last.
        EXPECT_EQ(&tips.front()->GetRigidbody()->GetTransform(), transforms.front());
        EXPECT_EQ(&tips.back()->GetRigidbody()->GetTransform(), transforms.back());
        for (game::CableTipView* tip : tips) {
            // Asserted, not expected, because the following lines dereference the point; the
            // connector is asserted for the same reason.
            ASSERT_NE(tip->attachementPoint, nullptr);
            EXPECT_TRUE(tip->attachementPoint->IsMale());
            EXPECT_TRUE(tip->attachementPoint->CanPickUp());
            EXPECT_EQ(tip->attachementPoint->GetAssosiatedRigidbody(), tip->GetRigidbody());
            ASSERT_NE(tip->attachementPoint->assosiatedConnector, nullptr);
        }
        // The two plugs' connectors are one for colour.
        const auto& links = tips.front()->attachementPoint->assosiatedConnector->GetHardAttachedConnectors();
        // Exactly one hard link, to the connector at the other end: a colour that reaches one plug
        // is then shared by the other.
        EXPECT_EQ(links, std::vector<game::ElectroColorConnector*>{
                             tips.back()->attachementPoint->assosiatedConnector.Get()});
        // The cable as a whole answers with the front plug's connector, which is enough because
        // the two are linked.
        EXPECT_EQ(cable.GetColorConnector(), tips.front()->attachementPoint->assosiatedConnector);
        // Every link is held to the one before it.
        for (std::size_t b = 1; b < transforms.size(); ++b) {
            // Starts at the second body, as each joint sits on the later body and points back to
            // the one before. A Micro cable of 4 bodies thus has 3 joints to check.
            const auto* joint = transforms[b]->GetGameObject().GetComponent<engine::ChainJoint>();
            ASSERT_NE(joint, nullptr);
            EXPECT_EQ(&joint->connectedBody->GetTransform(), transforms[b - 1]);
        }
    }
}

// Checks the two boxes of the test board from the socket's side, before any plug has touched them.
TEST(CableContent, BoxSocketsCarryTheBoxesConnector) {
    CableBoard board({"boards/TestBoard", false, {}});
    for (const char* box : {"Source", "Target"}) {
        SCOPED_TRACE(box);
        auto& point = board.Point(std::string(box) + "/Socket/Point");
        // Compared by address: a plug in this socket has to meet the box's own connector for
        // colour to pass between them.
        EXPECT_EQ(point.assosiatedConnector,
                  &board.Get<game::ElectroColorConnector>(std::string(box) + "/Connector"));
        // The socket is the counterpart of the male plugs checked above, and it is free to take
        // one from the start.
        EXPECT_FALSE(point.IsMale());
        EXPECT_TRUE(point.CanAttach());
        EXPECT_NE(point.GetAssosiatedRigidbody(), nullptr);
        // Kinematic, so a plugged cable that pulls on the socket cannot drag it away.
        EXPECT_TRUE(point.GetAssosiatedRigidbody()->isKinematic);
    }
}

}  // namespace
}  // namespace cables_test
