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

}  // namespace engine::frontend
