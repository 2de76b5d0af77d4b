/*
 * Registers skins and their catalogue for content loading, and answers which texture tiling a
 * cable length uses and which model a power box shows. A power-box model is authored as a template
 * path only; reading it searches that template for its SkinPowerBoxView and copies the shape and
 * skin id from there. GetPowerBoxSkinView later matches on those copied values, so it never has to
 * open a template.
 */
#include "game/config/SkinsConfig.h"

#include "engine/content/ContentDatabase.h"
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

const PowerBoxSkinModel* SkinsConfig::GetPowerBoxSkinView(ColorTargetType type, int skinId) const {
    // An exact match on shape and skin wins, and the earliest one if several entries match. If
    // skin 3 is asked for and the shape only has skins 0 and 1, the second loop returns skin 0.
    // The pointer refers into powerBoxesSkinViews, so it is valid only while that vector is left
    // unchanged.
    for (const PowerBoxSkinModel& view : powerBoxesSkinViews)
        if (view.type == type && view.skinId == skinId) return &view;
    // A skin that has no model for this shape shows the shape's default model.
    for (const PowerBoxSkinModel& view : powerBoxesSkinViews)
        if (view.type == type && view.skinId == 0) return &view;
    // Reached when the shape has neither the wanted skin nor a skin 0, so callers must handle
    // null.
    return nullptr;
}

// Statics in one source file are initialised from top to bottom, so the enum names are registered
// before the skin asset that has fields of these types. The returned bool only gives the lambda a
// static to initialise.
static const bool skinEnumNames = [] {
    engine::RegisterEnum<SkinType>(
        "SkinType", {{"None", SkinType::None}, {"Cable", SkinType::Cable}, {"PowerBox", SkinType::PowerBox}});
    engine::RegisterEnum<SkinRarity>(
        "SkinRarity",
        {{"Common", SkinRarity::Common}, {"Rare", SkinRarity::Rare}, {"Legendary", SkinRarity::Legendary}});
    return true;
}();

// "type" names the asset kind in content files, so the skin's kind is authored as "skinType".
static const auto skinRegistration = engine::RegisterAsset<SkinConfig>("SkinConfig")
                                         .Field("skinType", &SkinConfig::type)
                                         .Field("skinId", &SkinConfig::skinId)
                                         .Field("shopSprite", &SkinConfig::shopSprite)
                                         .Field("rarity", &SkinConfig::rarity);

static const auto registration =
    engine::RegisterAsset<SkinsConfig>("SkinsConfig")
        .Field("cableSkins", &SkinsConfig::cableSkins)
        .Field("cableSkinsUnlockOrder", &SkinsConfig::cableSkinsUnlockOrder)
        .Field("cableSkinPrices", &SkinsConfig::cableSkinPrices)
        .Field("powerBoxSkins", &SkinsConfig::powerBoxSkins)
        .Field("powerBoxSkinsUnlockOrder", &SkinsConfig::powerBoxSkinsUnlockOrder)
        .Field("powerBoxSkinPrices", &SkinsConfig::powerBoxSkinPrices)
        .Field("powerBoxesSkinViews", &SkinsConfig::powerBoxesSkinViews)
        .Field("skinWidgetPrefab", &SkinsConfig::skinWidgetPrefab)
        .Field("microCableTailing", &SkinsConfig::microCableTailing)
        .Field("tinyCableTailing", &SkinsConfig::tinyCableTailing)
        .Field("shortCableTailing", &SkinsConfig::shortCableTailing)
        .Field("mediumCableTailing", &SkinsConfig::mediumCableTailing)
        .Field("longCableTailing", &SkinsConfig::longCableTailing);

namespace {

// The first power-box view of the model, in the order a target searches its copy (depth first).
const engine::ComponentSpec* FindSkinView(const engine::NodeSpec& node) {
    // A node's own components come before its children, and one child's whole subtree is searched
    // before the next child.
    for (const engine::ComponentSpec& component : node.components)
        if (component.type == "SkinPowerBoxView") return &component;
    for (const engine::NodeSpec& child : node.children)
        if (const engine::ComponentSpec* found = FindSkinView(child)) return found;
    return nullptr;
}

}  // namespace

}  // namespace game

namespace engine {

void FieldTraits<game::PowerBoxSkinModel>::Read(game::PowerBoxSkinModel& out, const nlohmann::json& value,
                                                ReadContext& context) {
    // Only the path comes from the authored value; the shape and skin are filled in below.
    FieldTraits<TemplateRef>::Read(out.model, value, context);
    if (out.model.Empty()) context.Fail("a power-box model needs a template path");
    // The path must be resolved to a template here, and the next line dereferences the content
    // pointer.
    if (!context.content) context.Fail("power-box models can only be read from a content folder");
    const TemplateSpec& model = context.content->Template(out.model.path);
    const ComponentSpec* view = game::FindSkinView(model.root);
    if (!view)
        context.Fail("template \"" + out.model.path + "\" has no SkinPowerBoxView to say its shape and skin");
    // These defaults hold when the view leaves a field out. A view without a skinId therefore
    // counts as skin 0, the model that other skins of its shape fall back to.
    out.type = game::ColorTargetType::None;
    out.skinId = 0;
    for (const FieldSpec& field : view->fields) {
        // Each value is read with the origin of the template's field, not that of the skins list,
        // because that is where it was authored.
        ReadContext at{field.origin, {}, context.content};
        if (field.name == "targetType") FieldTraits<game::ColorTargetType>::Read(out.type, field.value, at);
        if (field.name == "skinId") FieldTraits<int>::Read(out.skinId, field.value, at);
    }
}

}  // namespace engine
