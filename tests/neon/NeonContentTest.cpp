// The signs the game ships: every one in the list is placed, has a part for each of its colours, lights
// fully on a won stage and brings its light up, and nothing complains on the way. The neon tuning is
// checked for the faults the loader refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentError.h"

#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/config/CameraConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/neon/NeonController.h"
#include "game/neon/NeonSignFlat.h"
#include "game/neon/NeonSignSpatial.h"
#include "game/neon/NeonView.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs the neon signs through the real content loader, once with the shipped files and once with
// small faulty ones. The first test spawns a bare neon controller, raises the stage events the
// level flow would raise, and checks the sign it places for each list entry, from its parts to its
// light. The captured log must stay empty to the end. The second test writes a content tree to a
// temporary folder for each fault and expects the load to throw an error that names the place and
// the reason.
TEST(ShippedSignsTest, EverySignLightsFullyWithItsLight) {
    engine::LogCapture log;
    testing_support::TestWorld tw(engine::build_tree::ContentDir());
    auto* neons = tw.Content().Find<game::NeonsConfig>("Neons");
    ASSERT_NE(neons, nullptr);
    // Both configs go into the container before the controller is spawned, so they are there when
    // it is created.
    tw.Container().Bind(neons);
    tw.Container().Bind(tw.Content().Find<game::CameraConfig>("Camera"));
    tw.AddTemplate("NeonControllerOnly", R"({"name": "Neon", "components": [{"type": "NeonController"}]})");
    auto* controller = tw.Spawn("NeonControllerOnly")->GetComponent<game::NeonController>();
    ASSERT_GE(neons->neons.size(), 5u);

    for (std::size_t stage = 0; stage < neons->neons.size(); ++stage) {
        const std::string id = neons->neons[stage]->id;
        SCOPED_TRACE(id);
        // Placing is driven by the event alone: the controller has the new sign ready as soon as
        // the call returns, with no frame needed. The null segments are enough for that.
        game::SegmentsControllerEvents::SegmentsForStageCreated.Raise(static_cast<int>(stage), nullptr,
                                                                      {nullptr, nullptr});
        game::NeonView* sign = controller->GetSpawnedNeon();
        ASSERT_NE(sign, nullptr);
        ASSERT_NE(sign->GetSignRenderer(), nullptr);
        const int parts = sign->PartCount();
        EXPECT_GE(parts, 2);
        if (auto* flat = dynamic_cast<game::NeonSignFlat*>(sign->GetSignRenderer())) {
            // A flat sign has a separate renderer for each part, while a spatial one has a single
            // tube renderer whose strokes and materials must both match the part count.
            EXPECT_EQ(static_cast<int>(flat->Renderers().size()), parts) << "one tube per part";
        } else {
            auto* spatial = dynamic_cast<game::NeonSignSpatial*>(sign->GetSignRenderer());
            ASSERT_NE(spatial, nullptr);
            auto* tube = dynamic_cast<engine::TubeRenderer*>(spatial->GetNeonRenderer());
            ASSERT_NE(tube, nullptr);
            EXPECT_EQ(tube->StrokeCount(), parts) << "one stroke per part";
            EXPECT_EQ(tube->MaterialCount(), parts);
        }
        engine::Light* light = sign->GetGameObject().GetComponentInChildren<engine::Light>(true);
        ASSERT_NE(light, nullptr);
        // Read before the stage is won, so the final comparison is with the intensity the sign was
        // placed with, not one reached while lighting.
        const float authored = light->intensity;

        game::StagesControllerEvents::StageFinished.Raise(static_cast<int>(stage), true);
        // Long enough for the longest delay and fade-in in the lighting tests, about 2 s each,
        // with room to spare.
        tw.Seconds(6.0f);
        EXPECT_TRUE(sign->IsLitUp());
        EXPECT_TRUE(light->Enabled());
        EXPECT_NEAR(light->intensity, authored, 1e-4f);
    }
    // The message after the check is only evaluated on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// One broken config and two pieces of text that the error message must contain. Both are searched
// as substrings, so the place may also include the file name.
struct FaultCase {
    const char* json;
    const char* where;  // the JSON place the message names
    const char* says;
};

TEST(NeonContentTest, FaultyTuningIsRefusedNamingFileAndPlace) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const fs::path root = fs::temp_directory_path() / ("plugline-neon-faults-" + std::to_string(::getpid()));
    // The particles case sets only a minimum of 4, so it is the default maximum that falls below
    // it. In the last case the place has index 1 because the asset without a view is second in a
    // list counted from zero.
    const FaultCase cases[] = {
        {R"({"type": "NeonsConfig", "neons": []})", "/neons", "the neon list is empty"},
        {R"({"type": "NeonsConfig", "neons": ["Sign"], "lightUpDelayMin": 3, "lightUpDelayMax": 1})",
         "/lightUpDelayMax", "below its minimum"},
        {R"({"type": "NeonsConfig", "neons": ["Sign"], "particlesDelayMin": 4})", "/particlesDelayMax",
         "below its minimum"},
        {R"({"assets": [{"type": "NeonsConfig", "id": "Neons", "neons": ["Sign"]}, {"type": "NeonConfig", "id": "NoView"}]})",
         "Neons.json at /assets/1/view", "needs a view template"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts every case from an empty tree, so nothing written for the previous one is loaded
        // again.
        fs::remove_all(root);
        fs::create_directories(root / "config");
        fs::create_directories(root / "templates" / "neon");
        std::ofstream(root / "templates" / "neon" / "Sign.json") << R"({"name": "Sign"})";
        // A valid sign, so that the name used in the neon lists resolves and the fault under test
        // is the only one.
        std::ofstream(root / "config" / "Signs.json")
            << R"({"assets": [{"type": "NeonConfig", "id": "Sign", "view": "neon/Sign"}]})";
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the load reads it.
        std::ofstream(root / "config" / "Neons.json") << c.json;
        engine::ContentDatabase content(root);
        try {
            content.LoadAll();
            // Reached only if the load did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded without a fault";
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
    fs::remove_all(root);
}

}  // namespace
