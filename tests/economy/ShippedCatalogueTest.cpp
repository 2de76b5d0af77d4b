// The shipped skins catalogue as the shop and the boards rely on it: unlock orders that start owned and
// name only skins of their kind, price lists that reach 0 exactly when everything is owned, a default
// model for every target shape a box template uses, and colours with a material for every slot of
// every power-box skin (a missing one would silently show skin 0's).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/loop/Engine.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SkinsConfig.h"

namespace economy_test {
namespace {

using game::SkinConfig;
using game::SkinType;

// Checks the shipped content as data, with no engine loop or scene. The database is loaded once
// for the suite and shared through a static pointer, so the tests must only read it, and the
// references they take stay valid until the suite is torn down. One test follows the unlock orders
// and price lists, one gathers the target shapes from the templates, and one works out how many
// materials each power-box skin needs and holds every colour to that number.
class ShippedCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Uses the default content root of EngineOptions, the same one an engine created with
        // unchanged options gets.
        content = new engine::ContentDatabase(engine::EngineOptions{}.contentRoot);
        content->LoadAll();
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    static const game::SkinsConfig& Skins() {
        const std::vector<game::SkinsConfig*> all = content->AssetsOfType<game::SkinsConfig>();
        // An ASSERT cannot be used in a function that returns a value, so the count is a plain
        // expectation and at(0) throws if there is no config at all.
        EXPECT_EQ(all.size(), 1u);
        return *all.at(0);
    }
    // Searches depth first, a node's own components before its children, and returns the first
    // match or null. The pointer leads into the given tree and is valid only as long as that tree.
    static const engine::ComponentSpec* Find(const engine::NodeSpec& node, const std::string& type) {
        for (const engine::ComponentSpec& component : node.components)
            if (component.type == type) return &component;
        for (const engine::NodeSpec& child : node.children)
            if (const engine::ComponentSpec* found = Find(child, type)) return found;
        return nullptr;
    }

