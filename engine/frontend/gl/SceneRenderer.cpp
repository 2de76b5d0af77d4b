/*
 * Draws a world through a camera into the framebuffer that is bound when `Render` is called. A
 * frame settles the view matrix and the lights first, since gathering the draw lists culls and
 * picks lights and shader variants by them. The lists, world texts and particles then go into a
 * colour and a glow image, the glow is blurred into a halo, and a last pass puts both on the
 * caller's framebuffer. `Init` has to succeed first, with the GL context current throughout.
 * Meshes, off-screen images and a frame number, which marks what has been touched this frame,
 * carry over between frames.
 */
#include "engine/frontend/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/frontend/gl/PassTimes.h"
#include "engine/frontend/gl/WorldTextDrawer.h"
#include "engine/math/ViewFrustum.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine::frontend {
namespace {

// Ceiling on the point lights kept for a frame, whatever the settings ask for; a light's index
// then fits the byte in which a draw item stores it.
constexpr int kMaxPointLights = 8;
// Each object is lit by at most this many point lights, the nearest of those whose range reaches it;
// every pixel pays for each one, and on a board an object seldom stands in more than two or three.
constexpr int kMaxLightsPerObject = 4;
// A shader at or above this queue goes into the back-to-front list even when it does not blend.
constexpr int kTransparentQueue = 3000;

// Rounds to steps of 1/10000 so that nearly equal sizes share a mesh: 1.00002 and 1.0 both give
// 10000. Values beyond about ±214,000 would not fit the `int`.
int Quantise(float v) {
    return static_cast<int>(std::lround(v * 10000.0f));
}

// One corner of a particle's square as it lies in the vertex buffer. `Init` describes these fields
// to GL by offset and number of floats, so a field that changes type here needs its attribute
// changed there.
struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

}  // namespace

SceneRenderer::SceneRenderer(std::filesystem::path contentRoot)
    : _contentRoot(contentRoot), _shaders(contentRoot / "shaders"), _textures(contentRoot) {}

// The GL context must be current, and stay so for the members: the cached meshes delete their own
// buffers once this body is done.
SceneRenderer::~SceneRenderer() {
    FreeTargets();
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    if (_particleVbo) glDeleteBuffers(1, &_particleVbo);
    if (_particleVao) glDeleteVertexArrays(1, &_particleVao);
}

// May be called again: after a success it does nothing, and after a failure it tries afresh, since
// none of the arrays and buffers below exist yet when it returns false. Until it succeeds,
// `Render` only clears to black.
bool SceneRenderer::Init(std::string& error) {
    if (_initialised) return true;
    _downsample = _shaders.Program("post/Downsample");
    _blur = _shaders.Program("post/Blur");
    if (const ShaderInfo* blur = _shaders.Find("post/Blur"))
        _blurAddWide = _shaders.Program(*blur, {"_ADD_WIDE"});
    _composite = _shaders.Program("post/Composite");
    if (!_downsample || !_blur || !_blurAddWide || !_composite) {
        error = "the renderer's post-processing shaders under " + _shaders.Directory().string() +
                " are missing or do not compile (see the log)";
        return false;
    }
    // The fullscreen passes read no vertex data, but core-profile GL still wants a vertex array
    // bound to draw.
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleVbo);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    // Position and uv have the same attribute numbers as in `GlMesh`; number 1, the normal there,
    // stays unused, and the colour takes 3.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    // A text shader that does not build costs the texts, not the game.
    auto texts = std::make_unique<WorldTextDrawer>();
    std::string textError;
    if (texts->Init(_shaders, _textures.White(), textError))
        _worldText = std::move(texts);
    else
        Log::Error("render: " + textError + "; texts in the world are not drawn");
    _initialised = true;
    return true;
}

// Makes a colour image with its framebuffer, at least 1×1 because a quarter of a 3-pixel side is
// 0. Names already in `target` are overwritten, not deleted, so it has to come in empty, as
// `FreeTargets` leaves it. The new framebuffer is left bound.
void SceneRenderer::MakeTarget(Target& target, int width, int height, bool screenLevels) {
    target.width = std::max(width, 1);
    target.height = std::max(height, 1);
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    // Ten bits a channel while the glow is still stored at kGlowEncode: scaled up later, its faint
    // tail would round at eight bits to flat, sharp-edged plateaus a few levels brighter than the
    // floor. The finished halo is kept in screen levels, where eight bits step by one level only
    // (and software GL filters them much faster).
    if (screenLevels)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB10_A2, target.width, target.height, 0, GL_RGBA,
                     GL_UNSIGNED_INT_2_10_10_10_REV, nullptr);
    // GL's default minifying filter wants mipmaps, which these images do not have. Clamping keeps
    // a blur tap beyond one edge from fetching the glow at the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
}

