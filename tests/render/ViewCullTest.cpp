// What lies wholly outside the view is left out before it is drawn, and nothing that reaches into the
// view is: an object whose centre is off screen but whose end is on it, one moved by its mesh offset,
// a cable whose bones all lie outside but whose tube crosses the screen.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/ViewFrustum.h"
#include "engine/render/Material.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

using engine::Mat4;

TEST(ViewFrustumTest, ABoxIsOutsideOnlyWhenWhollyBeyondOnePlane) {
    // From (0, 0, -5) towards +Z: 90° wide and high: at z = 0 it reaches x = ±5; it sees from
    // z = -4 to 15.
    const Mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 20.0f) *
                                glm::lookAtLH(Vec3(0, 0, -5), Vec3(0), Vec3(0, 1, 0));
    const engine::ViewFrustum frustum(viewProjection);
    const Vec3 unitMin(-0.5f), unitMax(0.5f);
    auto at = [](const Vec3& p) { return glm::translate(Mat4(1.0f), p); };
    struct Case {
        const char* what;
        Mat4 model;
        bool outside;
    };
    const Case cases[] = {
        {"in the middle", at({0, 0, 0}), false},
        {"wholly left", at({-7, 0, 0}), true},
        {"over the left edge", at({-5.4f, 0, 0}), false},
        {"behind the camera", at({0, 0, -7}), true},
        {"across the near plane", at({0, 0, -4}), false},
        {"beyond the far plane", at({0, 0, 16}), true},
        {"scaled up to reach in", glm::scale(at({-6.5f, 0, 0}), Vec3(3.0f)), false},
        {"scaled down outside", glm::scale(at({-6.5f, 0, 0}), Vec3(0.5f)), true},
        // A long box laid along the view by its rotation, from behind the camera into the view.
        {"turned to reach in",
         glm::scale(glm::rotate(at({0, 0, -6}), glm::radians(-90.0f), Vec3(0, 1, 0)), Vec3(10, 1, 1)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.Outside(c.model, unitMin, unitMax), c.outside) << c.what;
}

class ViewCullTest : public RenderTest {};

TEST_F(ViewCullTest, OnlyWhatIsWhollyOffScreenIsLeftOut) {
    // From (0, 0, -5) towards the origin: at z = 0 the view reaches about x = ±1.62, y = ±2.89.
    AddCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    AddMesh("Beside", engine::MeshShape::Box, {-6, 0, 0}, Vec3(1), MakeMaterial("Unlit", red, "Red"));
    AddMesh("Behind", engine::MeshShape::Box, {0, 0, -8}, Vec3(1), MakeMaterial("Unlit", red, "Red"));
    // Its centre is off the right edge; its left end is on screen.
    AddMesh("Reaching", engine::MeshShape::Box, {3.0f, 1.5f, 0}, {3.2f, 0.4f, 0.4f},
            MakeMaterial("Unlit", green, "Green"));
    // Placed off screen, drawn on it by its offset.
    engine::MeshRenderer* moved = AddMesh("Moved", engine::MeshShape::Box, {5.0f, -1.5f, 0}, Vec3(0.4f),
                                          MakeMaterial("Unlit", white, "White"));
    moved->offset = {-4.5f, 0, 0};
    // Both bones above and below the screen; the tube between them crosses it.
    AddTube("Cable", {{-1, -5, 0}, {-1, 5, 0}}, 0.1f, MakeMaterial("Unlit", blue, "Blue"));
    Tw().Frames(1);
    const engine::frontend::Image image = Render();
    EXPECT_EQ(_window->Scene().LastStats().culled, 2);
    const Color reaching = ColorAt(image, {1.5f, 1.5f, -0.2f});
    const Color movedColor = ColorAt(image, {0.5f, -1.5f, -0.2f});
    const Color cable = ColorAt(image, {-1.0f, 0.0f, -0.1f});
    EXPECT_GT(reaching.g, 0.9f) << Describe(reaching);
    EXPECT_GT(movedColor.r + movedColor.g + movedColor.b, 2.7f) << Describe(movedColor);
    EXPECT_GT(cable.b, 0.9f) << Describe(cable);
}

}  // namespace
}  // namespace render_test
