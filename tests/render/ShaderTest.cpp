// Every shader file compiles and links in every keyword variant, and reads what it declares; the
// values the game sets on each kind of material are among what its shader reads.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "engine/frontend/gl/ShaderLibrary.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

using engine::frontend::ShaderLibrary;

std::filesystem::path ShaderDirectory() {
    return std::filesystem::path(engine::build_tree::ContentDir()) / "shaders";
}

// Compiling needs a current GL context, which the shared window opened in RenderTest's SetUp
// provides; without a window these tests are skipped.
class ShaderTest : public RenderTest {};

TEST_F(ShaderTest, EveryShaderCompilesAndReadsWhatItDeclares) {
    ShaderLibrary library(ShaderDirectory());
    const std::vector<std::string> names = library.Names();
    ASSERT_FALSE(names.empty()) << "no shaders under " << ShaderDirectory();
    for (const std::string& name : names) {
        std::string error;
        const auto info = ShaderLibrary::Load(ShaderDirectory(), name, error);
        ASSERT_TRUE(info) << error;
        // Every combination of the shader's keywords is a program the game may ask for.
        const std::size_t variants = std::size_t{1} << info->keywords.size();
        // Counts through the keyword sets: with two keywords, masks 0 to 3 mean none, the first,
        // the second and both.
        for (std::size_t mask = 0; mask < variants; ++mask) {
            std::vector<std::string> defines;
            // The same names are kept twice: the list goes to Compile, the set to ReadIn.
            std::set<std::string, std::less<>> enabled;
            for (std::size_t k = 0; k < info->keywords.size(); ++k)
                if (mask & (std::size_t{1} << k)) {
                    defines.push_back(info->keywords[k]);
                    enabled.insert(info->keywords[k]);
                }
            // Calls Compile directly instead of asking the library for a program, so that the
            // build log is at hand for the failure message.
            auto result = ShaderLibrary::Compile(*info, defines);
            ASSERT_TRUE(result.program) << name << " does not build:\n" << result.log;
            for (const auto& p : info->properties) {
                // A property may be meant for certain keywords only. ReadIn tells whether this set
                // is one of them; without the check, variants that rightly ignore the property
                // would fail.
                if (!p.ReadIn(enabled)) continue;
                EXPECT_TRUE(result.program->Reads(p.name))
                    << name << " declares " << p.name << " but does not read it (keywords: " << defines.size()
                    << ")";
            }
        }
    }
}

