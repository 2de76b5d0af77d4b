#pragma once
// One hidden 540×960 window shared by a test suite, scenes built in code, and pixel reads in world
// terms ("the colour where this point lands on the screen"). A suite skips, saying why, only when no
// window can be opened at all (no display and no offscreen driver).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/frontend/GameWindow.h"
#include "engine/frontend/gl/SceneRenderer.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TubeRenderer.h"
#include "tests/support/TestWorld.h"

namespace render_test {

using engine::Color;
using engine::Vec3;

// Opens the shared window on first use; null (with the reason) when no display can be opened.
engine::frontend::GameWindow* SharedWindow(std::string& reason);

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& World() { return _tw->World(); }
    testing_support::TestWorld& Tw() { return *_tw; }

    // A camera at `position` looking at `target` (world up).
    engine::Camera* AddCamera(const Vec3& position, const Vec3& target,
                              const Color& background = {0.05f, 0.05f, 0.08f, 1});
    engine::MeshRenderer* AddMesh(const std::string& name, engine::MeshShape shape, const Vec3& position,
                                  const Vec3& size, std::shared_ptr<engine::Material> material);
    engine::TubeRenderer* AddTube(const std::string& name, const std::vector<Vec3>& points, float radius,
                                  std::shared_ptr<engine::Material> material);
    static std::shared_ptr<engine::Material> MakeMaterial(const std::string& shader, const Color& color,
                                                          const std::string& name = "");

    // Renders the world and reads the frame back.
    engine::frontend::Image Render();
    // The average colour (0..1) of a 5×5 block where the world point lands in the last rendered frame.
    Color ColorAt(const engine::frontend::Image& image, const Vec3& world) const;
    // Same for a pixel given from the top-left.
    static Color PixelAt(const engine::frontend::Image& image, int x, int y, int radius = 2);

    engine::frontend::GameWindow* _window = nullptr;
    engine::Camera* _camera = nullptr;

private:
    std::unique_ptr<testing_support::TestWorld> _tw;
};

// Readable colour output in failure messages.
std::string Describe(const Color& c);

}  // namespace render_test
