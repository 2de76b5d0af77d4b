#pragma once
// Text through FreeType: glyphs rasterised on first use into one coverage atlas, UTF-8 laid out in
// lines (wrapping at a width when asked). Without a font the renderer says so once and draws nothing.
#include <epoxy/gl.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace engine::frontend {

struct GlyphQuad {
    Vec2 min, max;      // pixels, origin bottom-left of the layout
    Vec2 uvMin, uvMax;  // in the atlas
    int line = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 size{0.0f};  // width of the widest line, height of all lines
    std::vector<float> lineWidths;
};

class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Loads the font (FindCjkFont() when `file` is empty). False, logged once, when there is none.
    bool Load(const std::filesystem::path& file = {});
    bool Ready() const { return _face != nullptr; }
    const std::filesystem::path& FontFile() const { return _file; }

    // Lays the text out at `pixelSize` with its first line's top at y = 0 going down (negative y);
    // `wrapWidth` > 0 breaks lines at spaces, or between CJK characters, to fit.
    TextLayout Layout(std::string_view utf8, float pixelSize, float wrapWidth = 0.0f);
    GLuint AtlasTexture() const { return _atlas; }
    float LineHeight(float pixelSize) const;

private:
    struct Glyph {
        Vec2 size{0.0f}, bearing{0.0f};
        float advance = 0.0f;
        Vec2 uvMin{0.0f}, uvMax{0.0f};
        bool valid = false;
    };
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    void ResetAtlas();

    std::filesystem::path _file;
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
    bool _warned = false;
    GLuint _atlas = 0;
    int _atlasSize = 1024;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    std::map<std::pair<char32_t, int>, Glyph> _glyphs;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::frontend
