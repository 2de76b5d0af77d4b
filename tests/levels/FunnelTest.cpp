// Which funnel's stage list the installer binds, and the feature table it reads.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/container/Container.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "game/config/PelmRemoteConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/StagesSet.h"
#include "game/levels/StagesController.h"
#include "game/levels/StagesInstaller.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

// One row of the choice: the sets and features given to the installer, then the set it must bind
// and the line it must log.
struct FunnelCase {
    std::string name;
    std::vector<std::string> setIds;                      // in list order
    std::vector<game::PelmConfigurableFeature> features;  // in list order
    std::string overrideId;
    std::string chosen;  // setId of the funnel bound
    std::string logLine;
};

// These texts have to match the installer's log letter for letter, spelling included.
const char* kOverride = "Funnel overriden. Funnel id: ";
const char* kRemote = "Funnel set with remote config. Funnel id: ";
const char* kControl = "No funnels are turned on with Remote Config. Using control funnel";

// Together the rows fix the order of precedence: a known override, then the first set in list
// order with an enabled feature, then the first set as control. In the first row the features name
// C before B and B still wins, so the order of the sets decides, not that of the features.
const std::vector<FunnelCase> kCases = {
    {"both features on: the earlier set wins",
     {"Control", "B", "C"},
     {{"C", true}, {"B", true}},
     "",
     "B",
     std::string(kRemote) + "B"},
    {"both off: control", {"Control", "B", "C"}, {{"B", false}, {"C", false}}, "", "Control", kControl},
    {"no features at all: control", {"Control", "B", "C"}, {}, "", "Control", kControl},
    {"override beats the features",
     {"Control", "B", "C"},
     {{"B", true}},
     "C",
     "C",
     std::string(kOverride) + "C"},
    {"unknown override: the features decide",
     {"Control", "B", "C"},
     {{"B", true}},
     "Z",
     "B",
     std::string(kRemote) + "B"},
    {"unknown override, nothing on: control", {"Control", "B", "C"}, {}, "Z", "Control", kControl},
    {"ids compare exactly", {"Control", "B"}, {{"b", true}}, "", "Control", kControl},
    {"an id listed twice: any enabled entry counts",
     {"Control", "B"},
     {{"B", false}, {"B", true}},
     "",
     "B",
     std::string(kRemote) + "B"},
    {"the first set is control whatever its id", {"Alpha", "B"}, {}, "", "Alpha", kControl},
};

class FunnelChoice : public ::testing::TestWithParam<FunnelCase> {};

// Runs the installer on one row and finds out which set's stage list ended up in the container.
TEST_P(FunnelChoice, BindsTheChosenFunnelsStages) {
    const FunnelCase& c = GetParam();
    testing_support::TestWorld world;
    game::SegmentsConfig segments;
    game::PelmRemoteConfig remote;
    remote.configurableFeatures = c.features;
    // Held through pointers so that each set keeps its address while the vector grows; the
    // installer stores those addresses.
    std::vector<std::unique_ptr<game::StagesSet>> sets;
    game::StagesInstaller installer;
    installer.remoteConfig = &remote;
    installer.overrideRemoteConfigFunnelId = c.overrideId;
    installer.segmentsConfig = &segments;
    for (const std::string& id : c.setIds) {
        sets.push_back(std::make_unique<game::StagesSet>());
        sets.back()->setId = id;
        installer.stagesSets.push_back(sets.back().get());
    }

    // Opened right before the install, so the count of lines below covers the installer alone.
    engine::LogCapture capture;
    engine::Container container;
    installer.InstallBindings(container);

    EXPECT_EQ(container.Resolve<game::SegmentsConfig>(), &segments);
    const auto* bound = container.Resolve<std::vector<game::StageConfig*>>();
    ASSERT_NE(bound, nullptr);
    const game::StagesSet* chosen = nullptr;
    // Sets are told apart by the address of their stage list. All the lists are empty here, so
    // comparing contents could not identify the chosen one. It also means that the binding refers
    // to the set's own list and not to a copy.
    for (const auto& set : sets)
        if (&set->stages == bound) chosen = set.get();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->setId, c.chosen);
    // Exactly one line, so an unknown override such as "Z" is passed over without a message of its
    // own. It also guarantees that Lines()[0] exists for the failure text.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(c.logLine)) << capture.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Levels, FunnelChoice, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FunnelCase>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so the readable row names with spaces and colons cannot
                             // serve. Inserting a row shifts the numbers of those after it.
                             return "case" + std::to_string(info.index);
                         });

