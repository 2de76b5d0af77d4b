// Pictures for the interface rendered once from a small scene: the front end makes each asked-for
// picture one time, into a texture of the asked size that shows the scene's object on its backdrop.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <vector>

#include "engine/frontend/gl/SpriteBaker.h"
#include "engine/render/SpriteBakes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

class SpriteBakeTest : public RenderTest {};

// A red ball in the middle of a dark blue backdrop, seen from the front.
engine::Camera* RedBall(engine::World& world, const std::shared_ptr<engine::Material>& red, int* builds) {
    ++*builds;
    engine::GameObject* ball = world.CreateObject("Ball");
    auto* mesh = ball->AddComponent<engine::MeshRenderer>();
    mesh->shape = engine::MeshShape::Sphere;
    mesh->size = Vec3(1.0f);
    mesh->SetSharedMaterial(red);
    engine::GameObject* eye = world.CreateObject("Eye");
    eye->GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.05f, 0.1f, 0.4f, 1.0f};
    camera->SetEnabled(false);
    return camera;
}

TEST_F(SpriteBakeTest, EachPictureIsRenderedOnceIntoItsSprite) {
    engine::SpriteBakes::Reset();
    int builds = 0;
    const auto red = MakeMaterial("Unlit", {0.9f, 0.1f, 0.1f, 1.0f}, "Red");
    ASSERT_TRUE(engine::SpriteBakes::Request(
        {"test/ball", 64, 48, [&](engine::World& world) { return RedBall(world, red, &builds); }}));
    EXPECT_FALSE(engine::SpriteBakes::Request(
        {"test/ball", 64, 48, [&](engine::World& world) { return RedBall(world, red, &builds); }}))
        << "a name is asked for once";
    // A scene with nothing to show makes no picture.
    ASSERT_TRUE(engine::SpriteBakes::Request({"test/none", 8, 8, [](engine::World&) { return nullptr; }}));

    engine::frontend::SpriteBaker baker;
    engine::frontend::SceneRenderer& scene = _window->Scene();
    EXPECT_EQ(baker.BakeNew(scene), 1);
    EXPECT_EQ(baker.BakeNew(scene), 0) << "nothing new was asked for";
    EXPECT_EQ(builds, 1);

    const GLuint texture = scene.Textures().Get("test/ball", "sprites");
    ASSERT_NE(texture, scene.Textures().White()) << "the sprite is the picture, not a missing file";
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 48);
    std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    auto at = [&](int x, int y) {
        const unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    };
    const Color centre = at(w / 2, h / 2), corner = at(1, 1);
    EXPECT_GT(centre.r, 0.6f) << "ball " << Describe(centre);
    EXPECT_LT(centre.b, 0.3f) << "ball " << Describe(centre);
    EXPECT_GT(corner.b, 0.3f) << "backdrop " << Describe(corner);
    EXPECT_LT(corner.r, 0.15f) << "backdrop " << Describe(corner);
    EXPECT_EQ(centre.a, 1.0f);
    engine::SpriteBakes::Reset();
}

}  // namespace
}  // namespace render_test
