/*
 * Assembles the source text of one shader stage for either GLSL dialect. GLSL wants the version
 * directive ahead of all other code, so the prologue comes first and shader files must not bring
 * their own.
 */
#include "engine/frontend/gl/ShaderPrologue.h"

namespace engine::frontend {

const char* ShaderPrologue(ShaderDialect dialect) {
    if (dialect == ShaderDialect::Es300)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n";
    return "#version 330 core\n";
}

std::string ShaderStageSource(ShaderDialect dialect, const std::vector<std::string>& defines,
                              ShaderStage stage, const std::string& source) {
    std::string text = ShaderPrologue(dialect);
    // Each define has the value 1, so shaders can test it with #if as well as #ifdef.
    for (const std::string& d : defines) text += "#define " + d + " 1\n";
    text += stage == ShaderStage::Vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    return text + source;
}

}  // namespace engine::frontend
