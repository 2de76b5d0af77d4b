// Every shader file, in every keyword variant and both stages, is valid GLSL ES 3.00 (what the
// browser's WebGL2 and phones compile) and valid desktop GLSL 3.30, checked by the reference compiler
// (glslangValidator) without a GL context. A shader that only the desktop driver forgives fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/BuildTree.h"
#include "engine/frontend/gl/ShaderLibrary.h"
#include "engine/frontend/gl/ShaderPrologue.h"

namespace render_test {
namespace {

using engine::frontend::ShaderDialect;
using engine::frontend::ShaderLibrary;
using engine::frontend::ShaderStage;

std::filesystem::path ShaderDirectory() {
    return std::filesystem::path(engine::build_tree::ContentDir()) / "shaders";
}

// The shell returns a non-zero status when the tool is not found, so one call covers both a
// missing and a failing validator.
bool HaveValidator() {
    return std::system("glslangValidator --version >/dev/null 2>&1") == 0;
}

// Runs the validator on one stage's text; empty when it is valid, else its messages.
std::string Validate(const std::filesystem::path& folder, const std::string& text, ShaderStage stage) {
    // The validator chooses the stage by the file's extension, so the names must end in .vert and
    // .frag.
    const std::filesystem::path file = folder / (stage == ShaderStage::Vertex ? "s.vert" : "s.frag");
    // The temporary stream closes at the end of this statement, so the text is fully on disk
    // before the validator opens it.
    std::ofstream(file) << text;
    const std::string command = "glslangValidator \"" + file.string() + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot run glslangValidator";
    // Output is read to its end before pclose. Lines longer than the buffer arrive in pieces and
    // are joined again.
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pclose(pipe);
    // The exit status decides, not the output, since the tool may print on success too. A failure
    // without output gets a text of its own so that it cannot pass for a valid shader.
    return status == 0 ? std::string() : out.empty() ? "glslangValidator failed" : out;
}

struct Dialect {
    ShaderDialect dialect;
    const char* name;
};

// Checks dialects × shaders × keyword sets × stages: a shader with three keywords has 8 sets,
// which makes 2 * 8 * 2 = 32 runs of the validator.
TEST(ShaderDialect, EveryVariantIsValidGlslEs300AndDesktopGlsl330) {
    if (!HaveValidator()) GTEST_SKIP() << "glslangValidator is not installed (Debian: glslang-tools)";
    // The process id keeps parallel test runs apart; within one run Validate overwrites the same
    // two files each time.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plugline-glsl-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ShaderLibrary library(ShaderDirectory());
    const std::vector<std::string> names = library.Names();
    ASSERT_FALSE(names.empty()) << "no shaders under " << ShaderDirectory();
    int checked = 0;
    for (const Dialect& d :
         {Dialect{ShaderDialect::Es300, "GLSL ES 3.00"}, Dialect{ShaderDialect::Desktop330, "GLSL 3.30"}})
        for (const std::string& name : names) {
            std::string error;
            const auto info = ShaderLibrary::Load(ShaderDirectory(), name, error);
            ASSERT_TRUE(info) << error;
            // One bit per keyword. A shader without keywords still gets one variant, mask 0 with
            // no defines.
            const std::size_t variants = std::size_t{1} << info->keywords.size();
            for (std::size_t mask = 0; mask < variants; ++mask) {
                std::vector<std::string> defines;
                // Mask 5 is binary 101, so it turns on keywords 0 and 2.
                for (std::size_t k = 0; k < info->keywords.size(); ++k)
                    if (mask & (std::size_t{1} << k)) defines.push_back(info->keywords[k]);
                for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
                    const std::string text = ShaderStageSource(d.dialect, defines, stage, info->source);
                    // An EXPECT rather than an ASSERT, so one run reports every invalid variant,
                    // with the validator's messages shown as the compared value.
                    EXPECT_EQ(Validate(folder, text, stage), "")
                        << name << " (" << (stage == ShaderStage::Vertex ? "vertex" : "fragment") << ", "
                        << defines.size() << " keywords on) is not valid " << d.name;
                    ++checked;
                }
            }
        }
    std::filesystem::remove_all(folder);
    // Guards against passing because the loops had nothing to check.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace render_test
