// A shipped sign seen from the lit-sign camera pose: dark tubes before the stage is won, glowing tubes
// in their colours afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/BuildTree.h"
#include "engine/render/Camera.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/config/CameraConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/neon/NeonController.h"
#include "game/neon/NeonSignFlat.h"
#include "game/neon/NeonView.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

// The mean colour of a 3x3 block, x and y from the top-left.
Color Block(const engine::frontend::Image& image, int x, int y) {
    // The sums hold raw bytes, so dividing by 255 * n gives a mean in 0..1: nine pixels with red
    // 51 sum to 459, and 459 / (255 * 9) is 0.2. Clamping repeats edge pixels instead of dropping
    // them, which keeps n at 9 even in a corner.
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const std::uint8_t* p =
                image.At(std::clamp(x + dx, 0, image.width - 1), std::clamp(y + dy, 0, image.height - 1));
            r += p[0];
            g += p[1];
            b += p[2];
            ++n;
        }
    return {r / (255.0f * n), g / (255.0f * n), b / (255.0f * n), 1.0f};
}

// The two numbers answer different questions: a white tube is bright but has yellowness 0, pure
// yellow (1, 1, 0) scores 1 and cyan (0, 1, 1) scores -0.5.
struct Glow {
    float brightness = 0.0f;  // mean of the brightest channel over the tube's points
    float yellowness = 0.0f;  // mean of (red + green) / 2 - blue
};

TEST(NeonSignGlowTest, WonStageMakesTheSignsTubesGlowOnScreen) {
    std::string reason;
    engine::frontend::GameWindow* window = SharedWindow(reason);
    if (!window) GTEST_SKIP() << reason;

    testing_support::TestWorld tw(engine::build_tree::ContentDir());
    auto* neons = tw.Content().Find<game::NeonsConfig>("Neons");
    auto* cameraConfig = tw.Content().Find<game::CameraConfig>("Camera");
    ASSERT_NE(neons, nullptr);
    ASSERT_NE(cameraConfig, nullptr);
    // Both configs are in the container before the controller is spawned further down; keep that
    // order.
    tw.Container().Bind(neons);
    tw.Container().Bind(cameraConfig);

    // The camera where the game puts it to look at a lit sign.
    engine::GameObject* cameraObject = tw.World().CreateObject("Camera");
    cameraObject->GetTransform().SetPosition(cameraConfig->neonPosition);
    cameraObject->GetTransform().SetRotation(engine::EulerDegrees(cameraConfig->neonRotation));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = cameraConfig->neonFOV;
    camera->nearClip = cameraConfig->neonClipping.x;
    camera->farClip = cameraConfig->neonClipping.y;
    camera->backgroundColor = cameraConfig->backgroundColor;

    tw.AddTemplate("NeonControllerOnly", R"({"name": "Neon", "components": [{"type": "NeonController"}]})");
    auto* controller = tw.Spawn("NeonControllerOnly")->GetComponent<game::NeonController>();
    // Stage 0 shows the first sign: the flat bolt, yellow inside a cyan ring.
    game::SegmentsControllerEvents::SegmentsForStageCreated.Raise(0, nullptr, {nullptr});
    // No frame runs between the event and this call, so the sign has to be there as soon as Raise
    // returns.
    game::NeonView* sign = controller->GetSpawnedNeon();
    ASSERT_NE(sign, nullptr);
    auto* flat = dynamic_cast<game::NeonSignFlat*>(sign->GetSignRenderer());
    ASSERT_NE(flat, nullptr);
    // at(0) throws on an empty list, and the cast gives null for another renderer type, so a
    // changed sign fails here instead of being measured wrongly.
    auto* bolt = dynamic_cast<engine::TubeRenderer*>(flat->Renderers().at(0).Get());
    ASSERT_NE(bolt, nullptr);
    tw.Frames(1);

    // Renders and averages over the bolt's bones. The picture is taken before Present because a
    // back buffer's contents are undefined after a swap. With no bones the means would be 0 / 0, a
    // NaN that fails the comparisons at the end.
    const auto measure = [&] {
        window->Render(tw.World());
        const engine::frontend::Image image = window->Capture();
        window->Present();
        Glow glow;
        int n = 0;
        for (engine::Transform* bone : bolt->bones) {
            const Vec3 s = camera->WorldToScreenPoint(bone->Position(), image.width, image.height);
            // Block clamps its coordinates, so a bone outside the picture would quietly return an
            // edge pixel; these four checks make that visible.
            EXPECT_GT(s.x, 0.0f);
            EXPECT_LT(s.x, static_cast<float>(image.width));
            EXPECT_GT(s.y, 0.0f);
            EXPECT_LT(s.y, static_cast<float>(image.height));
            // Screen y counts from the bottom and image rows from the top, hence the flip: in a
            // picture 960 high, y 100 becomes row 859.
            const Color c = Block(image, static_cast<int>(std::lround(s.x)),
                                  image.height - 1 - static_cast<int>(std::lround(s.y)));
            glow.brightness += std::max({c.r, c.g, c.b});
            glow.yellowness += (c.r + c.g) * 0.5f - c.b;
            ++n;
        }
        glow.brightness /= static_cast<float>(n);
        glow.yellowness /= static_cast<float>(n);
        return glow;
    };

    // Has to be measured before StageFinished is raised, as the same sign is reused for the lit
    // picture.
    const Glow dark = measure();
    game::StagesControllerEvents::StageFinished.Raise(0, true);
    tw.Seconds(6.0f);
    ASSERT_TRUE(sign->IsLitUp());
    const Glow lit = measure();

    EXPECT_LT(dark.brightness, 0.45f) << "unlit tubes are dim";
    EXPECT_GT(lit.brightness, 0.7f) << "lit tubes glow";
    // The gap is checked on its own: 0.44 dark and 0.71 lit would pass both limits above, yet
    // differ by only 0.27.
    EXPECT_GT(lit.brightness, dark.brightness + 0.3f);
    EXPECT_GT(lit.yellowness, 0.25f) << "in the bolt's yellow";
}

}  // namespace
}  // namespace render_test
