/*
 * Turns UTF-8 text into positioned quads that sample one shared glyph atlas. Load opens the font
 * and creates the atlas; until it succeeds, Layout returns an empty result. Layout decodes the
 * text, breaks it into lines by glyph advances, then places each glyph, and GetGlyph rasterises a
 * glyph and size pair the first time either step asks for it. A full atlas is erased and refilled
 * from the start. Loading, layout and destruction touch GL objects, so they need the GL context
 * current.
 */
#include "engine/frontend/ui/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/frontend/ui/FontFinder.h"

namespace engine::frontend {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes, with -1 for a byte that
        // cannot start a sequence. 0xE5 shifted right by 4 is 14, so two more bytes follow.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Catches a bad lead byte and a sequence cut off by the end of the text, so the loop below
        // never reads past it. Plain ASCII does not fail this test.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            if (extra != 0) {
                out.push_back(0xFFFD);
                ++i;
                continue;
            }
        }
        // Keeps the lead byte's payload bits; each continuation byte then adds six. For E5 85 B3:
        // 5, then 5 * 64 + 5 = 325, then 325 * 64 + 51 = 20851, which is U+5173.
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextRenderer::~TextRenderer() {
    if (_atlas) glDeleteTextures(1, &_atlas);
    // The face must go before its library, because FT_Done_FreeType also destroys the faces that
    // are still open.
    if (_face) FT_Done_Face(_face);
    if (_library) FT_Done_FreeType(_library);
}

bool TextRenderer::Load(const std::filesystem::path& file) {
    // The first font that loads stays for the renderer's life; a later call with another file
    // changes nothing. After a failure a new call tries again, but logs no second message.
    if (_face) return true;
    _file = file.empty() ? FindCjkFont() : file;
    if (_file.empty()) {
        ReportMissingCjkFont();  // one message for the whole run, naming every place looked at
        _warned = true;
        return false;
    }
    std::string reason;
    if (!_library && FT_Init_FreeType(&_library) != 0) {
        reason = "FreeType cannot start";
    } else if (FT_New_Face(_library, _file.string().c_str(), 0, &_face) != 0) {
        reason = "cannot read font " + _file.string();
        _face = nullptr;
    }
    if (!_face) {
        if (!_warned) Log::Error("ui: " + reason + "; texts are not drawn");
        _warned = true;
        return false;
    }
    FT_Select_Charmap(_face, FT_ENCODING_UNICODE);
    ResetAtlas();
    return true;
}

// Erases the texture and forgets the glyphs together, since their UVs point into the erased
// texels. This also ends the life of every reference GetGlyph has returned.
void TextRenderer::ResetAtlas() {
    if (!_atlas) glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    std::vector<unsigned char> zero(static_cast<std::size_t>(_atlasSize * _atlasSize), 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlasSize, _atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _glyphs.clear();
    // Starting at 1 leaves an empty texel at the edge, so that linear filtering does not pick up a
    // neighbour.
    _penX = _penY = 1;
    _rowHeight = 0;
}

float TextRenderer::LineHeight(float pixelSize) const {
    if (!_face) return pixelSize * 1.2f;
    // Font metrics are in design units, so they are scaled by the em size: a height of 1200 on an
    // em of 1000 gives 76.8 pixels at size 64.
    return pixelSize * static_cast<float>(_face->height) / static_cast<float>(_face->units_per_EM);
}

// Needs a loaded face. The reference stays valid while other glyphs are added, as a map does not
// move its elements, but not across ResetAtlas.
const TextRenderer::Glyph& TextRenderer::GetGlyph(char32_t codepoint, int pixelSize) {
    const auto key = std::make_pair(codepoint, pixelSize);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    Glyph glyph;
    FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
    // A character that fails to load is cached as well, with no advance and valid false, so it is
    // not tried again at each use.
    if (FT_Load_Char(_face, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = _face->glyph;
        const int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
        // FreeType gives advances in 1/64 pixel: 832 means 13 pixels.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        glyph.bearing = Vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
        glyph.size = Vec2(static_cast<float>(w), static_cast<float>(h));
        glyph.valid = true;
        // Blank glyphs such as the space, and those too large for an empty atlas, get no atlas
        // place but keep their advance.
        if (w > 0 && h > 0 && w + 2 < _atlasSize && h + 2 < _atlasSize) {
            // Glyphs fill rows from left to right with one empty texel between them. At pen 1003 a
            // glyph 20 wide reaches 1024, the atlas size, and starts a new row below the tallest
            // glyph of this one.
            if (_penX + w + 1 >= _atlasSize) {
                _penX = 1;
                _penY += _rowHeight + 1;
                _rowHeight = 0;
            }
            if (_penY + h + 1 >= _atlasSize) {
                // Full: start over; the glyphs of the current frame are rasterised again as asked for.
                ResetAtlas();
                // Recurses once at most: the size test above ensures that the glyph fits at pen 1,
                // 1 of an empty atlas.
                return GetGlyph(codepoint, pixelSize);
            }
            // Rows of the bitmap may be padded; copy them tight.
            std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h));
            for (int y = 0; y < h; ++y)
                std::copy_n(slot->bitmap.buffer + y * slot->bitmap.pitch, w, pixels.begin() + y * w);
            glBindTexture(GL_TEXTURE_2D, _atlas);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, w, h, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
            const float s = static_cast<float>(_atlasSize);
            glyph.uvMin = Vec2(static_cast<float>(_penX) / s, static_cast<float>(_penY) / s);
            glyph.uvMax = Vec2(static_cast<float>(_penX + w) / s, static_cast<float>(_penY + h) / s);
            _penX += w + 1;
            _rowHeight = std::max(_rowHeight, h);
        }
    }
    return _glyphs.emplace(key, glyph).first->second;
}

