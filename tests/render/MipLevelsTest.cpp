// Mipmap levels made on the CPU: the sizes down to 1×1, the halving filter, and the same pictures the
// GL driver's own glGenerateMipmap makes (within rounding), so that textures look as they did.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#include "engine/frontend/gl/MipLevels.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

using engine::frontend::MakeMipLevels;
using engine::frontend::MipLevel;

std::vector<unsigned char> Pattern(int width, int height) {
    std::vector<unsigned char> px(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<unsigned char>((i * 97 + i / 7 * 31) % 256);
    return px;
}

TEST(MipLevels, HalveDownToOneTexelWithTheFilterAverage) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {1, 1, {}},
        {2, 2, {{1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 8, {{1, 4}, {1, 2}, {1, 1}}},
        {64, 16, {{32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const auto px = Pattern(c.width, c.height);
        const std::vector<MipLevel> levels = MakeMipLevels(c.width, c.height, px.data());
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second)
                << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].rgba.size(),
                      static_cast<std::size_t>(levels[i].width * levels[i].height * 4));
        }
    }
    // An even square halves to the average of each 2×2 block, per channel.
    const unsigned char quad[16] = {0, 10, 200, 255, 100, 20, 200, 255, 0, 30, 0, 0, 100, 40, 0, 0};
    const MipLevel one = engine::frontend::HalveImage(2, 2, quad);
    ASSERT_EQ(one.rgba.size(), 4u);
    EXPECT_EQ(one.rgba[0], 50);
    EXPECT_EQ(one.rgba[1], 25);
    EXPECT_EQ(one.rgba[2], 100);
    EXPECT_EQ(one.rgba[3], 128);  // 127.5 rounds up
}

class MipLevelsDriverTest : public RenderTest {};

// What the driver makes of a picture of odd and even sizes, level by level, against the CPU's levels.
TEST_F(MipLevelsDriverTest, LevelsMatchTheDriversOwn) {
    for (const auto& [w, h] : {std::pair{8, 8}, std::pair{12, 5}, std::pair{7, 3}}) {
        // Smooth gradients: the two filters agree to rounding there (a pattern of hard edges at odd
        // sizes depends on where exactly each tap falls).
        std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = static_cast<unsigned char>(x * 255 / (w - 1));
                p[1] = static_cast<unsigned char>(y * 255 / (h - 1));
                p[2] = static_cast<unsigned char>((x + y) * 255 / (w + h - 2));
                p[3] = static_cast<unsigned char>(255 - x * 20);
            }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const std::vector<MipLevel> ours = MakeMipLevels(w, h, px.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (std::size_t i = 0; i < ours.size(); ++i) {
            std::vector<unsigned char> driver(ours[i].rgba.size());
            glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
            int worst = 0;
            for (std::size_t k = 0; k < driver.size(); ++k)
                worst = std::max(worst,
                                 std::abs(static_cast<int>(driver[k]) - static_cast<int>(ours[i].rgba[k])));
            EXPECT_LE(worst, 3) << w << "x" << h << " level " << i + 1;
        }
        glDeleteTextures(1, &texture);
    }
}

}  // namespace
}  // namespace render_test
