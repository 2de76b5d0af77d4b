// A cable near its stretch limit looks it: where it is stretched most it turns hot orange and glows,
// and it draws thinner, while a slack cable of the same colour beside it keeps its own colour.
// With PLUGLINE_SCREENSHOT_DIR set the frame is also saved there as cable-tension.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Material.h"
#include "engine/render/TubeRenderer.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

class CableTensionLookTest : public RenderTest {};

TEST_F(CableTensionLookTest, AStretchedCableGlowsWhereItIsStretched) {
    AddCamera({0.0f, 3.0f, -2.3f}, {0.0f, 0.0f, 0.6f});
    AddMesh("Floor", engine::MeshShape::Box, {0, -0.1f, 0.5f}, {4.0f, 0.2f, 4.0f},
            MakeMaterial("Standard", {0.12f, 0.12f, 0.16f, 1}, "Floor"));
    AddMesh("Box", engine::MeshShape::RoundedBox, {0.0f, 0.2f, 0.9f}, {0.5f, 0.4f, 0.5f},
            MakeMaterial("Standard", {0.2f, 0.2f, 0.25f, 1}, "Box"));
    const Color blue{0.2f, 0.45f, 1.0f, 1.0f};
    // Slack, in front; stretched round the box's front corner, behind it.
    AddTube("Slack",
            {{-0.9f, 0.04f, -0.2f}, {-0.3f, 0.04f, -0.35f}, {0.3f, 0.04f, -0.35f}, {0.9f, 0.04f, -0.2f}},
            0.032f, MakeMaterial("Cable", blue, "SlackBlue"));
    std::shared_ptr<engine::Material> tight = MakeMaterial("Cable", blue, "TightBlue");
    tight->SetFloat("_Tension", 0.9f);
    tight->SetFloat("_TensionAt", 0.5f);
    AddTube("Tight", {{-0.9f, 0.04f, 0.3f}, {-0.3f, 0.04f, 0.6f}, {0.3f, 0.04f, 0.6f}, {0.9f, 0.04f, 0.3f}},
            0.032f * (1.0f - 0.35f * 0.9f), tight);
    Tw().Frames(1);
    const engine::frontend::Image image = Render();
    if (const char* dir = std::getenv("PLUGLINE_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(_window->SaveScreenshot(std::filesystem::path(dir) / "cable-tension.png", error))
            << error;
    }
    const Color slack = ColorAt(image, {0.0f, 0.07f, -0.35f});
    const Color hot = ColorAt(image, {0.0f, 0.06f, 0.6f});
    // The slack cable is blue; the stretched one, in its middle, is warm.
    EXPECT_GT(slack.b, slack.r) << Describe(slack);
    EXPECT_GT(hot.r, hot.b) << Describe(hot);
    EXPECT_GT(hot.r, 0.5f) << Describe(hot);
}

}  // namespace
}  // namespace render_test
