// The content checker's economy rules over small content folders: each fault gives one message that
// names the file, the asset and the field; the shipped content has none.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/core/BuildTree.h"
#include "game/economy/ConfigChecks.h"

namespace economy_test {
namespace {

namespace fs = std::filesystem;

// Writes a one-file content folder for each row of a table, loads it through the content database
// and compares the messages from CheckEconomyConfigs with the row's expected fragments, position
// by position. The four skins below go in front of the row's own assets, so the lists of skin ids
// have something to point at. A separate test at the end runs the same check over the real content
// folder and writes no files.
constexpr const char* kSkins = R"(
  {"type": "SkinConfig", "id": "C0", "skinType": "Cable", "skinId": 0},
  {"type": "SkinConfig", "id": "C1", "skinType": "Cable", "skinId": 1},
  {"type": "SkinConfig", "id": "P0", "skinType": "PowerBox", "skinId": 0},
  {"type": "SkinConfig", "id": "P1", "skinType": "PowerBox", "skinId": 1},)";

struct Case {
    const char* name;
    const char* file;                   // under config/
    const char* assets;                 // the file's asset list
    // An empty list means the row must pass. The number of messages must match too, so an extra
    // fault fails the row even when the fragments are all found.
    std::vector<std::string> expected;  // a part of each message, one per fault, in order
};

// A price of 0 is accepted at index 0 but not at index 1: the prices [0, 0] give one fault, while
// -5 is a fault even at index 0. In the first row GoldConfig and AdsConfig carry only an id, so
// the values they hold without input must pass as well.
const Case kCases[] = {
    {"a good economy",
     "Economy.json",
     R"({"type": "SkinsConfig", "id": "Skins", "cableSkins": ["C0", "C1"], "cableSkinsUnlockOrder": [0, 1],
         "cableSkinPrices": [0, 300], "powerBoxSkins": ["P0", "P1"], "powerBoxSkinsUnlockOrder": [0, 1],
         "powerBoxSkinPrices": [0, 400]},
        {"type": "GoldConfig", "id": "Gold"},
        {"type": "GiftConfig", "id": "Gifts", "goldRewards": [50]},
        {"type": "AdsConfig", "id": "Ads"})",
     {}},
    {"a skin bought for nothing and a negative price",
     "Skins.json",
     R"({"type": "SkinsConfig", "id": "Skins", "cableSkins": ["C0", "C1"], "cableSkinsUnlockOrder": [0, 1],
         "cableSkinPrices": [0, 0], "powerBoxSkins": ["P0", "P1"], "powerBoxSkinsUnlockOrder": [0, 1],
         "powerBoxSkinPrices": [-5, 400]})",
     {"Skins.json at /assets/4/cableSkinPrices/1: SkinsConfig \"Skins\" cableSkinPrices/1 is 0",
      "/powerBoxSkinPrices/0: SkinsConfig \"Skins\" powerBoxSkinPrices/0 is -5"}},
    {"empty lists and an unknown id",
     "Skins.json",
     R"({"type": "SkinsConfig", "id": "Skins", "cableSkins": [], "cableSkinsUnlockOrder": [0],
         "cableSkinPrices": [0], "powerBoxSkins": ["P0", "P1"], "powerBoxSkinsUnlockOrder": [0, 7],
         "powerBoxSkinPrices": []})",
     {"cableSkins is empty", "cableSkinsUnlockOrder/0 is 0, an id no skin", "powerBoxSkinsUnlockOrder/1 is 7",
      "powerBoxSkinPrices is empty"}},
    {"gold amounts and a multiplier of 0",
     "Gold.json",
     R"({"type": "GoldConfig", "id": "Gold", "goldForTarget": 0, "bonusGoldMultiplier": -1,
         "freeGoldsClaimedTimesPerDay": 0})",
     {"GoldConfig \"Gold\" goldForTarget is 0", "bonusGoldMultiplier is -1",
      "freeGoldsClaimedTimesPerDay is 0"}},
    {"a gift of nothing",
     "Gifts.json",
     R"({"type": "GiftConfig", "id": "Gifts", "goldRewards": [50, 0]})",
     {"Gifts.json at /assets/4/goldRewards/1: GiftConfig \"Gifts\" goldRewards/1 is 0"}},
    {"advert times",
     "Ads.json",
     R"({"type": "AdsConfig", "id": "Ads", "localAdvertSeconds": -1, "screenAdvertSeconds": 3,
         "screenCloseAfterSeconds": 5})",
     {"AdsConfig \"Ads\" localAdvertSeconds is -1", "screenCloseAfterSeconds is 5"}},
};

class EconomyConfigChecks : public ::testing::TestWithParam<Case> {};

TEST_P(EconomyConfigChecks, NameFileAssetAndFieldOncePerFault) {
    const Case& c = GetParam();
    // The process id and the test name keep parallel runs out of each other's folders.
    const fs::path root =
        fs::temp_directory_path() / ("plugline-economy-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "config");
    // The skins first in the same file, so every asset pointer reads /assets/4 for the case's own asset.
    std::ofstream(root / "config" / c.file) << "{ \"assets\": [" << kSkins << c.assets << "] }";
    engine::ContentDatabase content(root);
    content.LoadAll();
    const std::vector<std::string> faults = game::CheckEconomyConfigs(content);
    // Removed before the assertions, because a failing ASSERT leaves the test at once. The
    // messages are held as strings, so they outlive the files.
    fs::remove_all(root);

    // Must stop the test here: the loop below indexes the expected list by the position of the
    // fault.
    ASSERT_EQ(faults.size(), c.expected.size()) << (faults.empty() ? "" : faults.front());
    for (std::size_t i = 0; i < faults.size(); ++i) {
        EXPECT_NE(faults[i].find(c.expected[i]), std::string::npos) << faults[i];
        EXPECT_NE(faults[i].find(c.file), std::string::npos) << faults[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EconomyConfigChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes only letters, digits and underscores in parameter
                             // names, so "a good economy" becomes a_good_economy. Names must stay
                             // different after this change.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(EconomyConfigChecksShipped, TheShippedContentHasNoFault) {
    engine::ContentDatabase content(engine::build_tree::ContentDir());
    content.LoadAll();
    const std::vector<std::string> faults = game::CheckEconomyConfigs(content);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

}  // namespace
}  // namespace economy_test
