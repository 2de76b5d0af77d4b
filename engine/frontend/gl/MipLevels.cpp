/*
 * Builds a texture's smaller levels in memory and uploads them to the bound texture. Each halving
 * blends the four texels around a new texel's centre, with the column positions worked out once
 * and a row position for each output row. The chain feeds each result into the next halving until
 * both sides are 1.
 */
#include "engine/frontend/gl/MipLevels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::frontend {
namespace {

// Where the centre of texel `i` of a side `to` long falls on a side `from` long: the two texels it
// lies between (clamped to the edge) and the weight of the second.
struct Tap {
    int first, second;
    float weight;
};

// From 4 to 2, texel 0 lands at 0.5: texels 0 and 1, weight 0.5. From 5 to 2, texel 1 lands at
// 3.25: texels 3 and 4, weight 0.25. A side that stays at 1 gives texel 0 twice.
Tap TapFor(int i, int from, int to) {
    const float at =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float base = std::floor(at);
    Tap tap;
    tap.weight = at - base;
    tap.first = std::clamp(static_cast<int>(base), 0, from - 1);
    tap.second = std::clamp(static_cast<int>(base) + 1, 0, from - 1);
    return tap;
}

}  // namespace

MipLevel HalveImage(int width, int height, const unsigned char* rgba) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    std::vector<Tap> columns(static_cast<std::size_t>(out.width));
    for (int x = 0; x < out.width; ++x) columns[static_cast<std::size_t>(x)] = TapFor(x, width, out.width);
    const auto texel = [&](int x, int y) {
        return rgba +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    };
    unsigned char* to = out.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        const Tap row = TapFor(y, height, out.height);
        for (const Tap& column : columns) {
            const unsigned char* a = texel(column.first, row.first);
            const unsigned char* b = texel(column.second, row.first);
            const unsigned char* c = texel(column.first, row.second);
            const unsigned char* d = texel(column.second, row.second);
            for (int k = 0; k < 4; ++k) {
                const float top = a[k] + (b[k] - a[k]) * column.weight;
                const float bottom = c[k] + (d[k] - c[k]) * column.weight;
                *to++ = static_cast<unsigned char>(std::lround(top + (bottom - top) * row.weight));
            }
        }
    }
    return out;
}

std::vector<MipLevel> MakeMipLevels(int width, int height, const unsigned char* rgba) {
    std::vector<MipLevel> levels;
    // A side that reaches 1 stays there while the other goes on: 5×3 gives 2×1, then 1×1.
    while (width > 1 || height > 1) {
        levels.push_back(HalveImage(width, height, rgba));
        width = levels.back().width;
        height = levels.back().height;
        // The next halving reads this level's pixels and is finished before `push_back` can move
        // the list.
        rgba = levels.back().rgba.data();
    }
    return levels;
}

void UploadMipLevels(int width, int height, const unsigned char* rgba) {
    // Rows are packed without padding. The setting stays at 1 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint level = 0;
    for (const MipLevel& m : MakeMipLevels(width, height, rgba))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, m.width, m.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     m.rgba.data());
}

}  // namespace engine::frontend
