/*
 * Walks the palette once and collects faults for two independent fields, the glyph material and
 * the glyph sprite. Two maps remember which colour first used each picture or sprite, so a later
 * duplicate can name that colour. Faults are gathered and returned together, and an empty result
 * means none were found.
 */
#include "game/colors/ColorGlyphRules.h"

#include <map>
#include <string>

#include "engine/render/MaterialAsset.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {
namespace {

// Gives an empty string both for a colour without a glyph and for a material without a _MainTex
// entry, so the caller tests glyph first to tell the two apart.
std::string GlyphPicture(const ElectroColorConfig& color) {
    if (!color.glyph) return "";
    auto it = color.glyph->textures.find("_MainTex");
    return it == color.glyph->textures.end() ? "" : it->second.texture;
}

}  // namespace

std::vector<engine::ContentError> CheckColorGlyphs(const ElectroColorsConfig& palette) {
    std::vector<engine::ContentError> faults;
    std::map<std::string, const ElectroColorConfig*> pictures;
    std::map<std::string, const ElectroColorConfig*> sprites;
    for (const ElectroColorConfig* color : palette.colors) {
        if (!color) continue;
        const std::string id(color->Id());
        const std::string picture = GlyphPicture(*color);
        // The order of the branches gives at most one fault for this field, and only a non-empty
        // picture enters the map, so two colours lacking one are not reported as sharing. emplace
        // keeps the first owner: if three colours use one picture, the second and third are each
        // reported against the first.
        if (!color->glyph)
            faults.emplace_back(color->Where().Child("glyph"),
                                "colour " + id + " has no glyph: the colour-blind mode cannot show it");
        else if (picture.empty())
            faults.emplace_back(color->Where().Child("glyph"), "colour " + id + "'s glyph material " +
                                                                   std::string(color->glyph->Id()) +
                                                                   " has no _MainTex picture");
        else if (auto [it, fresh] = pictures.emplace(picture, color); !fresh)
            faults.emplace_back(color->Where().Child("glyph"),
                                "colour " + id + " shares its glyph picture \"" + picture +
                                    "\" with colour " + std::string(it->second->Id()));
        if (color->glyphSprite.empty())
            faults.emplace_back(
                color->Where().Child("glyphSprite"),
                "colour " + id + " has no glyphSprite: the mixing hint cannot show its glyph");
        else if (auto [it, fresh] = sprites.emplace(color->glyphSprite, color); !fresh)
            faults.emplace_back(color->Where().Child("glyphSprite"),
                                "colour " + id + " shares its glyphSprite \"" + color->glyphSprite +
                                    "\" with colour " + std::string(it->second->Id()));
    }
    return faults;
}

}  // namespace game
