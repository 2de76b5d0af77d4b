// Texts in the world: drawn where their alignment puts them and as tall as their character height, in
// their object's plane (so a rotation lays them on the floor), hidden behind what stands in front,
// baked again when they change, and skipped with one message when there is no font.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "engine/frontend/gl/WorldTextDrawer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

using engine::Alignment;

// The pixels the text's colour reached (its red channel over a black background), top-down.
struct Ink {
    int count = 0;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    int Width() const { return count ? maxX - minX + 1 : 0; }
    int Height() const { return count ? maxY - minY + 1 : 0; }
};

Ink FindInk(const engine::frontend::Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] < 100 || p[0] < 2 * p[1]) continue;  // red, not grey
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

class WorldTextTest : public RenderTest {
protected:
    engine::TextMesh* AddText(const std::string& text, Alignment alignment, const Vec3& position,
                              const Vec3& rotation = Vec3(0.0f)) {
        engine::GameObject* go = World().CreateObject("Text");
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetRotation(engine::EulerDegrees(rotation));
        auto* mesh = go->AddComponent<engine::TextMesh>();
        mesh->text = text;
        mesh->alignment = alignment;
        mesh->characterHeight = kHeight;
        mesh->color = {1.0f, 0.25f, 0.2f, 1.0f};
        return mesh;
    }
    // Where a world point lands, in pixels from the top-left.
    engine::Vec2 Screen(const engine::frontend::Image& image, const Vec3& world) const {
        const Vec3 s = _camera->WorldToScreenPoint(world, image.width, image.height);
        return {s.x, static_cast<float>(image.height - 1) - s.y};
    }
    // Pixels per world unit at `distance` straight ahead of the camera.
    float PixelsPerUnit(const engine::frontend::Image& image, float distance) const {
        return static_cast<float>(image.height) /
               (2.0f * distance * std::tan(glm::radians(_camera->fieldOfView) * 0.5f));
    }
    static constexpr float kHeight = 0.3f;
};

TEST_F(WorldTextTest, ATextShowsWhereItsAlignmentPutsItAtItsCharacterHeight) {
    struct Case {
        Alignment alignment;
        // Checks the ink's box against the origin's pixel (ox, oy).
        std::function<bool(const Ink&, float ox, float oy)> placed;
        const char* where;
    };
    const float slack = 4.0f;
    const Case cases[] = {
        {Alignment::MiddleCenter,
         [&](const Ink& k, float ox, float oy) {
             return std::abs((k.minX + k.maxX) * 0.5f - ox) < 8.0f && k.minY < oy && k.maxY > oy;
         },
         "centred on the origin"},
        {Alignment::LowerLeft,
         [&](const Ink& k, float ox, float oy) { return k.minX > ox - slack && k.maxY < oy + slack; },
         "right of and above the origin"},
        {Alignment::UpperRight,
         [&](const Ink& k, float ox, float oy) { return k.maxX < ox + slack && k.minY > oy - slack; },
         "left of and below the origin"},
    };
    AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        engine::TextMesh* text = AddText("HHHH", c.alignment, {0, 0, 0});
        Tw().Frames(1);
        const engine::frontend::Image image = Render();
        const Ink ink = FindInk(image);
        const engine::Vec2 origin = Screen(image, {0, 0, 0});
        ASSERT_GT(ink.count, 500) << "no text drawn";
        EXPECT_TRUE(c.placed(ink, origin.x, origin.y))
            << "ink x " << ink.minX << ".." << ink.maxX << ", y " << ink.minY << ".." << ink.maxY
            << "; origin " << origin.x << ", " << origin.y;
        // A capital is most of the character height; four of them are wider than tall.
        const float height = kHeight * PixelsPerUnit(image, 3.0f);
        EXPECT_GT(ink.Height(), 0.55f * height);
        EXPECT_LT(ink.Height(), 1.0f * height);
        EXPECT_GT(ink.Width(), 2 * ink.Height());
        engine::Destroy(&text->GetGameObject());
        Tw().Frames(1);
    }
}

