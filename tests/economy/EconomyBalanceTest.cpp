// The shipped economy for a player who never watches an advert: gold comes only from the targets of
// solved boards (neon sets, claimed for free, come on top). Walking the control funnel's stages in
// order, the cheapest first skin must be affordable by the end of stage 8, and every skin of both
// kinds by the end of the authored stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/loop/Engine.h"
#include "game/config/GoldConfig.h"
#include "game/config/SkinsConfig.h"
#include "game/config/StageConfig.h"
#include "game/config/StagesSet.h"

namespace economy_test {
namespace {

int Targets(const engine::NodeSpec& node) {
    int count = 0;
    for (const engine::ComponentSpec& component : node.components)
        count += component.type == "ElectroColorTarget";
    for (const engine::NodeSpec& child : node.children) count += Targets(child);
    return count;
}

// What the purchases of one kind cost in all, in unlock order (the first skin is owned).
long long AllPurchases(const std::vector<int>& order, const std::vector<int>& prices) {
    long long sum = 0;
    for (std::size_t owned = 1; owned < order.size(); ++owned) sum += prices[owned % prices.size()];
    return sum;
}

TEST(EconomyBalance, WithoutAdvertsAFirstSkinByStage8AndEverySkinByTheLastStage) {
    engine::ContentDatabase content(engine::EngineOptions{}.contentRoot);
    content.LoadAll();
    const auto golds = content.AssetsOfType<game::GoldConfig>();
    const auto skinsList = content.AssetsOfType<game::SkinsConfig>();
    ASSERT_EQ(golds.size(), 1u);
    ASSERT_EQ(skinsList.size(), 1u);
    const game::StagesSet* control = nullptr;
    for (const game::StagesSet* set : content.AssetsOfType<game::StagesSet>())
        if (set->setId == "Control") control = set;
    ASSERT_NE(control, nullptr);
    ASSERT_GE(control->stages.size(), 10u);

    std::vector<long long> earned;  // gold after each stage
    long long total = 0;
    for (const game::StageConfig* stage : control->stages) {
        for (const engine::TemplateRef& path : stage->segmentPaths)
            total +=
                static_cast<long long>(golds[0]->goldForTarget) * Targets(content.Template(path.path).root);
        earned.push_back(total);
    }

    const game::SkinsConfig& skins = *skinsList[0];
    const long long firstCable = skins.cableSkinPrices[1 % skins.cableSkinPrices.size()];
    const long long firstBox = skins.powerBoxSkinPrices[1 % skins.powerBoxSkinPrices.size()];
    const long long everything = AllPurchases(skins.cableSkinsUnlockOrder, skins.cableSkinPrices) +
                                 AllPurchases(skins.powerBoxSkinsUnlockOrder, skins.powerBoxSkinPrices);
    std::string curve;
    for (std::size_t i = 0; i < earned.size(); ++i)
        curve += " " + std::to_string(i + 1) + ":" + std::to_string(earned[i]);
    SCOPED_TRACE("gold after each stage:" + curve);
    EXPECT_LE(std::min(firstCable, firstBox), earned[7]) << "first skin by stage 8";
    EXPECT_LE(everything, earned.back()) << "every skin by stage " << earned.size();
}

}  // namespace
}  // namespace economy_test
