#include "game/config/SkinsConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

engine::Vec2 SkinsConfig::GetTextureTailingForLengthType(CableLengthType type) const {
    switch (type) {
        case CableLengthType::Micro:
            return microCableTailing;
        case CableLengthType::Tiny:
            return tinyCableTailing;
        case CableLengthType::Medium:
            return mediumCableTailing;
        case CableLengthType::Long:
            return longCableTailing;
        default:
            return shortCableTailing;
    }
}

static const bool skinTypeNames = [] {
    engine::RegisterEnum<SkinType>(
        "SkinType", {{"None", SkinType::None}, {"Cable", SkinType::Cable}, {"PowerBox", SkinType::PowerBox}});
    return true;
}();

// "type" names the asset kind in content files, so the skin's kind is authored as "skinType".
static const auto skinRegistration = engine::RegisterAsset<SkinConfig>("SkinConfig")
                                         .Field("skinType", &SkinConfig::type)
                                         .Field("skinId", &SkinConfig::skinId);

static const auto registration = engine::RegisterAsset<SkinsConfig>("SkinsConfig")
                                     .Field("microCableTailing", &SkinsConfig::microCableTailing)
                                     .Field("tinyCableTailing", &SkinsConfig::tinyCableTailing)
                                     .Field("shortCableTailing", &SkinsConfig::shortCableTailing)
                                     .Field("mediumCableTailing", &SkinsConfig::mediumCableTailing)
                                     .Field("longCableTailing", &SkinsConfig::longCableTailing);

}  // namespace game
