/*
 * Draws texts placed in the world as textured rectangles. Init must succeed first; then, each
 * frame, Prepare picks the texts to show, bakes those whose layout changed into a texture of their
 * own, and sorts them by depth for Draw. Baked sizes are kept in pixels at a standard bake size
 * and turned into world units when drawing, so a change of colour, glow or position needs no new
 * bake. The entry map is shared by both steps and drops textures that have gone unused for a
 * while.
 */
#include "engine/frontend/gl/WorldTextDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/frontend/gl/MipLevels.h"
#include "engine/frontend/gl/ShaderLibrary.h"
#include "engine/frontend/ui/FontFinder.h"
#include "engine/frontend/ui/TextRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine::frontend {
namespace {

// Room around the glyphs so that filtering never reaches the texture's edge.
constexpr int kPadding = 4;
constexpr int kMaxTextureSize = 4096;
// Baked textures of texts not drawn for this many frames are freed.
constexpr long kForgetAfterFrames = 120;

}  // namespace

WorldTextDrawer::WorldTextDrawer() = default;

WorldTextDrawer::~WorldTextDrawer() {
    for (auto& [mesh, entry] : _entries)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// Call once with a GL context current and before the first Prepare, which bakes into the
// framebuffer made here. On failure error says why.
bool WorldTextDrawer::Init(ShaderLibrary& shaders, GLuint whiteTexture, std::string& error) {
    _program = shaders.Program("world/Text");
    if (!_program) {
        error = "the world text shader world/Text is missing or does not compile (see the log)";
        return false;
    }
    if (!_painter.Init(shaders, whiteTexture, error)) return false;
    glGenFramebuffers(1, &_fbo);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Two triangles covering the unit square; Draw passes uRect to place and size it for each
    // text.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

bool WorldTextDrawer::EnsureFont() {
    if (_font != FontState::Unknown) return _font == FontState::Ready;
    // Set before trying, so every early return below leaves the state at Missing. The search and
    // its message then happen once and not on every frame.
    _font = FontState::Missing;
    const std::filesystem::path file = _fontFile.empty() ? FindCjkFont() : _fontFile;
    std::error_code ec;
    if (file.empty()) {
        ReportMissingCjkFont();  // one message for the whole run, naming every place looked at
        return false;
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("render: the font " + file.string() +
                   " for texts in the world does not exist; they are not drawn");
        return false;
    }
    _text = std::make_unique<TextRenderer>();
    if (!_text->Load(file)) return false;  // the text renderer names the file it could not read
    _font = FontState::Ready;
    return true;
}

// Lays out the text and renders it into a fresh texture. What the bake depends on is stored in the
// entry first, so Prepare does not ask again for an unchanged text, even when nothing came out.
// The font has to be ready. The caller's draw framebuffer is bound again afterwards.
void WorldTextDrawer::Bake(const TextMesh& mesh, Entry& entry) {
    entry.text = mesh.text;
    entry.alignment = mesh.alignment;
    const float scale = mesh.characterHeight / kBakePixelSize;  // world units per pixel
    entry.wrapPixels = mesh.wrapWidth > 0.0f ? mesh.wrapWidth / scale : 0.0f;

    float pixelSize = kBakePixelSize;
    TextLayout layout = _text->Layout(mesh.text, pixelSize, entry.wrapPixels);
    // A very long text is baked coarser rather than not at all.
    const float largest = std::max(layout.size.x, layout.size.y) + 2.0f * kPadding;
    if (largest > kMaxTextureSize) {
        // Scales the layout to fit 4096 pixels with the padding and a little slack for rounding. A
        // layout of 8192 gives 4086 / 8192, about 0.499; if the bake size were 64, the text would
        // be set at 31.
        const float shrink = static_cast<float>(kMaxTextureSize - 2 * kPadding - 2) / largest;
        pixelSize = std::floor(kBakePixelSize * shrink);
        // The wrap width shrinks with the glyphs to keep the line breaks about where they were.
        // entry.wrapPixels stays unshrunk, because Prepare compares it with an unshrunk value.
        layout = _text->Layout(mesh.text, pixelSize, entry.wrapPixels * shrink);
    }
    if (entry.texture) {
        glDeleteTextures(1, &entry.texture);
        entry.texture = 0;
    }
    if (layout.quads.empty()) return;  // only spaces: nothing to draw
    // Measured in bake pixels, so that a coarser bake covers the same place in the world.
    const float toBake = kBakePixelSize / pixelSize;
    const int width = static_cast<int>(std::ceil(layout.size.x)) + 2 * kPadding;
    const int height = static_cast<int>(std::ceil(layout.size.y)) + 2 * kPadding;
    entry.blockPixels = layout.size * toBake;
    entry.texturePixels = Vec2(static_cast<float>(width), static_cast<float>(height)) * toBake;
    entry.paddingPixels = static_cast<float>(kPadding) * toBake;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Baking can happen in the middle of a frame, so the current target is remembered and put back
    // after the readback.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
    const GLenum buffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &buffer);
    glViewport(0, 0, width, height);
    // White with zero alpha: filtering at a glyph's edge then mixes white with white, and no dark
    // rim appears.
    const float clear[4] = {1, 1, 1, 0};
    glClearBufferfv(GL_COLOR, 0, clear);

    // White glyphs: the texture keeps only coverage, the colour is the text's at draw time.
    const Vec2 f = AlignmentFactors(mesh.alignment);
    const float top = static_cast<float>(kPadding) + layout.size.y;
    _painter.Begin(width, height);
    for (const GlyphQuad& q : layout.quads) {
        // Shifts each line by its share of the free width. A line of 60 in a block of 100 with a
        // factor of 0.5 starts at 4 + 40 * 0.5 = 24.
        const float left = static_cast<float>(kPadding) +
                           (layout.size.x - layout.lineWidths[static_cast<std::size_t>(q.line)]) * f.x;
        // Whole pixels, so the alignment shift adds no fraction that would blur the glyphs.
        const Vec2 offset(std::round(left), std::round(top));
        _painter.Quad(UiRect{q.min + offset, q.max - q.min}, q.uvMin, q.uvMax, Color::White(),
                      _text->AtlasTexture(), true);
    }
    _painter.End();

    // The smaller levels are made from the baked picture on the CPU (see MipLevels.h).
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Has to come after the painter's End and while _fbo is still bound, since it reads the
    // finished picture.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // UploadMipLevels takes no texture id and works on the bound one, and drawing the glyphs used
    // the atlas texture in between.
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    UploadMipLevels(width, height, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

// Run once per frame before Draw, which uses the list built here. The list points at meshes and
// entries, so no mesh in it may be destroyed between the two calls.
void WorldTextDrawer::Prepare(World& world, const Vec3& cameraPosition, const Vec3& cameraForward) {
    ++_frame;
    _visible.clear();
    for (TextMesh* mesh : world.FindAll<TextMesh>()) {
        mesh->RefreshText();
        if (!mesh->IsActiveAndEnabled() || mesh->text.empty() || mesh->characterHeight <= 0.0f ||
            mesh->color.a <= 0.0f)
            continue;
        if (!EnsureFont()) break;
        Entry& entry = _entries[mesh];
        entry.lastFrame = _frame;
        // The same formula as in Bake. Doubling both wrap width and character height leaves it
        // unchanged, so the text just scales without a new bake; half a pixel of tolerance absorbs
        // rounding.
        const float wrapPixels =
            mesh->wrapWidth > 0.0f ? mesh->wrapWidth / (mesh->characterHeight / kBakePixelSize) : 0.0f;
        if (entry.text != mesh->text || entry.alignment != mesh->alignment ||
            std::abs(entry.wrapPixels - wrapPixels) > 0.5f)
            Bake(*mesh, entry);
        if (!entry.texture) continue;
        // Distance along the view direction, not straight-line distance; it is negative behind the
        // camera.
        const float depth = glm::dot(mesh->GetTransform().Position() - cameraPosition, cameraForward);
        _visible.push_back({mesh, &entry, depth});
    }
    for (auto it = _entries.begin(); it != _entries.end();) {
        // A text last prepared in frame 10 is dropped in frame 131. Entries listed this frame
        // carry the current number, so the pointers in _visible survive the sweep. The mesh key is
        // never dereferenced here, as its mesh may be long gone.
        if (it->second.lastFrame + kForgetAfterFrames < _frame) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    // Farthest first, because blended surfaces come out right only when drawn from back to front.
    std::sort(_visible.begin(), _visible.end(),
              [](const Visible& a, const Visible& b) { return a.depth > b.depth; });
}

// Returns the number of draw calls, one per visible text. It leaves depth writes on and blending
// off, but culling stays disabled and the depth test enabled for whatever is drawn next.
int WorldTextDrawer::Draw(const Mat4& viewProjection) {
    if (_visible.empty() || !_program) return 0;
    glUseProgram(_program->Id());
    glUniformMatrix4fv(_program->Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_program->Location("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);  // readable from behind too (mirrored), as an authored sign would be
    glEnable(GL_DEPTH_TEST);
    // Texts are hidden by nearer geometry but write no depth themselves, so the clear parts of one
    // rectangle do not cut holes in another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vao);
    int calls = 0;
    for (const Visible& v : _visible) {
        const TextMesh& mesh = *v.mesh;
        // World units per bake pixel, worked out from the current character height, so a resized
        // text without wrapping is drawn from its existing texture.
        const float scale = mesh.characterHeight / kBakePixelSize;
        // The block's lower-left corner is `padding` in from the texture's.
        const Vec2 corner =
            mesh.BlockCorner(v.entry->blockPixels * scale) - Vec2(v.entry->paddingPixels * scale);
        const Vec2 size = v.entry->texturePixels * scale;
        const Mat4 model = mesh.GetTransform().LocalToWorldMatrix();
        glUniformMatrix4fv(_program->Location("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniform4f(_program->Location("uRect"), corner.x, corner.y, size.x, size.y);
        glUniform4f(_program->Location("uColor"), mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
        glUniform1f(_program->Location("uGlow"), mesh.glow);
        glBindTexture(GL_TEXTURE_2D, v.entry->texture);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++calls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace engine::frontend