TEST_F(ShaderTest, ACompileErrorComesWithTheShadersLog) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("plugline-shaders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The broken shader includes a file by a path relative to its own folder, so the includes are
    // copied beside it. Overwriting lets the copy succeed over files left in a folder of the same
    // name.
    std::filesystem::copy(
        ShaderDirectory() / "include", dir / "include",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The property and the uniform are spelled _Color, but main uses the undeclared _Colour. Only
    // the fragment stage contains the mistake, so the log can be checked for naming the right
    // stage.
    std::ofstream(dir / "Broken.glsl")
        << "//! property _Color color 1 1 1 1\n#include \"include/Surface.glsl\"\n"
           "#ifdef FRAGMENT\nuniform vec4 _Color;\nvoid main() { outColor = _Colour; }\n#endif\n";
    std::string error;
    const auto info = ShaderLibrary::Load(dir, "Broken", error);
    // Loading succeeds because it does not compile anything; the mistake comes to light only in
    // Compile.
    ASSERT_TRUE(info) << error;
    const auto result = ShaderLibrary::Compile(*info, {});
    EXPECT_FALSE(result.program);
    EXPECT_NE(result.log.find("Broken.glsl (fragment)"), std::string::npos) << result.log;
    EXPECT_NE(result.log.find("_Colour"), std::string::npos) << result.log;

    // Through the library the fault is logged once, and the draw is skipped.
    engine::LogCapture log;
    // A new library, created once the capture is running, so its messages are counted from the
    // start. Two requests with a single message show that it remembers the failure.
    ShaderLibrary library(dir);
    EXPECT_EQ(library.Program("Broken"), nullptr);
    EXPECT_EQ(library.Program("Broken"), nullptr);
    EXPECT_EQ(log.Count("does not compile"), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(ShaderTest, TheGamesMaterialValuesAreReadByTheirShaders) {
    struct Case {
        const char* shader;
        std::vector<std::string> properties;
        std::vector<std::string> keywords;
    };
    // A value the game starts to set on one of these materials belongs in this table too. The flat
    // and spatial neon shaders are held to the same 13 properties.
    const std::vector<Case> cases = {
        {"Cable", {"_Color", "_MainTex", "_Animate"}, {"_WARNINGBLINK_ON"}},
        {"PowerBox", {"_Color", "_Pos", "_Rad", "_Animate", "_AnimSpeed", "_Master"}, {}},
        {"NeonFlat",
         {"_Color", "_OverallPower", "_EditModeMix", "_EditModeColor", "_MinimumPower", "_Value",
          "_UseBGColor", "_StartPoint", "_EndPoint", "_Rotation", "_CenterPoint", "_LitDirection", "_Offset"},
         {}},
        {"NeonSpatial",
         {"_Color", "_OverallPower", "_EditModeMix", "_EditModeColor", "_MinimumPower", "_Value",
          "_UseBGColor", "_StartPoint", "_EndPoint", "_Rotation", "_CenterPoint", "_LitDirection", "_Offset"},
         {}},
        {"NeonCable", {"_Color", "_PointPosition", "_Distance"}, {}},
        {"FloorGradient", {"_Start", "_End", "_Rotation", "_Color", "_ColorDistanceLimit"}, {}},
        {"Standard", {"_Color", "_MainTex"}, {}},
        {"Particle", {"_Color"}, {}},
    };
    ShaderLibrary library(ShaderDirectory());
    for (const Case& c : cases) {
        const engine::frontend::ShaderInfo* info = library.Find(c.shader);
        ASSERT_NE(info, nullptr) << c.shader;
        for (const std::string& k : c.keywords)
            EXPECT_TRUE(info->HasKeyword(k)) << c.shader << " lacks keyword " << k;
        // Built with no keywords on, so each listed property must be read by the plain variant;
        // the keywords in the table are only checked for being declared.
        engine::frontend::ShaderProgram* program = library.Program(*info, {});
        ASSERT_NE(program, nullptr) << c.shader;
        for (const std::string& p : c.properties) {
            // Two separate faults: a property can be declared but unused, or read by the program
            // without being declared.
            EXPECT_NE(info->FindProperty(p), nullptr) << c.shader << " does not declare " << p;
            EXPECT_TRUE(program->Reads(p)) << c.shader << " does not read " << p;
        }
    }
}

// Two materials with the same shader are drawn in two renders, so the unknown value and keyword
// come up four times and must still be reported once each.
TEST_F(ShaderTest, AValueNoShaderReadsIsReportedOncePerShader) {
    AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    auto material = MakeMaterial("Cable", {1, 1, 0, 1}, "Cable_Test");
    // The control: a value the shader does read, which must not appear in the log.
    material->SetFloat("_Animate", 1.0f);
    material->SetFloat("_Glitter", 2.0f);
    material->EnableKeyword("_SPARKLE_ON");
    AddMesh("A", engine::MeshShape::Sphere, {-0.6f, 0, 0}, Vec3(0.5f), material);
    // The clone is a material of its own carrying the same unknown value, so reporting per
    // material would give a count of 2.
    AddMesh("B", engine::MeshShape::Sphere, {0.6f, 0, 0}, Vec3(0.5f), material->Clone());
    // Starts before the first render, since a message logged earlier would be missed and is not
    // repeated later.
    engine::LogCapture log;
    Tw().Frames(1);
    Render();
    Render();
    EXPECT_EQ(log.Count("does not read the value \"_Glitter\""), 1);
    EXPECT_EQ(log.Count("does not read the keyword \"_SPARKLE_ON\""), 1);
    EXPECT_EQ(log.Count("_Animate"), 0) << "the cable shader reads _Animate";
    EXPECT_EQ(log.Count("_Color"), 0);
}

TEST_F(ShaderTest, AMaterialNamingNoShaderIsDrawnWithStandardAndReported) {
    AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh("Box", engine::MeshShape::Box, {0, 0, 0}, Vec3(1.5f),
            MakeMaterial("NoSuchShader", {0.1f, 0.9f, 0.1f, 1}, "Odd"));
    engine::LogCapture log;
    Tw().Frames(1);
    // The box is 1.5 deep and centred on the origin, so its face towards the camera lies at z =
    // -0.75.
    const Color c = ColorAt(Render(), {0, 0, -0.75f});
    // A second render, so that a count of 1 proves the message is not repeated for each frame.
    Render();
    EXPECT_EQ(log.Count("names shader \"NoSuchShader\""), 1);
    // The default background has green 0.05, so a value above 0.4 can only come from the box; the
    // limit lies well below the material's 0.9 to leave room for shading.
    EXPECT_GT(c.g, 0.4f) << Describe(c);
}

}  // namespace
}  // namespace render_test