    static inline engine::ContentDatabase* content = nullptr;
};

TEST_F(ShippedCatalogue, EachKindCanBeBoughtToTheEndAndNoFurther) {
    struct Kind {
        std::string name;
        SkinType type;
        // The lists are references into the loaded config, so a Kind copies nothing and must not
        // outlive the database.
        const std::vector<SkinConfig*>& skins;
        const std::vector<int>& order;
        const std::vector<int>& prices;
    };
    const game::SkinsConfig& skins = Skins();
    const std::vector<Kind> kinds = {
        {"cable", SkinType::Cable, skins.cableSkins, skins.cableSkinsUnlockOrder, skins.cableSkinPrices},
        {"power box", SkinType::PowerBox, skins.powerBoxSkins, skins.powerBoxSkinsUnlockOrder,
         skins.powerBoxSkinPrices},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // One skin is owned from the start, so it takes a second one for anything to be on sale.
        ASSERT_GE(kind.skins.size(), 2u) << "something to buy";
        std::set<int> ids;
        for (const SkinConfig* skin : kind.skins) {
            ASSERT_NE(skin, nullptr);
            EXPECT_EQ(skin->type, kind.type) << skin->Id();
            // insert reports false in second when the id is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(ids.insert(skin->skinId).second) << "skin id " << skin->skinId << " used twice";
            EXPECT_FALSE(skin->shopSprite.empty()) << skin->Id();
        }
        // Every skin is reached exactly once, the owned-from-the-start one first.
        std::vector<int> order = kind.order;
        ASSERT_FALSE(order.empty());
        // Checked before sorting, since the sort below loses the order in which skins are
        // unlocked.
        EXPECT_EQ(order.front(), 0);
        std::sort(order.begin(), order.end());
        // The set yields its ids in ascending order, so a sorted order equals it only if no id is
        // missing, repeated or unknown: 0, 2, 1, 3 becomes 0, 1, 2, 3 and matches four skins with
        // those ids.
        EXPECT_EQ(order, std::vector<int>(ids.begin(), ids.end()));

        ASSERT_FALSE(kind.prices.empty());
        const std::size_t owned = kind.order.size();
        // The price is looked up by the number of skins owned, modulo the list's length. With four
        // skins and prices 0, 200, 250, 300, owning 1, 2 or 3 gives 200, 250 or 300, and owning 4
        // wraps round to the 0 at the front.
        for (std::size_t count = 1; count < owned; ++count)
            EXPECT_GT(kind.prices[count % kind.prices.size()], 0) << "with " << count << " owned";
        EXPECT_EQ(kind.prices[owned % kind.prices.size()], 0) << "with everything owned";
    }
}

TEST_F(ShippedCatalogue, EveryTargetShapeOfTheBoxesHasADefaultModel) {
    const game::SkinsConfig& skins = Skins();
    std::set<game::ColorTargetType> shapes;
    for (const std::string& path : content->TemplatePaths()) {
        const engine::TemplateSpec& desc = content->Template(path);
        // Looks at the components of the template's root only, not at those of its children.
        for (const engine::ComponentSpec& component : desc.root.components) {
            if (component.type != "ElectroColorTarget") continue;
            // Starting from None makes a missing targetType field fail the check below in the same
            // way as an explicit None.
            game::ColorTargetType shape = game::ColorTargetType::None;
            for (const engine::FieldSpec& field : component.fields) {
                if (field.name != "targetType") continue;
                engine::ReadContext context{field.origin, {}, content};
                engine::FieldTraits<game::ColorTargetType>::Read(shape, field.value, context);
            }
            EXPECT_NE(shape, game::ColorTargetType::None) << path << " names no shape";
            shapes.insert(shape);
        }
    }
    // Keeps the loop below from passing with little or nothing to check, should the search find
    // too few shapes.
    ASSERT_GE(shapes.size(), 4u);
    for (game::ColorTargetType shape : shapes) {
        const game::PowerBoxSkinModel* model = skins.GetPowerBoxSkinView(shape, 0);
        ASSERT_NE(model, nullptr) << "shape " << static_cast<int>(shape);
        // Id and shape are compared as well, so a model of another skin or shape handed back in
        // its place does not pass.
        EXPECT_EQ(model->skinId, 0);
        EXPECT_EQ(model->type, shape);
    }
}

TEST_F(ShippedCatalogue, EveryColourHasAMaterialForEverySlotOfEveryPowerBoxSkin) {
    const game::SkinsConfig& skins = Skins();
    // Materials each skin asks a colour for: one per configIndex of its models' slots (a model
    // without authored slots takes material 0).
    std::map<int, int> needed;
    for (const game::SkinConfig* skin : skins.powerBoxSkins) needed[skin->skinId] = 1;
    for (const game::PowerBoxSkinModel& model : skins.powerBoxesSkinViews) {
        const engine::ComponentSpec* view =
            Find(content->Template(model.model.path).root, "SkinPowerBoxView");
        ASSERT_NE(view, nullptr) << model.model.path;
        // Indices count from 0, so the highest one plus 1 is the number needed: slots with
        // configIndex 0 and 2 need three materials. A slot without the field counts as index 0.
        for (const engine::FieldSpec& field : view->fields)
            if (field.name == "defaultMaterialSlots")
                for (const auto& slot : field.value)
                    needed[model.skinId] = std::max(needed[model.skinId], slot.value("configIndex", 0) + 1);
    }
    const auto palettes = content->AssetsOfType<game::ElectroColorsConfig>();
    ASSERT_EQ(palettes.size(), 1u);
    for (const game::ElectroColorConfig* color : palettes.front()->colors) {
        SCOPED_TRACE(color->Id());
        for (const auto& [skinId, count] : needed) {
            // The skin id serves as the index into the colour's list, so it is checked before use.
            // A negative id becomes a huge number in the cast and fails here too.
            ASSERT_LT(static_cast<std::size_t>(skinId), color->powerBoxesSkins.size()) << "skin " << skinId;
            const auto& materials = color->powerBoxesSkins[skinId].skinMaterials;
            // More materials than needed are allowed, but the loop below holds the extra ones to
            // the same rules.
            ASSERT_GE(materials.size(), static_cast<std::size_t>(count)) << "skin " << skinId;
            for (const engine::MaterialAsset* material : materials) {
                ASSERT_NE(material, nullptr);
                EXPECT_EQ(material->shader, "PowerBox") << material->Id();
            }
        }
    }
}

}  // namespace
}  // namespace economy_test