namespace {
bool IsCjk(char32_t c) {
    // The ranges cover ideographs with kana and CJK punctuation, compatibility ideographs, and
    // full-width forms. Hangul syllables lie outside them and wrap at spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
}  // namespace

TextLayout TextRenderer::Layout(std::string_view utf8, float pixelSize, float wrapWidth) {
    TextLayout layout;
    if (!_face || pixelSize <= 0.0f) return layout;
    // Glyphs are cached by whole pixel size, so 15.5 is laid out as 16, and the line metrics below
    // use the rounded size too.
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const std::u32string text = DecodeUtf8(utf8);

    // Break into lines: at newlines, and (when wrapping) at the last space or CJK character that fits.
    std::vector<std::u32string> lines;
    std::u32string line;
    float width = 0.0f;
    std::size_t lastBreak = std::u32string::npos;
    bool wrapped = false;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.push_back(line);
            line.clear();
            width = 0.0f;
            lastBreak = std::u32string::npos;
            wrapped = false;
            continue;
        }
        const float advance = GetGlyph(c, size).advance;
        // A space never triggers a break, so it may hang past the edge. The test for an empty line
        // lets a single character wider than wrapWidth through.
        if (wrapWidth > 0.0f && width + advance > wrapWidth && !line.empty() && c != U' ') {
            // Moves the unfinished word down. With advances of 10 and a width of 50, "ab cdef"
            // overflows at "e": lastBreak is 3, "ab" is emitted, and "cd" starts the next line
            // with width 20.
            if (!IsCjk(c) && lastBreak != std::u32string::npos && lastBreak > 0 && lastBreak < line.size()) {
                std::u32string rest = line.substr(lastBreak);
                line.resize(lastBreak);
                while (!line.empty() && line.back() == U' ') line.pop_back();
                lines.push_back(line);
                line = std::move(rest);
            } else {
                // A CJK character may start a line anywhere; a word too long for the width is cut.
                while (!line.empty() && line.back() == U' ') line.pop_back();
                lines.push_back(line);
                line.clear();
            }
            width = 0.0f;
            for (char32_t k : line) width += GetGlyph(k, size).advance;
            // What was carried over lies after the last break, so it holds no place to break.
            lastBreak = std::u32string::npos;
            wrapped = true;
        }
        if (line.empty() && c == U' ' && wrapped) continue;  // no leading space on a wrapped line
        line.push_back(c);
        width += advance;
        if (c == U' ' || IsCjk(c)) lastBreak = line.size();
    }
    // The last line is added even when empty, so empty text is one line high and "a" followed by a
    // newline is two.
    lines.push_back(line);

    const float lineHeight = LineHeight(static_cast<float>(size));
    const float ascender = static_cast<float>(size) * static_cast<float>(_face->ascender) /
                           static_cast<float>(_face->units_per_EM);
    // y is the baseline; one ascender below zero puts the first line's top at y = 0.
    float y = -ascender;
    int lineIndex = 0;
    for (const std::u32string& l : lines) {
        float x = 0.0f;
        for (char32_t c : l) {
            // The reference is used up before the next GetGlyph call, which might reset the atlas.
            const Glyph& g = GetGlyph(c, size);
            if (g.valid && g.size.x > 0.0f) {
                GlyphQuad q;
                q.min = Vec2(x + g.bearing.x, y + g.bearing.y - g.size.y);
                q.max = Vec2(x + g.bearing.x + g.size.x, y + g.bearing.y);
                // The atlas rows run top-down like the bitmap: the top of the glyph is uvMin.y.
                q.uvMin = Vec2(g.uvMin.x, g.uvMax.y);
                q.uvMax = Vec2(g.uvMax.x, g.uvMin.y);
                q.line = lineIndex;
                layout.quads.push_back(q);
            }
            x += g.advance;
        }
        // x is the sum of the advances, so spaces count towards the line's width although they
        // make no quad.
        layout.size.x = std::max(layout.size.x, x);
        layout.lineWidths.push_back(x);
        y -= lineHeight;
        ++lineIndex;
    }
    layout.size.y = lineHeight * static_cast<float>(lines.size());
    return layout;
}

}  // namespace engine::frontend
