#pragma once
// The lines every shader source starts with, per GLSL dialect: desktop GLSL 3.30 core, or GLSL ES 3.00
// (WebGL2 and phones), which also needs default precisions.
namespace engine::frontend {

enum class ShaderDialect { Desktop330, Es300 };

const char* ShaderPrologue(ShaderDialect dialect);

}  // namespace engine::frontend