// Deletes the off-screen images and zeroes their names, so a second call finds nothing to delete.
// The size goes back to 0 as well, which makes the next `EnsureTargets` build everything anew.
void SceneRenderer::FreeTargets() {
    for (Target* t : {&_half, &_halfBlur, &_halo, &_quarter, &_quarterBlur}) {
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
        if (t->color) glDeleteTextures(1, &t->color);
        *t = Target{};
    }
    if (_sceneFbo) glDeleteFramebuffers(1, &_sceneFbo);
    if (_sceneColor) glDeleteTextures(1, &_sceneColor);
    if (_sceneGlow) glDeleteTextures(1, &_sceneGlow);
    if (_sceneDepth) glDeleteRenderbuffers(1, &_sceneDepth);
    _sceneFbo = _sceneColor = _sceneGlow = _sceneDepth = 0;
    if (_msaaFbo) glDeleteFramebuffers(1, &_msaaFbo);
    for (GLuint* rb : {&_msaaColor, &_msaaGlow, &_msaaDepth})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    _msaaFbo = 0;
    _width = _height = 0;
    _samples = 1;
}

void SceneRenderer::EnsureTargets(int width, int height, int samples) {
    if (width == _width && height == _height && samples == _samples && _sceneFbo) return;
    // Making the targets binds framebuffers along the way; the caller's is put back at the end.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    FreeTargets();
    _width = width;
    _height = height;
    _samples = samples;
    auto colorTexture = [&](GLuint& id) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    colorTexture(_sceneColor);
    colorTexture(_sceneGlow);
    glGenRenderbuffers(1, &_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &_sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneColor, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, _sceneGlow, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    if (samples > 1) {
        auto storage = [&](GLuint& id, GLenum format) {
            glGenRenderbuffers(1, &id);
            glBindRenderbuffer(GL_RENDERBUFFER, id);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        };
        storage(_msaaColor, GL_RGBA8);
        storage(_msaaGlow, GL_RGBA8);
        storage(_msaaDepth, GL_DEPTH_COMPONENT24);
        glGenFramebuffers(1, &_msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, _msaaGlow);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("render: " + std::to_string(samples) +
                         "x multisampling is not available; drawing without");
            // With `_msaaFbo` at 0, `Render` draws straight into the scene framebuffer. `_samples`
            // keeps the count that was asked for, so the next frame finds nothing changed and
            // neither tries nor warns again until the size or the count differs.
            glDeleteFramebuffers(1, &_msaaFbo);
            for (GLuint* rb : {&_msaaColor, &_msaaGlow, &_msaaDepth}) glDeleteRenderbuffers(1, rb), *rb = 0;
            _msaaFbo = 0;
        }
    }
    // Bloom works at half and quarter resolution: a wide glow for a fraction of the fill cost.
    MakeTarget(_half, width / 2, height / 2);
    // A blur pass cannot read the image it writes, so each size has a second one to go through.
    // For a 1920×1080 scene the sizes are 960×540 and 480×270.
    MakeTarget(_halfBlur, width / 2, height / 2);
    MakeTarget(_halo, width / 2, height / 2, true);
    MakeTarget(_quarter, width / 4, height / 4);
    MakeTarget(_quarterBlur, width / 4, height / 4);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Returns the shared mesh for a shape and its dimensions, building it on first use. Renderers that
// agree on the rounded key draw the same mesh. The pointer stays good as the map grows, because
// the map holds the mesh by pointer.
const GlMesh* SceneRenderer::PrimitiveMesh(const MeshRenderer& r) {
    if (r.shape == MeshShape::None) return nullptr;
    const bool rounded = r.shape == MeshShape::RoundedBox;
    // Roundness counts only for the rounded box; for other shapes the key holds 0, so a differing
    // value does not split one shape over several meshes.
    const auto key = std::make_tuple(static_cast<int>(r.shape), Quantise(r.size.x), Quantise(r.size.y),
                                     Quantise(r.size.z), rounded ? Quantise(r.roundness) : 0,
                                     Quantise(r.offset.x), Quantise(r.offset.y), Quantise(r.offset.z));
    auto it = _primitives.find(key);
    if (it != _primitives.end()) return it->second.get();
    auto mesh = std::make_unique<GlMesh>();
    mesh->Upload(BuildPrimitive(r.shape, r.size, r.roundness, r.offset));
    const GlMesh* raw = mesh.get();
    _primitives.emplace(key, std::move(mesh));
    return raw;
}

// Returns the tube's mesh in world space. Entries are found by the renderer's address, and the
// mesh is built and uploaded again only when the pose stamp differs from the stored one.
const GlMesh* SceneRenderer::TubeMesh(const TubeRenderer& r) {
    TubeEntry& entry = _tubes[&r];
    // Marked even when the tube then turns out to be culled, so one that is out of view keeps its
    // buffers. An entry last marked in frame 100 is freed by `Collect` in frame 221, the first
    // that is greater than 100 + 120.
    entry.lastFrame = _frame;
    const std::uint64_t stamp = r.PoseStamp();
    if (!entry.mesh || entry.stamp != stamp) {
        if (!entry.mesh) entry.mesh = std::make_unique<GlMesh>();
        entry.mesh->Upload(r.BuildWorldMesh(), true);
        entry.stamp = stamp;
        ++_stats.tubesRebuilt;
    }
    return entry.mesh.get();
}

// Null only when `Standard` itself cannot be found; callers then leave the object out. The set of
// reported keys holds the error to one for each shader name instead of one a frame.
const ShaderInfo* SceneRenderer::ShaderFor(const Material& material) {
    if (const ShaderInfo* info = _shaders.Find(material.Shader())) return info;
    const std::string key = "shader:" + material.Shader();
    if (_reported.insert(key).second)
        Log::Error("render: material \"" + material.Name() + "\" names shader \"" + material.Shader() +
                   "\", which does not exist; drawing it with Standard");
    return _shaders.Find("Standard");
}

// Rebuilds both draw lists. The items hold raw pointers to meshes, materials and shaders owned
// elsewhere, so the lists serve this frame's drawing only. `_viewProjection` and the kept point
// lights must already be this frame's.
void SceneRenderer::Collect(World& world, const Vec3& cameraPosition, const Vec3& cameraForward) {
    _opaque.clear();
    _transparent.clear();
    static const std::shared_ptr<Material> fallback = std::make_shared<Material>("Standard");
    // What lies wholly outside the view costs nothing to leave out; drawn, every vertex of it would
    // still be lit and clipped (a stage's other boards stand beside the one in play).
    const ViewFrustum frustum(_viewProjection);
    // Turns one sub-mesh into a draw item, unless it is out of view or has no shader or program.
    // The lights are chosen before the program, because whether they are worked out per pixel
    // decides the variant.
    auto add = [&](const GlMesh* mesh, int subMesh, const Mat4& model, const Material* material,
                   const Vec3& centre, float radius, int slot) {
        if (frustum.Outside(model, mesh->BoundsMin(), mesh->BoundsMax())) {
            ++_stats.culled;
            return;
        }
        const ShaderInfo* shader = ShaderFor(*material);
        if (!shader) return;
        // Depth runs along the view direction and is not the distance to the camera: looking along
        // +z from the origin, a centre at (3, 0, 10) has depth 10, and with radius 2 its far side
        // is at 12.
        const float depth = glm::dot(centre - cameraPosition, cameraForward);
        DrawItem item{mesh, subMesh, model, material, shader, nullptr, depth, depth + radius, {}, 0, 0, slot};
        ChooseLights(item, centre, radius);
        // For an object of radius 2 whose nearest light has range 10 and sits 1.5 from its centre,
        // the gap is -0.5 and 2 is below 5, so the per-pixel variant is asked for. At radius 8 it
        // is not.
        item.program = ProgramFor(*shader, *material, item.pixelLights > 0);
        if (!item.program) return;
        const bool transparent = shader->queue >= kTransparentQueue || shader->blend != BlendMode::Opaque;
        (transparent ? _transparent : _opaque).push_back(item);
    };
    for (Renderer* renderer : world.FindAll<Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        if (auto* meshRenderer = FastCast<MeshRenderer>(renderer)) {
            const GlMesh* mesh = PrimitiveMesh(*meshRenderer);
            if (!mesh) continue;
            const Transform& t = meshRenderer->GetTransform();
            const Mat4 model = t.LocalToWorldMatrix();
            // Every material slot draws the whole primitive (a primitive has one sub-mesh).
            const int slots = std::max(meshRenderer->MaterialCount(), 1);
            const Vec3 scale = glm::abs(t.LossyScale());
            const float largest = std::max({scale.x, scale.y, scale.z});
            const Vec3 centre = Vec3(model * Vec4(meshRenderer->offset, 1.0f));
            // Half the diagonal of the scaled box reaches its corners whichever way it is turned:
            // size (3, 4, 0) at scale 1 gives 2.5, and the margin makes it 2.51.
            const float radius = 0.5f * glm::length(meshRenderer->size * scale) + 0.01f * largest;
            for (int i = 0; i < slots; ++i) {
                const Material* m = meshRenderer->SharedMaterial(i).get();
                add(mesh, 0, model, m ? m : fallback.get(), centre, radius, i);
            }
        } else if (auto* tube = FastCast<TubeRenderer>(renderer)) {
            if (tube->bones.size() < 2) continue;
            const GlMesh* mesh = TubeMesh(*tube);
            if (mesh->Empty()) continue;
            Vec3 centre(0.0f);
            int counted = 0;
            for (const Transform* b : tube->bones)
                if (b) centre += b->Position(), ++counted;
            if (counted) centre /= static_cast<float>(counted);
            float radius = 0.0f;
            for (const Transform* b : tube->bones)
                if (b) radius = std::max(radius, glm::distance(b->Position(), centre));
            // The tube's thickness, generously: its radius is in the bones' space.
            radius += 2.0f * tube->radius * std::max(1.0f, glm::length(tube->GetTransform().LossyScale()));
            for (int s = 0; s < mesh->SubMeshCount(); ++s) {
                // Parts beyond the last material reuse it: with two materials, part 3 takes slot
                // 1.
                const int slot = std::min(s, std::max(tube->MaterialCount() - 1, 0));
                const Material* m = tube->SharedMaterial(slot).get();
                // The tube's vertices are already in world space, hence the identity matrix.
                add(mesh, s, Mat4(1.0f), m ? m : fallback.get(), centre, radius, 0);
            }
        }
    }
    // Opaque: front to back by the far side of each object's bounds, so that what is hidden is not
    // shaded (software GL pays for every pixel it shades; the floor and the backdrop lie behind nearly
    // everything and are large, so they go last). A renderer's slots share a depth; its later material
    // slots cover its earlier ones at equal depth, so they come after them whatever the programs' order
    // in memory. Transparent: back to front.
    std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.shader->queue != b.shader->queue) return a.shader->queue < b.shader->queue;
        if (a.farDepth != b.farDepth) return a.farDepth < b.farDepth;
        if (a.slot != b.slot) return a.slot < b.slot;
        if (a.program != b.program) return a.program < b.program;
        return a.material < b.material;
    });
    std::sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.shader->queue != b.shader->queue) return a.shader->queue < b.shader->queue;
        // Here the depth of the centre decides, larger first, so that a blended surface finds what
        // lies behind it already drawn.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.slot < b.slot;
    });
    // Tubes not drawn this frame are gone or hidden: free their buffers.
    for (auto it = _tubes.begin(); it != _tubes.end();)
        it = it->second.lastFrame + 120 < _frame ? _tubes.erase(it) : std::next(it);
}

