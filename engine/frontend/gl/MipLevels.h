#pragma once
// Mipmap levels worked out on the CPU. A software GL driver does glGenerateMipmap with draws of its
// own whose shaders it compiles on first use and keeps nowhere between runs: at start-up that was over
// a tenth of a second of the first frame. Each level halves the one before with the driver's own
// filter (a linear sample at each new texel's centre, a 2×2 average where the size is even).
#include <epoxy/gl.h>

#include <vector>

namespace engine::frontend {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// The half-size picture of an RGBA8 image (each side halved, rounded down, at least 1).
MipLevel HalveImage(int width, int height, const unsigned char* rgba);
// Level 1 down to 1×1 (level 0 is the image itself); empty for a 1×1 image.
std::vector<MipLevel> MakeMipLevels(int width, int height, const unsigned char* rgba);
// Uploads levels 1 and on of the RGBA8 image to the bound GL_TEXTURE_2D, whose level 0 it already is.
void UploadMipLevels(int width, int height, const unsigned char* rgba);

}  // namespace engine::frontend
