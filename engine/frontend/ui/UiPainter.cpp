/*
 * Collects coloured, textured rectangles on the CPU and sends them to GL in one upload. Begin sets
 * the target area and empties the lists, Quad and Text append to them, and End draws the batches
 * in the order they were added. Init must succeed first, because End draws nothing without the
 * shader. Text becomes one quad per visible glyph, sampling the text renderer's atlas.
 */
#include "engine/frontend/ui/UiPainter.h"

#include <cmath>

#include "engine/frontend/gl/ShaderLibrary.h"
#include "engine/frontend/ui/TextRenderer.h"

namespace engine::frontend {

// Needs the GL context that Init used to be current.
UiPainter::~UiPainter() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool UiPainter::Init(ShaderLibrary& shaders, GLuint whiteTexture, std::string& error) {
    _program = shaders.Program("ui/Ui");
    if (!_program) {
        error = "the interface shader ui/Ui is missing or does not compile (see the log)";
        return false;
    }
    _white = whiteTexture;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    // The buffer must be bound before the attribute pointers are set, because the vertex array
    // records the buffer bound at that moment. Locations 0, 1 and 2 have to match the shader's
    // inputs.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiPainter::Begin(int width, int height, int originX) {
    _originX = originX;
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _vertices.clear();
    _batches.clear();
    _drawCalls = 0;
}

void UiPainter::Quad(const UiRect& r, const Vec2& uvMin, const Vec2& uvMax, const Color& color,
                     GLuint texture, bool alphaTexture) {
    // Invisible or empty rectangles add no vertices and do not split a batch.
    if (color.a <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    if (!texture) texture = _white;
    // Only neighbours with the same texture and mode share a batch, as sorting would change what
    // covers what. Textures A, A, B, A make three batches.
    if (_batches.empty() || _batches.back().texture != texture || _batches.back().alpha != alphaTexture)
        _batches.push_back({texture, alphaTexture, _vertices.size(), 0});
    const Vec4 c(color.r, color.g, color.b, color.a);
    const Vec2 a = r.min, b = r.Max();
    // uvMin belongs to the corner r.min and uvMax to the opposite one; the two triangles share the
    // diagonal from v0 to v2.
    const Vertex v0{a, uvMin, c}, v1{{b.x, a.y}, {uvMax.x, uvMin.y}, c}, v2{b, uvMax, c},
        v3{{a.x, b.y}, {uvMin.x, uvMax.y}, c};
    _vertices.insert(_vertices.end(), {v0, v1, v2, v0, v2, v3});
    _batches.back().count += 6;
}

void UiPainter::Text(TextRenderer& text, std::string_view utf8, const UiRect& box, float pixelSize,
                     Alignment alignment, bool wrap, const Color& color) {
    if (utf8.empty() || !text.Ready()) return;
    const TextLayout layout = text.Layout(utf8, pixelSize, wrap ? box.size.x : 0.0f);
    if (layout.quads.empty()) return;
    const Vec2 f = AlignmentFactors(alignment);
    // The layout hangs down from y = 0, so this is the height of its top edge. A box from 100 with
    // height 60, a text 20 high and a factor of 0.5 give 100 + 20 + 20 = 140, so the text fills
    // 120 to 140, the middle of the box.
    const float top = box.min.y + layout.size.y + (box.size.y - layout.size.y) * f.y;
    for (const GlyphQuad& q : layout.quads) {
        // Each line is aligned by its own width, not by that of the widest line.
        const float left =
            box.min.x + (box.size.x - layout.lineWidths[static_cast<std::size_t>(q.line)]) * f.x;
        // Whole pixels keep small text crisp.
        const Vec2 offset(std::round(left), std::round(top));
        UiRect r{q.min + offset, q.max - q.min};
        Quad(r, q.uvMin, q.uvMax, color, text.AtlasTexture(), true);
    }
}

void UiPainter::End() {
    if (_vertices.empty() || !_program) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing onto a transparent target keeps the right
    // coverage: 0.5 over 0 stays 0.5, where GL_SRC_ALPHA would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(_originX, 0, _width, _height);
    glUseProgram(_program->Id());
    glUniform2f(_program->Location("uScreenSize"), static_cast<float>(_width), static_cast<float>(_height));
    glUniform1i(_program->Location("uTexture"), 0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    // Grows to twice the need, so a slowly growing interface does not reallocate each frame; the
    // buffer never shrinks.
    if (bytes > _capacity) {
        _capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : _batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1f(_program->Location("uAlphaTexture"), b.alpha ? 1.0f : 0.0f);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++_drawCalls;
    }
    glBindVertexArray(0);
    // Blending and the program are reset, but depth test and culling stay off and the viewport
    // stays changed, so a later pass must set what it needs.
    glDisable(GL_BLEND);
    glUseProgram(0);
    _vertices.clear();
    _batches.clear();
}

}  // namespace engine::frontend
