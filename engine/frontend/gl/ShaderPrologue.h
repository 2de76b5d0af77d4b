#pragma once
// The lines every shader source starts with, per GLSL dialect: desktop GLSL 3.30 core, or GLSL ES 3.00
// (WebGL2 and phones), which also needs default precisions.
#include <string>
#include <vector>

namespace engine::frontend {

enum class ShaderDialect { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };

const char* ShaderPrologue(ShaderDialect dialect);

// The text handed to the compiler for one stage of a shader file: the prologue, the enabled keywords
// as defines, the stage's define (VERTEX or FRAGMENT), then the file with its includes expanded.
std::string ShaderStageSource(ShaderDialect dialect, const std::vector<std::string>& defines,
                              ShaderStage stage, const std::string& source);

}  // namespace engine::frontend