// True when the textures the material would bind are all the one named `white`, with unit scale
// and no offset, so that the variant without textures can stand in. A shader with no texture
// property gives false.
bool SceneRenderer::Untextured(const ShaderInfo& shader, const Material& material) {
    bool any = false;
    for (const ShaderProperty& p : shader.properties) {
        if (p.type != PropertyType::Texture) continue;
        any = true;
        const TextureProperty* t = material.GetTexture(p.name);
        const std::string& name = t && !t->texture.empty() ? t->texture : p.texture;
        if (name != "white") return false;
        if (t && (t->scale != Vec2(1.0f) || t->offset != Vec2(0.0f))) return false;
    }
    return any;
}

// Adds to the material's keywords the two that the renderer decides itself, each only if the
// shader declares it. The set is copied when there is something to add, so the material's own
// stays unchanged.
ShaderProgram* SceneRenderer::ProgramFor(const ShaderInfo& shader, const Material& material,
                                         bool pixelLight) {
    static const std::string kUntextured = "_UNTEXTURED", kPixelLight = "_PIXELLIGHT_ON";
    const bool untextured = shader.HasKeyword(kUntextured) && Untextured(shader, material);
    pixelLight = pixelLight && shader.HasKeyword(kPixelLight);
    if (!untextured && !pixelLight) return _shaders.Program(shader, material.Keywords());
    std::set<std::string, std::less<>> keywords = material.Keywords();
    if (untextured) keywords.insert(kUntextured);
    if (pixelLight) keywords.insert(kPixelLight);
    return _shaders.Program(shader, keywords);
}

