/*
 * Copies the framebuffer into memory as opaque RGBA with the top row first, and saves such an
 * image as a PNG. The two steps are separate, so an image can be examined without writing a file.
 */
#include "engine/frontend/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine::frontend {

Image ReadPixels(int width, int height) {
    Image image;
    // Negative sizes become zero, and an empty image returns before any GL call.
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height * 4));
    if (image.rgba.empty()) return image;
    // Rows must be tightly packed to fit the buffer; an alignment of 8 left set elsewhere would
    // pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom; files and people start at the top.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in: with a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &image.rgba[static_cast<std::size_t>(y) * stride];
        std::uint8_t* b = &image.rgba[static_cast<std::size_t>(height - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    // Blending can leave any alpha behind, which would make the saved picture see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const Image& image, const std::filesystem::path& file, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "nothing was drawn to save";
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        // The error code is not looked at: if the folder cannot be made, the write below fails and
        // reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine::frontend