TEST(Funnels, WithoutAnySetNoStageListIsBoundAndTheStageControllerIsNamed) {
    testing_support::TestWorld world;
    game::SegmentsConfig segments;
    game::StagesInstaller installer;
    installer.SetId("StagesInstaller");
    installer.segmentsConfig = &segments;
    // Installs into the world's own container, the one the component created below will look in.
    installer.InstallBindings(world.Container());
    EXPECT_EQ(world.Container().Resolve<game::SegmentsConfig>(), &segments);
    EXPECT_FALSE(world.Container().Has(typeid(std::vector<game::StageConfig*>)));
    // The error is expected when the component is added. Its text must name both the class and the
    // missing field, so that whoever edits the content can find the gap.
    try {
        world.World().CreateObject("Stages")->AddComponent<game::StagesController>();
        FAIL() << "a stage controller without a stage list was created";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("StagesController needs"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("_stages"), std::string::npos) << error.what();
    }
}

TEST(Funnels, FeatureTableAnswersByTheFirstEntryAndSetsEveryEntry) {
    game::PelmRemoteConfig remote;
    // "A" is listed twice with different states, and the query must answer true from its first
    // entry.
    remote.configurableFeatures = {{"A", true}, {"B", false}, {"A", false}};
    EXPECT_TRUE(remote.IsFeatureEnabled("A"));
    EXPECT_FALSE(remote.IsFeatureEnabled("B"));
    EXPECT_FALSE(remote.IsFeatureEnabled("missing"));
    remote.SetFeatureState("A", false);
    EXPECT_FALSE(remote.configurableFeatures[0].featureState);
    EXPECT_FALSE(remote.configurableFeatures[2].featureState);
    remote.SetFeatureState("B", true);
    // Setting an unknown id must not add an entry, which the size of 3 at the end confirms.
    remote.SetFeatureState("missing", true);
    EXPECT_TRUE(remote.IsFeatureEnabled("B"));
    EXPECT_EQ(remote.configurableFeatures.size(), 3u);
}

// A funnel may take its stages from a folder of stage files, so that adding a stage is one new file.
TEST(Funnels, AFolderOfStageFilesFollowsTheListedStages) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder;
    // whatever an earlier process with the same id left there is removed first.
    const fs::path root = fs::temp_directory_path() / ("plugline-funnel-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Parent folders are created first because ofstream does not create them. The stream is a
    // temporary, so the file is flushed and closed by the end of the statement.
    auto write = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    };
    // A template's path is its place under templates without the extension, so this file is the
    // "boards/B" that the stages refer to.
    write("templates/boards/B.json", R"({"name": "B"})");
    write("config/levels/stages/S2.json", R"({"type": "StageConfig", "segmentPaths": ["boards/B"]})");
    write("config/levels/stages/S1.json",
          R"({"type": "StageConfig", "segmentPaths": ["boards/B", "boards/B"]})");
    // A stage with its own board, in one file.
    write("config/levels/stages/S3.json",
          R"({"assets": [{"type": "StageConfig", "segmentPaths": ["stages/S3/Own"]}],
                                             "templates": {"stages/S3/Own": {"name": "Own"}}})");
    // "Listed" names S2 and also takes the folder that holds S1, S2 and S3. "Empty" points to a
    // folder that does not exist and is the second asset, hence /assets/1 in the expected error.
    write("config/levels/Funnels.json", R"({"assets": [
        {"type": "StagesSet", "id": "Listed", "stages": ["S2"], "stagesFolder": "levels/stages"},
        {"type": "StagesSet", "id": "Empty", "setId": "E", "stagesFolder": "levels/none"}]})");
    {
        engine::ContentDatabase content(root);
        // Errors are returned as a list, so the sound "Listed" set can still be examined after the
        // fault in "Empty".
        const auto errors = content.LoadAndCheckAllCollecting();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(
            std::string(errors[0].what())
                .find("Funnels.json at /assets/1/stagesFolder: no stage files under config/levels/none"),
            std::string::npos)
            << errors[0].what();
        std::vector<std::string> ids;
        for (game::StageConfig* stage : content.Find<game::StagesSet>("Listed")->stages)
            ids.push_back(stage->Id());
        // The listed stage keeps its place and is not played twice.
        EXPECT_EQ(ids, (std::vector<std::string>{"S2", "S1", "S3"}));
        // S3 carries its board under "templates" in its own file, and that board must be found by
        // the same kind of path as one with a separate file.
        EXPECT_EQ(content.Find<game::StageConfig>("S3")->segmentPaths.at(0).path, "stages/S3/Own");
        EXPECT_TRUE(content.HasTemplate("stages/S3/Own"));
    }
    // Placed after the inner block, so the content database is gone before its files are deleted.
    fs::remove_all(root);
}

}  // namespace
}  // namespace levels_test
