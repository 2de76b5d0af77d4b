#pragma once
// Draws the interface on top of the frame: batched quads in screen pixels (origin bottom-left), plain,
// textured or text, with straight alpha blending.
#include <epoxy/gl.h>

#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

namespace engine::frontend {

class ShaderLibrary;
class ShaderProgram;
class TextRenderer;

class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool Init(ShaderLibrary& shaders, GLuint whiteTexture, std::string& error);
    // `originX`: where the interface's column starts in the framebuffer (pillar-boxed windows).
    void Begin(int width, int height, int originX = 0);
    void Quad(const UiRect& rect, const Vec2& uvMin, const Vec2& uvMax, const Color& color, GLuint texture,
              bool alphaTexture = false);
    void Rect(const UiRect& rect, const Color& color) { Quad(rect, Vec2(0.0f), Vec2(1.0f), color, _white); }
    // A text in `box`, aligned inside it; `wrap` breaks lines at the box's width. Nothing without a font.
    void Text(TextRenderer& text, std::string_view utf8, const UiRect& box, float pixelSize,
              Alignment alignment, bool wrap, const Color& color);
    // Draws what was queued since Begin.
    void End();
    int DrawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        Vec2 position, uv;
        Vec4 color;
    };
    struct Batch {
        GLuint texture;
        bool alpha;
        std::size_t first, count;
    };
    ShaderProgram* _program = nullptr;
    GLuint _vao = 0, _vbo = 0, _white = 0;
    std::size_t _capacity = 0;
    int _width = 1, _height = 1, _originX = 0;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    int _drawCalls = 0;
};

}  // namespace engine::frontend
