#pragma once
// Draws a World's interface (UiSystem's draw list) with the painter: images with their sprites, fill and
// aspect, labels with the CJK font, in draw-list order.
namespace engine {
class World;
}

namespace engine::frontend {

class TextureCache;
class TextRenderer;
class UiPainter;

struct UiDrawStats {
    int images = 0;
    int labels = 0;
};

UiDrawStats DrawInterface(World& world, UiPainter& painter, TextRenderer& text, TextureCache& textures,
                          int width, int height, int originX = 0);

}  // namespace engine::frontend
