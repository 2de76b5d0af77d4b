#pragma once
// Draws a World as its main camera sees it: every active MeshRenderer, TubeRenderer and ParticleSystem
// with its materials' shaders, every TextMesh, lit by the scene's point lights and one directional key light,
// then a half-resolution bloom of everything the shaders mark as glowing. Needs a current GL 3.3 context.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/frontend/gl/GlMesh.h"
#include "engine/frontend/gl/ShaderLibrary.h"
#include "engine/frontend/gl/TextureCache.h"
#include "engine/render/Material.h"

namespace engine {
class World;
class Camera;
class MeshRenderer;
class TubeRenderer;
class ParticleSystem;
}  // namespace engine

namespace engine::frontend {

class WorldTextDrawer;

struct RenderStats {
    int drawCalls = 0;
    int particles = 0;
    int tubesRebuilt = 0;
    int culled = 0;  // draws left out: wholly outside the view
};

class SceneRenderer {
public:
    explicit SceneRenderer(std::filesystem::path contentRoot);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Makes the GPU objects; false with a message when the post passes' shaders do not compile.
    bool Init(std::string& error);
    // Renders into the bound draw framebuffer's (0, 0, width, height). With no camera it clears to black.
    void Render(World& world, int width, int height, Camera* camera = nullptr);

    ShaderLibrary& Shaders() { return _shaders; }
    TextureCache& Textures() { return _textures; }
    // Texts in the world (TextMesh); null when its shaders did not build (the scene still draws).
    WorldTextDrawer* WorldTexts() { return _worldText.get(); }
    const RenderStats& LastStats() const { return _stats; }
    // Material values no shader reads are logged once per shader and value (on by default).
    void SetReportUnread(bool report) { _reportUnread = report; }

private:
    struct DrawItem {
        const GlMesh* mesh;
        int subMesh;
        Mat4 model;
        const Material* material;
        const ShaderInfo* shader;
        ShaderProgram* program;
        float depth;     // of the centre, along the view
        float farDepth;  // of the far side of the bounds
        // The point lights that reach the object (indices into the frame's lights), nearest first.
        std::uint8_t lights[4];
        std::uint8_t lightCount;
        // 1 when the nearest of them stands inside the object's bounds (a sign's own light in front
        // of its board): that one is shaded per pixel (the program's _PIXELLIGHT_ON variant), the
        // others per vertex.
        std::uint8_t pixelLights;
        // Which material slot of its renderer this is: later slots draw after earlier ones.
        int slot = 0;
    };
    struct Target {
        GLuint fbo = 0;
        GLuint color = 0;
        int width = 0, height = 0;
    };
    struct TubeEntry {
        std::unique_ptr<GlMesh> mesh;
        std::uint64_t stamp = 0;
        long lastFrame = 0;
    };

    void EnsureTargets(int width, int height, int samples);
    // `screenLevels`: eight bits a channel for the finished halo; otherwise ten, for glow still encoded.
    void MakeTarget(Target& target, int width, int height, bool screenLevels = false);
    void FreeTargets();
    const GlMesh* PrimitiveMesh(const MeshRenderer& renderer);
    const GlMesh* TubeMesh(const TubeRenderer& renderer);
    const ShaderInfo* ShaderFor(const Material& material);
    // The material's program, with the renderer's own keywords (shaders/README.md) where they apply.
    ShaderProgram* ProgramFor(const ShaderInfo& shader, const Material& material, bool pixelLight);
    // True when every texture the shader declares is plain white, unscaled, for this material.
    static bool Untextured(const ShaderInfo& shader, const Material& material);
    void Collect(World& world, const Vec3& cameraPosition, const Vec3& cameraForward);
    void SetFrameUniforms(ShaderProgram& program);
    // Chooses the lights of an object whose bounds are the sphere (centre, radius).
    void ChooseLights(DrawItem& item, const Vec3& centre, float radius) const;
    void SetObjectLights(ShaderProgram& program, const DrawItem& item);
    void ApplyMaterial(ShaderProgram& program, const ShaderInfo& shader, const Material& material);
    void ReportUnread(ShaderProgram& program, const ShaderInfo& shader, const Material& material);
    void SetState(const ShaderInfo& shader, bool mirrored);
    void DrawItems(std::vector<DrawItem>& items);
    void DrawParticles(World& world, const Mat4& cameraRotation);
    void Bloom(float intensity);
    void FullscreenPass(ShaderProgram& program);

    std::filesystem::path _contentRoot;
    ShaderLibrary _shaders;
    TextureCache _textures;
    std::unique_ptr<WorldTextDrawer> _worldText;
    bool _initialised = false;
    bool _reportUnread = true;

    GLuint _sceneFbo = 0, _sceneColor = 0, _sceneGlow = 0, _sceneDepth = 0;
    // With multisampling the scene is drawn here and resolved into the textures above.
    GLuint _msaaFbo = 0, _msaaColor = 0, _msaaGlow = 0, _msaaDepth = 0;
    int _width = 0, _height = 0, _samples = 1;
    Target _half, _halfBlur, _quarter, _quarterBlur;
    Target _halo;  // the finished halo, in screen levels, for the composite
    GLuint _emptyVao = 0;
    GLuint _particleVao = 0, _particleVbo = 0;
    std::size_t _particleCapacity = 0;

    ShaderProgram* _downsample = nullptr;
    ShaderProgram* _blur = nullptr;
    ShaderProgram* _blurAddWide = nullptr;  // the blur with the wide halo blended in
    ShaderProgram* _composite = nullptr;

    std::map<std::tuple<int, int, int, int, int, int, int, int>, std::unique_ptr<GlMesh>> _primitives;
    std::unordered_map<const TubeRenderer*, TubeEntry> _tubes;
    std::vector<DrawItem> _opaque, _transparent;

    // Frame state.
    long _frame = 0;
    Mat4 _viewProjection{1.0f};
    Vec3 _cameraPosition{0.0f};
    Vec3 _keyDirection{0.0f, -1.0f, 0.0f};
    Vec3 _keyColor{0.0f};
    Vec3 _ambient{0.0f};
    std::vector<Vec4> _pointPositionRange;
    std::vector<Vec3> _pointColor;
    std::unordered_map<ShaderProgram*, long> _programFrame;
    std::unordered_map<const Material*, std::pair<unsigned, ShaderProgram*>> _checked;
    std::set<std::string, std::less<>> _reported;
    RenderStats _stats;
};

}  // namespace engine::frontend
