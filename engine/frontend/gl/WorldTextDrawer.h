#pragma once
// Draws every active TextMesh of a World: each text is laid out with the interface's font once, baked
// into a texture of its own (again only when its text, wrapping or alignment changes), and drawn as
// an alpha-blended rectangle in its object's plane during the scene pass. The font is looked for only
// when the first text shows up; without one the message names what was looked for, once, and texts
// are skipped while the rest of the scene draws as usual.
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/frontend/ui/UiPainter.h"
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

namespace engine {
class World;
class TextMesh;
}  // namespace engine

namespace engine::frontend {

class ShaderLibrary;
class ShaderProgram;
class TextRenderer;

class WorldTextDrawer {
public:
    WorldTextDrawer();
    ~WorldTextDrawer();
    WorldTextDrawer(const WorldTextDrawer&) = delete;
    WorldTextDrawer& operator=(const WorldTextDrawer&) = delete;

    // False with a message when its shaders do not compile.
    bool Init(ShaderLibrary& shaders, GLuint whiteTexture, std::string& error);
    // Uses this font file instead of looking for one (before the first text is drawn).
    void SetFontFile(std::filesystem::path file) { _fontFile = std::move(file); }

    // Gathers this frame's texts and bakes the new or changed ones. It renders into its own
    // framebuffer, so call it before the scene pass binds its targets.
    void Prepare(World& world, const Vec3& cameraPosition, const Vec3& cameraForward);
    // Draws the gathered texts far to near into the bound scene targets (depth tested, not written).
    // Returns the number of draw calls.
    int Draw(const Mat4& viewProjection);

    // Texts with a baked texture that the last Prepare gathered.
    int VisibleCount() const { return static_cast<int>(_visible.size()); }
    bool FontMissing() const { return _font == FontState::Missing; }

    // Pixels per character height in the baked textures: crisp at phone distances, small in memory.
    static constexpr float kBakePixelSize = 64.0f;

private:
    enum class FontState { Unknown, Ready, Missing };
    struct Entry {
        GLuint texture = 0;
        std::string text;
        float wrapPixels = 0.0f;
        Alignment alignment = Alignment::MiddleCenter;
        // In bake pixels (kBakePixelSize to a character height), also when a long text was baked coarser.
        Vec2 blockPixels{0.0f};  // the text block without padding
        Vec2 texturePixels{0.0f};
        float paddingPixels = 0.0f;
        long lastFrame = 0;
    };
    struct Visible {
        const TextMesh* mesh;
        const Entry* entry;
        float depth;
    };

    bool EnsureFont();
    void Bake(const TextMesh& mesh, Entry& entry);

    std::filesystem::path _fontFile;
    FontState _font = FontState::Unknown;
    std::unique_ptr<TextRenderer> _text;
    UiPainter _painter;
    ShaderProgram* _program = nullptr;
    GLuint _fbo = 0, _vao = 0, _vbo = 0;
    long _frame = 0;
    std::unordered_map<const TextMesh*, Entry> _entries;
    std::vector<Visible> _visible;
};

}  // namespace engine::frontend