// Fills the item with the nearest point lights whose range reaches into its bounding sphere,
// nearest first. `reach` runs alongside `item.lights` and holds the gap from the sphere's surface
// to each light, which is negative for a light inside the sphere.
void SceneRenderer::ChooseLights(DrawItem& item, const Vec3& centre, float radius) const {
    // A light adds nothing beyond its range (its falloff reaches 0 there), so the lights whose range
    // does not reach the bounds are left out with no change to the picture.
    float reach[kMaxLightsPerObject];
    item.lightCount = 0;
    for (std::size_t i = 0; i < _pointPositionRange.size(); ++i) {
        const Vec4& light = _pointPositionRange[i];
        const float gap = glm::distance(Vec3(light), centre) - radius;
        if (gap >= light.w) continue;
        // Insert by distance, keeping the nearest few.
        int at = item.lightCount;
        while (at > 0 && reach[at - 1] > gap) --at;
        if (at >= kMaxLightsPerObject) continue;
        // With gaps 1 and 3 held, a gap of 2 goes in at place 1 and the 3 moves to place 2. When
        // all four places are taken, `last` is 3 and the farthest light is overwritten. Equal gaps
        // keep the order of the frame's light list.
        const int last = std::min<int>(item.lightCount, kMaxLightsPerObject - 1);
        for (int k = last; k > at; --k) {
            reach[k] = reach[k - 1];
            item.lights[k] = item.lights[k - 1];
        }
        reach[at] = gap;
        item.lights[at] = static_cast<std::uint8_t>(i);
        if (item.lightCount < kMaxLightsPerObject) ++item.lightCount;
    }
    // Per vertex, a light among a small object's own surfaces (a sign's light in front of its board)
    // would lose its spot on them; a light inside a large object's bounds (a fill over the floor) is
    // far from most of its surfaces and stays per vertex.
    item.pixelLights =
        item.lightCount > 0 && reach[0] < 0.0f && radius < 0.5f * _pointPositionRange[item.lights[0]].w ? 1
                                                                                                        : 0;
}