TEST_F(WorldTextTest, ARotationLaysTheTextInItsObjectsPlane) {
    // Looking straight down, world +Z is up on the screen.
    AddCamera({0.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    engine::TextMesh* flat = AddText("HHHH", Alignment::UpperCenter, {0, 0, 0}, {90, 0, 0});
    Tw().Frames(1);
    engine::frontend::Image image = Render();
    Ink ink = FindInk(image);
    const engine::Vec2 origin = Screen(image, {0, 0, 0});
    ASSERT_GT(ink.count, 500) << "a text lying on the floor is seen from above";
    // Its lines run down from the origin towards -Z: below the origin on the screen, full height.
    EXPECT_GT(ink.minY, origin.y - 4.0f);
    EXPECT_GT(ink.Height(), 0.55f * kHeight * PixelsPerUnit(image, 4.0f));
    EXPECT_GT(ink.Width(), 2 * ink.Height());

    // Unrotated it stands up and is seen edge on: nothing to see.
    flat->GetTransform().SetRotation(engine::EulerDegrees(Vec3(0.0f)));
    Tw().Frames(1);
    image = Render();
    EXPECT_LT(FindInk(image).count, 20);
}

TEST_F(WorldTextTest, WhatStandsInFrontHidesIt) {
    AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    AddText("HHHH", Alignment::MiddleCenter, {0, 0, 0});
    AddMesh("Wall", engine::MeshShape::Box, {0.0f, 0.4f, -1.0f}, {3.0f, 0.8f, 0.1f},
            MakeMaterial("Unlit", {0.2f, 0.6f, 1.0f, 1.0f}));
    Tw().Frames(1);
    const engine::frontend::Image image = Render();
    const Ink ink = FindInk(image);
    ASSERT_GT(ink.count, 100) << "the lower half of the text shows below the wall";
    // The wall's lower edge is level with the camera: it covers everything above the origin's row.
    EXPECT_GT(ink.minY, Screen(image, {0.0f, 0.0f, 0.0f}).y - 4.0f);
}

TEST_F(WorldTextTest, AChangedTextIsBakedAgainAndAHiddenOneIsNotDrawn) {
    AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    engine::TextMesh* text = AddText("HH", Alignment::MiddleCenter, {0, 0, 0});
    Tw().Frames(1);
    const int narrow = FindInk(Render()).Width();
    ASSERT_GT(narrow, 0);
    text->text = "HHHHHH";
    Tw().Frames(1);
    EXPECT_GT(FindInk(Render()).Width(), 2.5f * narrow);

    // Wrapping at a width of about two letters stacks the six in three lines.
    text->wrapWidth = 2.2f * kHeight;
    text->text = "HH HH HH";
    Tw().Frames(1);
    const engine::frontend::Image image = Render();
    const Ink wrapped = FindInk(image);
    EXPECT_LT(wrapped.Width(), 1.5f * narrow);
    EXPECT_GT(wrapped.Height(), 2.5f * kHeight * PixelsPerUnit(image, 3.0f));

    text->GetGameObject().SetActive(false);
    Tw().Frames(1);
    EXPECT_EQ(FindInk(Render()).count, 0);
}

TEST_F(WorldTextTest, WithoutAFontTheSceneDrawsAndSaysOnceWhatWasMissing) {
    AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    AddText("HHHH", Alignment::MiddleCenter, {0, 0, 0});
    AddMesh("Box", engine::MeshShape::Box, {0.6f, -0.6f, 0.0f}, {0.3f, 0.3f, 0.3f},
            MakeMaterial("Unlit", {0.2f, 0.6f, 1.0f, 1.0f}));
    Tw().Frames(1);

    // A renderer of its own, so that the shared window keeps its font for the other tests.
    engine::frontend::SceneRenderer renderer(engine::build_tree::ContentDir());
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    ASSERT_NE(renderer.WorldTexts(), nullptr);
    const std::string missing = "/nonexistent/plugline-test-font.ttf";
    renderer.WorldTexts()->SetFontFile(missing);
    engine::LogCapture log;
    engine::frontend::Image image;
    for (int frame = 0; frame < 3; ++frame) {
        renderer.Render(World(), _window->Width(), _window->Height(), _camera);
        image = _window->Capture();
    }
    EXPECT_EQ(log.Count(missing), 1);
    EXPECT_TRUE(log.Contains("texts in the world"));
    EXPECT_TRUE(renderer.WorldTexts()->FontMissing());
    EXPECT_EQ(FindInk(image).count, 0);
    const Color box = ColorAt(image, {0.6f, -0.6f, 0.0f});
    EXPECT_GT(box.b, 0.6f) << "the rest of the scene still draws: " << Describe(box);
}

}  // namespace
}  // namespace render_test
