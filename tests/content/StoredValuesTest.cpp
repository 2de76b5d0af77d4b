// The shipped game started on stored settings that it did not write, or that have grown as far as
// they go: each damaged value is reported once for the run (however many frames read it), kept aside
// under its key + "_Damaged" and replaced by its default; a stage index at the top of the integer
// range plays on without wrapping round.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Label.h"
#include "game/config/StageConfig.h"
#include "game/levels/StagesController.h"
#include "game/levels/ui/CurrentStageLabel.h"
#include "game/levels/ui/NextStageLabel.h"
#include "game/levels/ui/StartGameButton.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

struct Case {
    const char* name;
    std::function<void(engine::StoredSettings&)> store;
    const char* key;
    int warnings;      // lines naming the key
    const char* kept;  // under key + "_Damaged"; "" for nothing
    int storedAfter;   // the key's integer after the start (INT_MIN: absent)
    int stageId;       // the running stage index after the start
};

const Case kCases[] = {
    {"a stage index at the top of the range", [](engine::StoredSettings& s) { s.SetInt("Stage", INT_MAX); },
     "Stage", 0, "", INT_MAX, INT_MAX},
    {"a stage index stored as text", [](engine::StoredSettings& s) { s.SetString("Stage", "12"); }, "Stage",
     1, "", 12, 12},
    {"a stage index that is no number", [](engine::StoredSettings& s) { s.SetString("Stage", "twelve"); },
     "Stage", 1, "twelve", 0, 0},
    {"a negative stage index", [](engine::StoredSettings& s) { s.SetInt("Stage", -5); }, "Stage", 1, "-5", 0,
     0},
    {"a hidden-interface switch that is text",
     [](engine::StoredSettings& s) { s.SetString("HUD_Hidden", "yes"); }, "HUD_Hidden", 1, "yes", 0, 0},
    {"a hidden-interface switch out of range", [](engine::StoredSettings& s) { s.SetInt("HUD_Hidden", 5); },
     "HUD_Hidden", 1, "5", 0, 0},
    {"a forced level stored as text",
     [](engine::StoredSettings& s) { s.SetString("DEBUG_OVERRIDELEVEL", "1"); }, "DEBUG_OVERRIDELEVEL", 1, "",
     1, 0},
    {"an unlocked skin count that is text",
     [](engine::StoredSettings& s) { s.SetString("UnlockedCableSkins", "lots"); }, "UnlockedCableSkins", 1,
     "lots", 1, 0},
    {"a gift count at the top of the range",
     [](engine::StoredSettings& s) { s.SetInt("giftsOpeend", INT_MAX); }, "giftsOpeend", 0, "", INT_MAX, 0},
};

class StoredValues : public ::testing::TestWithParam<Case> {};

TEST_P(StoredValues, AreReportedOnceKeptAsideAndReplaced) {
    const Case& c = GetParam();
    ShippedGame game;
    engine::StoredSettings& settings = game.Engine().Settings();
    c.store(settings);
    game.StartFromLoader();
    game.Seconds(2.0f);  // many frames: windows read their switch on every one of them

    int naming = 0;
    for (const std::string& line : game.Complaints())
        naming += line.find("\"" + std::string(c.key) + "\"") != std::string::npos;
    EXPECT_EQ(naming, c.warnings);
    EXPECT_EQ(static_cast<int>(game.Complaints().size()), c.warnings)
        << (game.Complaints().empty() ? "" : game.Complaints().front());
    EXPECT_EQ(settings.GetString(std::string(c.key) + "_Damaged"), c.kept);
    EXPECT_EQ(settings.GetInt(c.key, INT_MIN), c.storedAfter);

    game::StagesController& stages = game.Only<game::StagesController>();
    EXPECT_EQ(stages.GetCurrentStageId(), c.stageId);
    ASSERT_NE(stages.GetCurrentStageConfig(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StoredValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The last index there is: the labels count on past it, and winning keeps it where it is.
TEST(StoredValuesAtTheTop, AStageIndexOfIntMaxPlaysAndWinsWithoutWrapping) {
    ShippedGame game({{"Stage", INT_MAX}});
    game.StartFromLoader();
    game.Seconds(0.5f);
    const auto labels = [&](auto* kind, const char* number) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        const std::vector<Kind*> all = game.World().template FindAll<Kind>(true);
        ASSERT_FALSE(all.empty());
        for (Kind* label : all) {
            const auto* text = label->GetGameObject().template GetComponent<engine::Label>();
            ASSERT_NE(text, nullptr);
            EXPECT_NE(text->text.find(number), std::string::npos) << text->text;
        }
    };
    game::StartGameButton::RequestGameStart.Raise();  // the next-stage badge fills in at the start
    game.Frames(1);
    labels(static_cast<game::CurrentStageLabel*>(nullptr), "2147483648");
    labels(static_cast<game::NextStageLabel*>(nullptr), "2147483649");

    game::StagesController& stages = game.Only<game::StagesController>();
    stages.FinishStageSuccess();
    EXPECT_EQ(stages.GetCurrentStageId(), INT_MAX);
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage"), INT_MAX);
    EXPECT_NE(stages.GetCurrentStageConfig(), nullptr);
}

}  // namespace
}  // namespace content_test