// Replaces the frame-wide light uniforms from `SetFrameUniforms` with the few chosen for this
// object. They stay in the program, so this has to run for each object, unlit ones included, or an
// object would take the lights of the one before.
void SceneRenderer::SetObjectLights(ShaderProgram& program, const DrawItem& item) {
    const GLint count = program.Location("uPointLightCount");
    if (count < 0) return;
    glUniform1i(count, item.lightCount);
    if (item.lightCount == 0) return;
    Vec4 positions[kMaxLightsPerObject];
    Vec3 colors[kMaxLightsPerObject];
    for (int i = 0; i < item.lightCount; ++i) {
        positions[i] = _pointPositionRange[item.lights[i]];
        colors[i] = _pointColor[item.lights[i]];
    }
    if (GLint l = program.Location("uPointLightPositionRange[0]"); l >= 0)
        glUniform4fv(l, item.lightCount, glm::value_ptr(positions[0]));
    if (GLint l = program.Location("uPointLightColor[0]"); l >= 0)
        glUniform3fv(l, item.lightCount, glm::value_ptr(colors[0]));
}

// Uploads what holds for the whole frame. Uniforms stay with their program, so once per program
// and frame is enough, and the frame number stored for each program tells whether that is done.
// The program must be in use, since `glUniform` writes to the current one.
void SceneRenderer::SetFrameUniforms(ShaderProgram& program) {
    long& stamp = _programFrame[&program];
    if (stamp == _frame) return;
    stamp = _frame;
    const GLint vp = program.Location("uViewProjection");
    if (vp >= 0) glUniformMatrix4fv(vp, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    if (GLint l = program.Location("uCameraPosition"); l >= 0)
        glUniform3fv(l, 1, glm::value_ptr(_cameraPosition));
    if (GLint l = program.Location("uTime"); l >= 0)
        glUniform1f(l, static_cast<float>(Time::TimeSinceStart()));
    if (GLint l = program.Location("uAmbient"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(_ambient));
    if (GLint l = program.Location("uKeyLightDirection"); l >= 0)
        glUniform3fv(l, 1, glm::value_ptr(_keyDirection));
    if (GLint l = program.Location("uKeyLightColor"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(_keyColor));
    if (GLint l = program.Location("uPointLightCount"); l >= 0)
        glUniform1i(l, static_cast<GLint>(_pointColor.size()));
    if (!_pointColor.empty()) {
        if (GLint l = program.Location("uPointLightPositionRange[0]"); l >= 0)
            glUniform4fv(l, static_cast<GLsizei>(_pointPositionRange.size()),
                         glm::value_ptr(_pointPositionRange[0]));
        if (GLint l = program.Location("uPointLightColor[0]"); l >= 0)
            glUniform3fv(l, static_cast<GLsizei>(_pointColor.size()), glm::value_ptr(_pointColor[0]));
    }
}

// Uploads the shader's declared properties to the program in use, each from the material or, where
// it sets none, from the shader's default. Properties that are not read under the material's
// keywords, or that have no uniform in this program, are passed over.
void SceneRenderer::ApplyMaterial(ShaderProgram& program, const ShaderInfo& shader,
                                  const Material& material) {
    GLint unit = 0;
    for (const ShaderProperty& p : shader.properties) {
        if (!p.ReadIn(material.Keywords())) continue;
        const GLint location = program.Location(p.name);
        if (location < 0) continue;
        switch (p.type) {
            case PropertyType::Float:
                glUniform1f(location, material.GetFloat(p.name, p.value.x));
                break;
            case PropertyType::Color:
            case PropertyType::Vector: {
                // Colours and vectors are both four numbers; take whichever the game set.
                Vec4 v = p.value;
                if (auto c = material.Colors().find(p.name); c != material.Colors().end())
                    v = c->second.ToVec4();
                else if (auto w = material.Vectors().find(p.name); w != material.Vectors().end())
                    v = w->second;
                glUniform4fv(location, 1, glm::value_ptr(v));
                break;
            }
            case PropertyType::Texture: {
                const TextureProperty* t = material.GetTexture(p.name);
                // An empty texture name on the material falls back to the shader's own, while the
                // material's scale and offset still apply.
                const std::string& name = t && !t->texture.empty() ? t->texture : p.texture;
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                glBindTexture(GL_TEXTURE_2D, _textures.Get(name));
                glUniform1i(location, unit);
                ++unit;
                const Vec4 st = t ? Vec4(t->scale, t->offset) : Vec4(1.0f, 1.0f, 0.0f, 0.0f);
                if (GLint l = program.Location(p.name + "_ST"); l >= 0)
                    glUniform4fv(l, 1, glm::value_ptr(st));
                break;
            }
        }
    }
    if (_reportUnread) ReportUnread(program, shader, material);
}

// Warns about values and keywords that a material sets and its shader does not use. A material is
// checked again when its version or its program changes, but a name is reported once per shader,
// for the first material found with it.
void SceneRenderer::ReportUnread(ShaderProgram& program, const ShaderInfo& shader, const Material& material) {
    auto& checked = _checked[&material];
    // One is added because a fresh entry holds 0, which must not pass for version 0 already
    // checked.
    if (checked.first == material.Version() + 1 && checked.second == &program) return;
    checked = {material.Version() + 1, &program};
    auto report = [&](const std::string& what, const std::string& name) {
        if (!_reported.insert(shader.name + "|" + name).second) return;
        Log::Warning("render: shader \"" + shader.name + "\" does not read " + what + " \"" + name +
                     "\" (set on material \"" + material.Name() + "\")");
    };
    auto check = [&](const std::string& name) {
        if (shader.FindProperty(name)) return;  // declared: read in some variant
        if (!program.Reads(name)) report("the value", name);
    };
    for (const auto& [name, v] : material.Floats()) check(name);
    for (const auto& [name, v] : material.Colors()) check(name);
    for (const auto& [name, v] : material.Vectors()) check(name);
    for (const auto& [name, v] : material.Textures()) check(name);
    for (const std::string& k : material.Keywords())
        if (!shader.HasKeyword(k)) report("the keyword", k);
    // Bounds the table as materials come and go. Emptying it costs only a fresh check, as
    // `_reported` still holds back repeats. It comes last because `checked` refers into the table.
    if (_checked.size() > 4096) _checked.clear();
}

// Culling, winding, depth writes and blending are all set on each call, so a draw inherits none of
// them from the one before. Depth writes may be left off, which is why `Render` turns them on
// again before it clears.
void SceneRenderer::SetState(const ShaderInfo& shader, bool mirrored) {
    if (shader.cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    // Front faces are clockwise on screen through the left-handed camera; a mirroring scale flips them.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    glDepthMask(shader.zwrite ? GL_TRUE : GL_FALSE);
    switch (shader.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            break;
    }
}

void SceneRenderer::DrawItems(std::vector<DrawItem>& items) {
    ShaderProgram* current = nullptr;
    const Material* currentMaterial = nullptr;
    for (const DrawItem& item : items) {
        if (item.program != current) {
            current = item.program;
            // Uniforms belong to a program, so after a switch even the same material has to be
            // uploaded again.
            currentMaterial = nullptr;
            glUseProgram(current->Id());
            SetFrameUniforms(*current);
        }
        if (item.material != currentMaterial) {
            currentMaterial = item.material;
            ApplyMaterial(*current, *item.shader, *item.material);
        }
        // Normals need the inverse transpose to stay at right angles to an unevenly scaled
        // surface: with scale (2, 1, 1) their x is halved.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        if (GLint l = current->Location("uModel"); l >= 0)
            glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(item.model));
        if (GLint l = current->Location("uNormalMatrix"); l >= 0)
            glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        SetObjectLights(*current, item);
        // The determinant is negative for an odd number of mirrored axes: scale (-1, 1, 1) flips
        // the winding, (-1, -1, 1) does not.
        SetState(*item.shader, glm::determinant(glm::mat3(item.model)) < 0.0f);
        item.mesh->Draw(item.subMesh);
        ++_stats.drawCalls;
    }
}

// Draws particles as squares that face the camera. The systems share one vertex buffer, and each
// keeps its range in it, so that it can be drawn with its own material.
void SceneRenderer::DrawParticles(World& world, const Mat4& cameraRotation) {
    std::vector<ParticleSystem*> systems;
    std::size_t total = 0;
    for (ParticleSystem* p : world.FindAll<ParticleSystem>())
        if (p->IsActiveAndEnabled() && p->ParticleCount() > 0) {
            systems.push_back(p);
            total += static_cast<std::size_t>(p->ParticleCount());
        }
    if (systems.empty()) return;
    // The first two columns of a rotation matrix are where it takes the x and y axes, here the
    // camera's right and up in world space.
    const Vec3 right(cameraRotation[0]), up(cameraRotation[1]);
    std::vector<ParticleVertex> vertices;
    vertices.reserve(total * 6);
    struct Range {
        ParticleSystem* system;
        std::size_t first, count;
    };
    std::vector<Range> ranges;
    for (ParticleSystem* system : systems) {
        const std::size_t first = vertices.size();
        for (const Particle& p : system->Particles()) {
            // Fades alpha over the particle's life: at age 0.5 of a lifetime of 2 it is multiplied
            // by 0.75, and past its lifetime by 0.
            const float life = std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
            const Vec4 color(p.color.r, p.color.g, p.color.b, p.color.a * life);
            const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const ParticleVertex a{p.position - r - u, {0, 0}, color}, b{p.position + r - u, {1, 0}, color},
                c{p.position + r + u, {1, 1}, color}, d{p.position - r + u, {0, 1}, color};
            // Two triangles share the diagonal from a to c. Without an index buffer that makes six
            // vertices a particle, the number reserved above.
            vertices.insert(vertices.end(), {a, b, c, a, c, d});
        }
        ranges.push_back({system, first, vertices.size() - first});
        _stats.particles += system->ParticleCount();
    }
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    const std::size_t bytes = vertices.size() * sizeof(ParticleVertex);
    if (bytes > _particleCapacity) {
        // Twice the need, so a growing effect does not reallocate every frame: room made for 10
        // particles holds up to 20.
        _particleCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    for (const Range& range : ranges) {
        const Material* material = range.system->SharedMaterial(0).get();
        static const Material particleDefault("Particle");
        if (!material) material = &particleDefault;
        const ShaderInfo* shader = ShaderFor(*material);
        if (!shader) continue;
        ShaderProgram* program = _shaders.Program(*shader, material->Keywords());
        if (!program) continue;
        glUseProgram(program->Id());
        SetFrameUniforms(*program);
        ApplyMaterial(*program, *shader, *material);
        SetState(*shader, false);
        glBindVertexArray(_particleVao);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(range.first), static_cast<GLsizei>(range.count));
        ++_stats.drawCalls;
    }
    glBindVertexArray(0);
}

// Draws three vertices without any vertex data, so the vertex shader has to place them to cover
// the viewport. The caller has already set the program, framebuffer, viewport and inputs.
void SceneRenderer::FullscreenPass(ShaderProgram& /*program*/) {
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
}

// Turns the scene's glow image into the finished halo in `_halo`: it is shrunk to half and then to
// a quarter, both are blurred, and the last pass joins them. A framebuffer of its own is left
// bound, so `Render` has to bind the caller's next.
void SceneRenderer::Bloom(float intensity) {
    PassTimes::Mark("scene");
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    auto downsample = [&](GLuint source, const Target& to) {
        glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
        glViewport(0, 0, to.width, to.height);
        glUseProgram(_downsample->Id());
        glBindTexture(GL_TEXTURE_2D, source);
        glUniform1i(_downsample->Location("uSource"), 0);
        FullscreenPass(*_downsample);
    };
    // `spread` texels between taps: 1 keeps the near halo tight, 2 at quarter size reaches far. With
    // `wide`, the second direction blends that image in (the wide halo into the tight one) and writes
    // the finished halo to `_halo` in screen levels.
    auto blur = [&](Target& image, Target& scratch, float spread, const Target* wide) {
        glUseProgram(_blur->Id());
        glUniform1i(_blur->Location("uSource"), 0);
        glViewport(0, 0, image.width, image.height);
        glBindFramebuffer(GL_FRAMEBUFFER, scratch.fbo);
        glBindTexture(GL_TEXTURE_2D, image.color);
        // Steps are in texture coordinates, so a spread of 1 on an image 960 wide is 1/960.
        // Counted in pixels of a 1920-wide scene, the tight blur steps by 2 and the wide one by 8.
        glUniform2f(_blur->Location("uDirection"), spread / static_cast<float>(image.width), 0.0f);
        FullscreenPass(*_blur);
        ShaderProgram& second = wide ? *_blurAddWide : *_blur;
        glUseProgram(second.Id());
        glUniform1i(second.Location("uSource"), 0);
        // The plain blur ends in the image it began with; the joining pass writes to `_halo` and
        // leaves `image` as it was.
        glBindFramebuffer(GL_FRAMEBUFFER, wide ? _halo.fbo : image.fbo);
        glBindTexture(GL_TEXTURE_2D, scratch.color);
        glUniform2f(second.Location("uDirection"), 0.0f, spread / static_cast<float>(image.height));
        if (wide) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, wide->color);
            // Unit 0 is made active again because the other texture binds in this method count on
            // it.
            glActiveTexture(GL_TEXTURE0);
            glUniform1i(second.Location("uWide"), 1);
            glUniform1f(second.Location("uWideWeight"), 0.55f);
            glUniform1f(second.Location("uBloomIntensity"), intensity);
        }
        FullscreenPass(second);
    };
    // The wide halo is made from the half-size glow before its own blur (which would widen it by a
    // few per cent only), so that the tight halo's last pass can take it in: 45 % tight, 55 % wide,
    // one image for the composite.
    downsample(_sceneGlow, _half);
    downsample(_half.color, _quarter);
    // The quarter image has to be blurred first, since the next call reads it as the wide halo.
    blur(_quarter, _quarterBlur, 2.0f, nullptr);
    blur(_half, _halfBlur, 1.0f, &_quarter);
    PassTimes::Mark("bloom");
}

// Draws one frame into the framebuffer bound on entry. A null camera means the main one; with no
// camera at all, or before `Init` has succeeded, that framebuffer is cleared to black.
void SceneRenderer::Render(World& world, int width, int height, Camera* camera) {
    ++_frame;
    _stats = {};
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (!camera) camera = Camera::Main();
    if (!camera || !_initialised) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const RenderSettings& settings = RenderSettings::Current();
    // The scene's own resolution: the window's, or a fraction of it scaled up by the composite.
    const int outWidth = width, outHeight = height;
    const float scale = std::clamp(settings.resolutionScale, 0.25f, 1.0f);
    // At scale 0.5 a 1280×720 window gives a 640×360 scene. The output size is kept apart for the
    // composite's viewport.
    width = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    height = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    EnsureTargets(width, height, std::clamp(settings.multisamples, 1, 8));

    const Transform& ct = camera->GetTransform();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    _viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    _cameraPosition = ct.Position();
    _ambient = Vec3(settings.ambientColor.r, settings.ambientColor.g, settings.ambientColor.b);

    // Lights: the first directional light is the key light; the nearest point lights are kept.
    bool haveKey = false;
    struct PointLight {
        Vec4 positionRange;
        Vec3 color;
        float distance;
    };
    std::vector<PointLight> points;
    for (Light* light : world.FindAll<Light>()) {
        // Lights that are switched off or have no positive intensity are passed over before the
        // key light is picked, so a dark directional light does not take its place.
        if (!light->IsActiveAndEnabled() || light->intensity <= 0.0f) continue;
        const Vec3 color = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        if (light->lightType == LightType::Directional) {
            if (haveKey) continue;
            haveKey = true;
            _keyDirection = light->GetTransform().Forward();
            _keyColor = color;
        } else {
            const Vec3 p = light->GetTransform().Position();
            points.push_back({Vec4(p, light->range), color, glm::distance(p, _cameraPosition)});
        }
    }
    if (!haveKey) {
        // Without a default key light the colour is zero, but the direction is still a unit
        // vector.
        _keyDirection =
            settings.defaultKeyLight ? glm::normalize(settings.defaultKeyLightDirection) : Vec3(0, -1, 0);
        _keyColor = settings.defaultKeyLight
                        ? Vec3(settings.defaultKeyLightColor.r, settings.defaultKeyLightColor.g,
                               settings.defaultKeyLightColor.b)
                        : Vec3(0.0f);
    }
    std::sort(points.begin(), points.end(),
              [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    // The setting is held between 0 and 8: asking for 20 with 12 point lights in the scene keeps
    // the 8 nearest to the camera. Each object then chooses from these only.
    const std::size_t keep =
        std::min<std::size_t>(points.size(), std::clamp(settings.maxPointLights, 0, kMaxPointLights));
    _pointPositionRange.clear();
    _pointColor.clear();
    for (std::size_t i = 0; i < keep; ++i) {
        _pointPositionRange.push_back(points[i].positionRange);
        _pointColor.push_back(points[i].color);
    }

    Collect(world, _cameraPosition, ct.Forward());
    if (_worldText) _worldText->Prepare(world, _cameraPosition, ct.Forward());  // bakes off the scene targets

    // The scene, with its glow in a second target.
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo ? _msaaFbo : _sceneFbo);
    // Which attachments are written is state of the framebuffer just bound, and a new one starts
    // with only the first.
    const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, buffers);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes: a renderer's later material slots draw over its earlier ones.
    glDepthFunc(GL_LEQUAL);
    // Clearing obeys the depth mask, so depth writes have to be on first.
    glDepthMask(GL_TRUE);
    const Color bg = camera->backgroundColor;
    const float background[4] = {bg.r, bg.g, bg.b, 1.0f};
    const float noGlow[4] = {0, 0, 0, 1};
    // Cleared one by one, since `glClear` would give both images the same colour and the
    // background must not glow.
    glClearBufferfv(GL_COLOR, 0, background);
    glClearBufferfv(GL_COLOR, 1, noGlow);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Opaque surfaces go first, so that their depths hide what lies behind them in the draws that
    // follow.
    DrawItems(_opaque);
    DrawItems(_transparent);
    if (_worldText) _stats.drawCalls += _worldText->Draw(_viewProjection);
    DrawParticles(world, glm::mat4_cast(ct.Rotation()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (_msaaFbo) {
        // Resolve both targets; the glow only when it is going to be read.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _sceneFbo);
        for (int i = 0; i < (settings.bloom ? 2 : 1); ++i) {
            const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
            glReadBuffer(attachment);
            // A blit copies the one read buffer into every draw buffer, so these are narrowed to
            // the matching one; otherwise the colour would land in the glow image too.
            glDrawBuffers(1, &attachment);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // Both framebuffers get their usual buffers back, because this state stays with them.
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glDrawBuffers(2, buffers);
    }

    if (settings.bloom) Bloom(settings.bloomIntensity);

    // Composite into the caller's framebuffer.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, outWidth, outHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(_composite->Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _sceneColor);
    // Pixel for pixel, the scene is read without filtering (cheaper in software); scaled, it is blended.
    const GLint sceneFilter = width == outWidth && height == outHeight ? GL_NEAREST : GL_LINEAR;
    // The texture keeps its filter, so it is set each frame in case the scale or the output size
    // has changed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sceneFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sceneFilter);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _halo.color);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(_composite->Location("uScene"), 0);
    glUniform1i(_composite->Location("uBloom"), 1);
    // With bloom off `_halo` was not written this frame, so its weight is 0.
    glUniform1f(_composite->Location("uBloomWeight"), settings.bloom ? 1.0f : 0.0f);
    FullscreenPass(*_composite);
    PassTimes::Mark("composite");
    // No program or vertex array stays bound. Depth test, blending and culling were switched off
    // for the composite and remain off for whatever is drawn next.
    glUseProgram(0);
    glBindVertexArray(0);
}

}  // namespace engine::frontend
