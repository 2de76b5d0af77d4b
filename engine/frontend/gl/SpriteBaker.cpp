/*
 * Draws requested interface pictures with the scene renderer and hands them to its texture cache.
 * Each request builds a temporary world, which is rendered into a throwaway framebuffer, read back
 * to memory and uploaded as a texture under the sprite's key. A request that yields no camera or
 * no usable framebuffer is skipped, and the rest still go ahead.
 */
#include "engine/frontend/gl/SpriteBaker.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/frontend/gl/SceneRenderer.h"
#include "engine/render/SpriteBakes.h"
#include "engine/scene/World.h"

namespace engine::frontend {

namespace {

// One bake into its own small framebuffer; the pixels come back bottom row first, which is how the
// interface's textures are stored.
bool BakeOne(SceneRenderer& scene, const SpriteBake& bake, std::vector<unsigned char>& pixels) {
    // The world lives only for this call and is kept from becoming the current one, so baking does
    // not displace the world in use.
    World world(/*makeCurrent=*/false);
    Camera* camera = bake.build(world);
    if (!camera) return false;
    // Keeps the size between 1 and 1024: a request for 2000 by 0 is baked as 1024 by 1. BakeNew
    // repeats the same clamp, and the two must match, because the upload reads exactly w * h * 4
    // bytes from pixels.
    const int w = std::clamp(bake.width, 1, 1024), h = std::clamp(bake.height, 1, 1024);
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        scene.Render(world, w, h, camera);
        // Bound again because the readback must come from this framebuffer, whatever Render left
        // bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        pixels.assign(static_cast<std::size_t>(w * h * 4), 0);
        // Rows are packed without gaps, as the buffer size assumes. An alignment of 8 left over
        // from elsewhere would pad the 12 bytes of a row 3 pixels wide to 16 and write past the
        // end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The picture is opaque: its backdrop is part of it.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    if (!complete) Log::Warning("render: no offscreen target for the picture \"" + bake.sprite + "\"");
    return complete;
}

}  // namespace

int SpriteBaker::BakeNew(SceneRenderer& scene) {
    const auto start = std::chrono::steady_clock::now();
    int made = 0;
    for (const SpriteBake& bake : SpriteBakes::Since(_seen)) {
        std::vector<unsigned char> pixels;
        if (!BakeOne(scene, bake, pixels)) continue;
        const int w = std::clamp(bake.width, 1, 1024), h = std::clamp(bake.height, 1, 1024);
        // Interface sprites are looked up under the "sprites" folder's key.
        scene.Textures().Create("sprites:" + bake.sprite, w, h, pixels.data(), false, true);
        ++made;
    }
    if (made > 0) {
        // Waits for the GPU, so the logged time covers the finished work and not just the issuing
        // of commands. It is skipped when nothing was made.
        glFinish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Log::Info("render: " + std::to_string(made) + " interface pictures made in " +
                  std::to_string(static_cast<int>(ms)) + " ms");
    }
    return made;
}

}  // namespace engine::frontend
