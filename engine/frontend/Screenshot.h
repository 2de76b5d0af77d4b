#pragma once
// Reads back what was drawn and writes it as a PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::frontend {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
    // Pixel (x, y) with y counted from the top; {r, g, b, a}.
    const std::uint8_t* At(int x, int y) const {
        return &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    }
};

// The bound read framebuffer's (0, 0, width, height), flipped so the top row comes first.
Image ReadPixels(int width, int height);
bool WritePng(const Image& image, const std::filesystem::path& file, std::string& error);

}  // namespace engine::frontend
