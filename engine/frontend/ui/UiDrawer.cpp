/*
 * Walks the UI system's draw list once and turns each item into painter calls, between one Begin
 * and one End, so later items cover earlier ones. Nothing reaches GL's draw calls until End. A
 * world without a UiSystem returns zero counts and leaves the painter untouched.
 */
#include "engine/frontend/ui/UiDrawer.h"

#include "engine/frontend/gl/TextureCache.h"
#include "engine/frontend/ui/TextRenderer.h"
#include "engine/frontend/ui/UiPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace engine::frontend {

UiDrawStats DrawInterface(World& world, UiPainter& painter, TextRenderer& text, TextureCache& textures,
                          int width, int height, int originX) {
    UiDrawStats stats;
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (!ui) return stats;
    painter.Begin(width, height, originX);
    for (const UiDrawItem& item : ui->CollectDrawList()) {
        if (item.image) {
            const Image& image = *item.image;
            // An image without a sprite is a plain rectangle: the white texture lets item.color
            // through unchanged.
            GLuint texture = image.sprite.empty() ? textures.White() : textures.Get(image.sprite, "sprites");
            UiRect rect = item.drawRect;
            Vec2 uvMin = item.uvMin, uvMax = item.uvMax;
            // The item's prepared rectangle and UVs do not know the sprite's proportions, so both
            // are worked out again from the full item.rect. A sprite of 200 by 100 gives an aspect
            // of 2; a size of zero keeps the prepared values and avoids dividing by zero.
            if (image.preserveAspect && !image.sprite.empty()) {
                const auto [w, h] = textures.Size(image.sprite, "sprites");
                if (w > 0 && h > 0) {
                    const Image::Region region = image.FillRegion(
                        Image::FitAspect(item.rect, static_cast<float>(w) / static_cast<float>(h)));
                    rect = region.rect;
                    uvMin = region.uvMin;
                    uvMax = region.uvMax;
                }
            }
            painter.Quad(rect, uvMin, uvMax, item.color, texture);
            ++stats.images;
        } else if (item.label) {
            const Label& label = *item.label;
            painter.Text(text, label.text, item.rect, label.fontSize * item.pixelScale, label.alignment,
                         label.wrap, item.color);
            ++stats.labels;
        }
    }
    painter.End();
    return stats;
}

}  // namespace engine::frontend
