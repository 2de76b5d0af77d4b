/*
 * Hands out GL textures by name, loading or generating each on first use. Get looks in the cache,
 * then among the built-in pictures, then on disk, and falls back to white. New pixels go through
 * Create, which uploads them and files the id, so generated pictures from elsewhere are found by
 * the same lookup. Several names can share one id, which decides when a texture may be deleted.
 */
#include "engine/frontend/gl/TextureCache.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/frontend/gl/MipLevels.h"

namespace engine::frontend {

TextureCache::TextureCache(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

TextureCache::~TextureCache() {
    // Missing images share the white texture: delete each texture once.
    std::set<GLuint> ids;
    for (auto& [name, id] : _textures) ids.insert(id);
    for (GLuint id : ids) glDeleteTextures(1, &id);
}

// Uploads tightly packed RGBA pixels and files the texture under name, replacing an earlier one.
// GL copies the pixels, so the caller keeps its buffer. The texture is left bound on the active
// unit. After a replacement the old id may be deleted, so ids held from before have to be fetched
// again.
GLuint TextureCache::Create(const std::string& name, int width, int height, const unsigned char* rgba,
                            bool repeat, bool smooth) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // A texture read without filtering never reads the smaller levels.
    if (smooth) UploadMipLevels(width, height, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    auto old = _textures.find(name);
    if (old != _textures.end()) {
        const GLuint previous = old->second;
        // The new id goes in before the search, so the search finds only other names that still
        // use the old texture. If, say, a missing image shares white's id, replacing that image
        // must not delete white.
        old->second = id;
        const bool shared = std::any_of(_textures.begin(), _textures.end(),
                                        [&](const auto& e) { return e.second == previous; });
        if (!shared) glDeleteTextures(1, &previous);
    }
    _textures[name] = id;
    return id;
}

// Generates a built-in picture and files it under its plain name. Returns 0 for names it does not
// know, which GL never gives out as a texture id, so Get can use it as the sign to go on to disk.
GLuint TextureCache::MakeBuiltin(const std::string& name) {
    if (name == "white" || name == "black") {
        const unsigned char v = name == "white" ? 255 : 0;
        const unsigned char px[4] = {v, v, v, 255};
        return Create(name, 1, 1, px, true, false);
    }
    if (name == "builtin/cable") {
        // Ribs along the cable: u runs along it, so each texture repeat is one bright band and one groove.
        const int w = 32, h = 4;
        std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
        for (int x = 0; x < w; ++x) {
            // One full cosine over the 32 columns, so the right edge runs on into the left when
            // repeated. Brightness goes from about 255 at x = 0 down to 158 at x = 16, where s is
            // 0 and 255 * 0.62 remains.
            const float s = 0.5f + 0.5f * std::cos(static_cast<float>(x) / w * 6.2831853f);
            const auto v = static_cast<unsigned char>(255.0f * (0.62f + 0.38f * s));
            for (int y = 0; y < h; ++y) {
                unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        }
        return Create(name, w, h, px.data(), true, true);
    }
    if (name == "builtin/particle") {
        const int n = 32;
        std::vector<unsigned char> px(static_cast<std::size_t>(n * n * 4));
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to the range -1 to 1: x = 0 gives -0.96875 and x = 31 gives
                // 0.96875, so the spot is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                unsigned char* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                // Squaring softens the falloff: halfway out a is 0.5 and alpha is 63. Corners lie
                // farther than 1 from the centre and are clamped to 0.
                p[3] = static_cast<unsigned char>(255.0f * a * a);
            }
        }
        return Create(name, n, n, px.data(), false, true);
    }
    return 0;
}

// Does not load anything: the size is known only after Get has read the image from disk. Built-in,
// missing and not yet requested images all give 0 by 0.
std::pair<int, int> TextureCache::Size(const std::string& name, const std::string& folder) const {
    auto it = _sizes.find(folder == "textures" ? name : folder + ":" + name);
    return it == _sizes.end() ? std::pair<int, int>{0, 0} : it->second;
}

GLuint TextureCache::Get(const std::string& name, const std::string& folder) {
    if (name.empty()) return White();
    // Names in "textures" are used bare and other folders are put in front, as in "sprites:Icon",
    // so equal file names in two folders stay apart. Size must build its key the same way.
    const std::string key = folder == "textures" ? name : folder + ":" + name;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    if (GLuint builtin = MakeBuiltin(name)) return builtin;
    std::filesystem::path file = _root / folder / name;
    // "Rope" is looked up as Rope.png, while a name with an extension is used as it is.
    if (!file.has_extension()) file += ".png";
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // uv (0, 0) is the bottom-left corner
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warning("render: " + folder + " image \"" + name + "\" not found (looked for " + file.string() +
                     "); drawing it white");
        const GLuint white = White();
        // Filing white under the missing name means that later requests hit the cache, with no
        // second disk read or warning.
        _textures[key] = white;
        return white;
    }
    const GLuint id = Create(key, w, h, pixels, true, true);
    _sizes[key] = {w, h};
    stbi_image_free(pixels);
    return id;
}

}  // namespace engine::frontend
