// Each material value the game writes changes what is drawn in the way its shader promises: a
// highlight brightens, a blink reddens, a glow spot lights up, neon comes up along the sign, the neon
// cable lights within its distance, a floor fills up to its limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

float Luma(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

class MaterialLookTest : public RenderTest {
protected:
    // A 1.2 × 1.2 quad facing the camera at the origin (the screen spans about ±0.97 across), drawn
    // with `material`; `blinkOn` first waits for the on half of the cable's warning blink (5 per second).
    engine::frontend::Image DrawQuad(const std::shared_ptr<engine::Material>& material,
                                     bool blinkOn = false) {
        if (!_camera) AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
        if (!_quad) _quad = AddMesh("Quad", engine::MeshShape::Quad, {0, 0, 0}, {1.2f, 1.2f, 1.0f}, material);
        _quad->SetSharedMaterial(material);
        Tw().Frames(1);
        auto phase = [] { return std::fmod(engine::Time::TimeSinceStart() * 5.0, 1.0); };
        while (blinkOn && (phase() < 0.6 || phase() > 0.9)) Tw().Frames(1, 1.0f / 240.0f);
        return Render();
    }
    engine::MeshRenderer* _quad = nullptr;
};

struct LookCase {
    const char* what;
    const char* shader;
    Color color;
    std::function<void(engine::Material&)> before;
    std::function<void(engine::Material&)> after;
    Vec3 sample;
    // True when the change shows; gets the colour before and after.
    std::function<bool(const Color&, const Color&)> shows;
    bool blinkOn = false;
};

TEST_F(MaterialLookTest, EachValueTheGameWritesShows) {
    auto brighter = [](float by) {
        return [by](const Color& a, const Color& b) { return Luma(b) > Luma(a) + by; };
    };
    auto dimmer = [](float by) {
        return [by](const Color& a, const Color& b) { return Luma(b) < Luma(a) - by; };
    };
    const Vec3 centre{0.0f, 0.0f, 0.0f};
    const std::vector<LookCase> cases = {
        {"cable highlight (_Animate)",
         "Cable",
         {0.2f, 0.4f, 0.8f, 1},
         [](auto& m) { m.SetFloat("_Animate", 0); },
         [](auto& m) { m.SetFloat("_Animate", 1); },
         centre,
         brighter(0.1f)},
        {"cable warning blink (_WARNINGBLINK_ON)",
         "Cable",
         {0.9f, 0.9f, 0.9f, 1},
         [](auto&) {},
         [](auto& m) { m.EnableKeyword("_WARNINGBLINK_ON"); },
         centre,
         [](const Color& a, const Color& b) { return b.r > b.g * 2.0f && a.r < a.g * 1.3f; },
         true},
        {"power box glow spot (_Animate at _Pos)",
         "PowerBox",
         {0.1f, 0.35f, 0.5f, 1},
         [](auto& m) {
             m.SetVector("_Pos", {0, 0, 0, 0}), m.SetFloat("_AnimSpeed", 0), m.SetFloat("_Animate", 0);
         },
         [](auto& m) {
             m.SetVector("_Pos", {0, 0, 0, 0}), m.SetFloat("_AnimSpeed", 0), m.SetFloat("_Animate", 1);
         },
         centre,
         brighter(0.15f)},
        {"power box master (_Master)",
         "PowerBox",
         {0.1f, 0.35f, 0.5f, 1},
         [](auto& m) {
             m.SetVector("_Pos", {0, 0, 0, 0}), m.SetFloat("_Animate", 1), m.SetFloat("_AnimSpeed", 0);
         },
         [](auto& m) {
             m.SetVector("_Pos", {0, 0, 0, 0}), m.SetFloat("_Animate", 1), m.SetFloat("_AnimSpeed", 0),
                 m.SetFloat("_Master", 0);
         },
         centre,
         dimmer(0.15f)},
        {"power box spot radius (_Rad)",
         "PowerBox",
         {0.9f, 0.3f, 0.1f, 1},
         [](auto& m) {
             m.SetVector("_Pos", {0, 0, 0, 0}), m.SetFloat("_Animate", 1), m.SetFloat("_AnimSpeed", 0),
                 m.SetFloat("_Rad", 0.2f);
         },
         [](auto& m) {
             m.SetVector("_Pos", {0, 0, 0, 0}), m.SetFloat("_Animate", 1), m.SetFloat("_AnimSpeed", 0),
                 m.SetFloat("_Rad", 0.9f);
         },
         {0.4f, 0.0f, 0.0f},
         brighter(0.1f)},
        {"flat neon power (_OverallPower)",
         "NeonFlat",
         {1.0f, 0.2f, 0.6f, 1},
         [](auto& m) { m.SetFloat("_OverallPower", 0); },
         [](auto& m) { m.SetFloat("_OverallPower", 1); },
         centre,
         brighter(0.2f)},
        {"flat neon unlit look (_EditModeMix, _EditModeColor, _UseBGColor)",
         "NeonFlat",
         {1.0f, 0.2f, 0.6f, 1},
         [](auto& m) {
             m.SetColor("_EditModeColor", {0.1f, 0.8f, 0.1f, 1});
         },
         [](auto& m) {
             m.SetColor("_EditModeColor", {0.1f, 0.8f, 0.1f, 1}), m.SetFloat("_EditModeMix", 1),
                 m.SetFloat("_UseBGColor", 1);
         },
         centre,
         [](const Color& a, const Color& b) { return b.g > b.r && a.r > a.g; }},
        {"flat neon light front (_Value)",
         "NeonFlat",
         {0.2f, 0.9f, 1.0f, 1},
         [](auto& m) { m.SetFloat("_Value", -1); },
         [](auto& m) { m.SetFloat("_Value", -0.15f); },
         centre,
         brighter(0.2f)},
        {"spatial neon power (_OverallPower)",
         "NeonSpatial",
         {0.2f, 1.0f, 0.3f, 1},
         [](auto& m) { m.SetFloat("_OverallPower", 0); },
         [](auto& m) { m.SetFloat("_OverallPower", 1); },
         centre,
         brighter(0.2f)},
        {"neon cable lit within _Distance of _PointPosition",
         "NeonCable",
         {1.0f, 0.5f, 0.1f, 1},
         [](auto& m) {
             m.SetVector("_PointPosition", {0, 0, 0, 0}), m.SetFloat("_Distance", 0);
         },
         [](auto& m) {
             m.SetVector("_PointPosition", {0, 0, 0, 0}), m.SetFloat("_Distance", 0.5f);
         },
         centre,
         brighter(0.25f)},
        {"neon cable dark beyond _Distance",
         "NeonCable",
         {1.0f, 0.5f, 0.1f, 1},
         [](auto& m) {
             m.SetVector("_PointPosition", {-0.6f, 0, 0, 0}), m.SetFloat("_Distance", 0.4f);
         },
         [](auto& m) {
             m.SetVector("_PointPosition", {-0.6f, 0, 0, 0}), m.SetFloat("_Distance", 1.2f);
         },
         {0.2f, 0.0f, 0.0f},
         brighter(0.25f)},
        {"floor fill limit (_ColorDistanceLimit)",
         "FloorGradient",
         {0.9f, 0.8f, 0.1f, 1},
         [](auto& m) {
             m.SetFloat("_ColorDistanceLimit", -8), m.SetFloat("_Rotation", 1.5707963f),
                 m.SetVector("_Start", {-1, 0, 0, 0}), m.SetVector("_End", {3, 0, 0, 0});
         },
         [](auto& m) {
             m.SetFloat("_ColorDistanceLimit", 14.5f), m.SetFloat("_Rotation", 1.5707963f),
                 m.SetVector("_Start", {-1, 0, 0, 0}), m.SetVector("_End", {3, 0, 0, 0});
         },
         centre,
         brighter(0.25f)},
    };
    for (const LookCase& c : cases) {
        auto before = MakeMaterial(c.shader, c.color, "Before");
        c.before(*before);
        auto after = MakeMaterial(c.shader, c.color, "After");
        c.after(*after);
        const Color a = ColorAt(DrawQuad(before, c.blinkOn), c.sample);
        const Color b = ColorAt(DrawQuad(after, c.blinkOn), c.sample);
        EXPECT_TRUE(c.shows(a, b)) << c.what << ": before " << Describe(a) << ", after " << Describe(b);
    }
}

TEST_F(MaterialLookTest, LitNeonGlowsPastItsEdgeThroughTheBloom) {
    auto neon = MakeMaterial("NeonFlat", {1.0f, 0.2f, 0.6f, 1});
    const Vec3 beside{0.68f, 0.0f, 0.0f};  // a little outside the quad's right edge
    const float withBloom = ColorAt(DrawQuad(neon), beside).r;
    engine::RenderSettings::Current().bloom = false;
    const float without = ColorAt(DrawQuad(neon), beside).r;
    engine::RenderSettings::Current().bloom = true;
    neon->SetFloat("_OverallPower", 0);
    const float dark = ColorAt(DrawQuad(neon), beside).r;
    EXPECT_GT(withBloom, without + 0.03f);
    EXPECT_GT(withBloom, dark + 0.03f);
    EXPECT_LT(without, 0.02f) << "nothing is drawn there but the halo";
}

TEST_F(MaterialLookTest, TheHalosFaintTailFadesOutWithoutSteps) {
    // Outward from the quad's right edge along the middle row: where the halo is down to a few levels,
    // neighbouring pixels differ by a level or two at most (a flat plateau ending in a sharp edge
    // reads as a box drawn round whatever glows).
    auto neon = MakeMaterial("NeonFlat", {1.0f, 0.2f, 0.6f, 1});
    const engine::frontend::Image image = DrawQuad(neon);
    const Vec3 edge = _camera->WorldToScreenPoint({0.62f, 0.0f, 0.0f}, image.width, image.height);
    const int y = image.height / 2;
    int faint = 0;
    for (int x = static_cast<int>(edge.x) + 1; x < image.width; ++x) {
        const int here = image.At(x, y)[0], before = image.At(x - 1, y)[0];
        if (before > 16) continue;
        ++faint;
        EXPECT_LE(std::abs(here - before), 2) << "red " << before << " then " << here << " at x " << x;
    }
    EXPECT_GT(faint, 10) << "the row never reached the halo's faint tail";
}

TEST_F(MaterialLookTest, NeonLightRunsFromTheStartMarkerToTheEnd) {
    // Markers from left to right: "_Rotation" is the angle from (start - end) to forward about up.
    auto neon = MakeMaterial("NeonFlat", {0.2f, 0.9f, 1.0f, 1});
    neon->SetVector("_StartPoint", {-1, 0, 0, 0});
    neon->SetVector("_EndPoint", {1, 0, 0, 0});
    neon->SetFloat("_Rotation", 90.0f);
    neon->SetFloat("_Value", -1.0f + 0.85f * 0.5f);  // half way
    const engine::frontend::Image half = DrawQuad(neon);
    const float left = Luma(ColorAt(half, {-0.35f, 0, 0})), right = Luma(ColorAt(half, {0.35f, 0, 0}));
    EXPECT_GT(left, right + 0.2f) << "the light has reached the left half only: " << left << " vs " << right;
}

TEST_F(MaterialLookTest, FloorGradientRunsFromStartToEndAlongItsRotation) {
    auto floor = MakeMaterial("FloorGradient", {0.9f, 0.1f, 0.1f, 1});
    floor->SetColor("_EndColor", {0.1f, 0.1f, 0.9f, 1});
    floor->SetVector("_Start", {-1, 0, 0, 0});
    floor->SetVector("_End", {1, 0, 0, 0});
    floor->SetFloat("_Rotation", 1.5707963f);  // end - start along +x
    const engine::frontend::Image image = DrawQuad(floor);
    const Color left = ColorAt(image, {-0.55f, 0, 0}), right = ColorAt(image, {0.55f, 0, 0});
    EXPECT_GT(left.r, left.b) << Describe(left);
    EXPECT_GT(right.b, right.r) << Describe(right);
}

TEST_F(MaterialLookTest, CableTextureTilesAlongTheCableByItsScale) {
    AddCamera({0.0f, 0.0f, -2.2f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    auto cable = MakeMaterial("Cable", {0.9f, 0.9f, 0.9f, 1});
    AddTube("Cable", {{-1.0f, 0, 0}, {1.0f, 0, 0}}, 0.2f, cable);
    auto ribs = [&](float tiling) {
        cable->SetTextureScale("_MainTex", {tiling, 1.0f});
        Tw().Frames(1);
        const engine::frontend::Image image = Render();
        // Brightness along the cable's front line, and how often it crosses its mean.
        std::vector<float> row;
        for (int i = 0; i <= 200; ++i)
            row.push_back(Luma(ColorAt(image, {-0.65f + 1.3f * i / 200.0f, 0, -0.2f})));
        float mean = 0;
        for (float v : row) mean += v / static_cast<float>(row.size());
        int crossings = 0;
        for (std::size_t i = 1; i < row.size(); ++i)
            crossings += (row[i - 1] - mean) * (row[i] - mean) < 0.0f;
        return crossings;
    };
    const int few = ribs(1.0f), many = ribs(8.0f);
    EXPECT_GE(many, 8) << "8 repeats along the cable";
    EXPECT_LE(few, 4) << "one repeat along the cable";
}

// A plain white texture is left out of the program (nothing to sample); any other texture still shows,
// and both ways draw white the same.
TEST_F(MaterialLookTest, OnlyAPlainWhiteTextureIsLeftUnsampled) {
    for (const char* shader : {"Standard", "PowerBox", "Unlit"}) {
        auto material = MakeMaterial(shader, {0.8f, 0.7f, 0.6f, 1});
        const Color plain = ColorAt(DrawQuad(material), {0, 0, 0});
        material->SetTextureScale("_MainTex", {2.0f, 1.0f});  // still white, but sampled
        const Color sampled = ColorAt(DrawQuad(material), {0, 0, 0});
        material->SetTexture("_MainTex", "black");
        const Color black = ColorAt(DrawQuad(material), {0, 0, 0});
        EXPECT_NEAR(Luma(plain), Luma(sampled), 0.01f)
            << shader << ": " << Describe(plain) << " vs " << Describe(sampled);
        EXPECT_LT(Luma(black), Luma(plain) - 0.15f)
            << shader << ": the black texture is drawn " << Describe(black);
    }
}

// A light standing right in front of a small object lights a spot on it, brightest nearest the light;
// lit per vertex, the quad's four equally distant corners would light it evenly.
TEST_F(MaterialLookTest, ALightAmongAnObjectsSurfacesLightsASpotOnIt) {
    auto material = MakeMaterial("Standard", {0.6f, 0.6f, 0.6f, 1});
    const Color unlit = ColorAt(DrawQuad(material), {0, 0, 0});
    engine::GameObject* go = World().CreateObject("Lamp");
    go->GetTransform().SetPosition({0.0f, 0.0f, -0.3f});
    auto* lamp = go->AddComponent<engine::Light>();
    lamp->range = 3.0f;
    lamp->intensity = 1.5f;
    const engine::frontend::Image lit = DrawQuad(material);
    const Color centre = ColorAt(lit, {0, 0, 0}), edge = ColorAt(lit, {0.45f, 0.45f, 0});
    EXPECT_GT(Luma(centre), Luma(unlit) + 0.2f) << Describe(centre) << " against " << Describe(unlit);
    EXPECT_GT(Luma(centre), Luma(edge) + 0.15f) << Describe(centre) << " against " << Describe(edge);
}

}  // namespace
}  // namespace render_test
