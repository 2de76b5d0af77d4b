// Feature flags: objects that a feature keeps or removes, the version label, and the remote
// configuration controller's two roads (remote values ready, or the time-out) with its parse rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/config/PelmRemoteConfig.h"
#include "game/core/events/DebugControlPanelEvents.h"
#include "game/platform/AdvertisingService.h"
#include "game/platform/LocalRemoteValues.h"
#include "game/services/PelmRemoteConfigController.h"
#include "game/services/PelmRemoteVersionLabel.h"
#include "tests/support/TestWorld.h"

namespace services_test {
namespace {

// An advertising service whose remote fetch completes when told, with values set by the test.
class RemoteService final : public game::AdvertisingService {
public:
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial(const std::string&) override {}
    bool IsRewardedReady() override { return false; }
    // Counts every question, so a test can tell how often the controller polled. The argument is
    // ignored; the answer is whatever the test put in `complete`.
    bool IsRemoteFetchComplete(const std::string&) override {
        ++polls;
        return complete;
    }
    // An absent key gives an empty text, which the controller reports as a value it can't find.
    std::string GetRemoteValue(const std::string& key) override {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    bool complete = false;
    int polls = 0;
    std::map<std::string, std::string> values;
};

class FeatureFlags : public ::testing::Test {
protected:
    FeatureFlags() {
        engine::Log::SetConsoleEnabled(false);
        // `On` is listed twice with opposite states, so a lookup that took the last entry would
        // answer false and be noticed.
        config.configurableFeatures = {{"On", true}, {"Off", false}, {"On", false}};
        world.Container().Bind<game::PelmRemoteConfig>(&config, "test");
        game::AdvertisingService::SetCurrent(&service);
    }
    ~FeatureFlags() override {
        // `service` is a member of this fixture, so the static pointer is cleared while it still
        // exists. Left set, it would dangle into the next test.
        game::AdvertisingService::SetCurrent(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }
    game::PelmRemoteConfig config;
    RemoteService service;
    // Declared last and so destroyed first, while the config bound into its container still
    // exists.
    testing_support::TestWorld world;
};

TEST_F(FeatureFlags, TheFirstEntryOfAnIdAnswersAndSettingItSetsEveryEntry) {
    EXPECT_TRUE(config.IsFeatureEnabled("On"));
    EXPECT_FALSE(config.IsFeatureEnabled("Missing"));
    config.SetFeatureState("On", false);
    EXPECT_FALSE(config.configurableFeatures[0].featureState);
    EXPECT_FALSE(config.configurableFeatures[2].featureState);
    // Setting an unknown id adds no entry: the table keeps its three.
    config.SetFeatureState("Missing", true);
    EXPECT_EQ(config.configurableFeatures.size(), 3u);
}

TEST_F(FeatureFlags, ObjectsGoOrStayBeforeTheirFirstFrameByTheirFeature) {
    struct Case {
        const char* component;
        const char* feature;
        bool stays;
    };
    // An id missing from the table counts as disabled, so PelmDestroyOnFeatureDisabled removes its
    // object and PelmDestroyOnFeatureEnabled keeps it.
    for (const Case& c :
         {Case{"PelmDestroyOnFeatureDisabled", "On", true},
          Case{"PelmDestroyOnFeatureDisabled", "Off", false},
          Case{"PelmDestroyOnFeatureDisabled", "Missing", false},
          Case{"PelmDestroyOnFeatureEnabled", "On", false}, Case{"PelmDestroyOnFeatureEnabled", "Off", true},
          Case{"PelmDestroyOnFeatureEnabled", "Missing", true}}) {
        SCOPED_TRACE(std::string(c.component) + " " + c.feature);
        // The path joins component and feature, so no case registers its template over another's.
        const std::string path = std::string("test/") + c.component + c.feature;
        world.AddTemplate(path, std::string(R"({"name": "Piece", "components": [{"type": ")") + c.component +
                                    R"(", "featureId": ")" + c.feature + R"("}]})");
        engine::GameObject* piece = world.Spawn(path);
        // The object may be destroyed during the frame, after which the raw pointer must not be
        // used. The Ref can still be asked, and turns false once its object is gone.
        engine::Ref<engine::GameObject> ref(piece);
        world.Frames(1);
        EXPECT_EQ(static_cast<bool>(ref), c.stays);
    }
}

TEST_F(FeatureFlags, TheVersionLabelShowsTheFeaturesOrTheForcedGroup) {
    world.AddTemplate(
        "test/Version",
        R"({"name": "Version", "components": [{"type": "Label"}, {"type": "PelmRemoteVersionLabel"}]})");
    engine::GameObject* object = world.Spawn("test/Version");
    auto* label = object->GetComponent<engine::Label>();
    // Without a table the text ends after the dash.
    EXPECT_EQ(label->text, "v." + engine::Application::Version() + " - ");
    auto* version = object->GetComponent<game::PelmRemoteVersionLabel>();
    // The table arrives after the label wrote its first text, so the next check asks
    // GenerateConfigString directly instead of reading the label.
    version->configFile = &config;
    const std::string plain = "v." + engine::Application::Version() + " - 1.0.0";
    EXPECT_EQ(version->GenerateConfigString(), plain);
    game::DebugControlPanelEvents::ABTestGroupOverriden.Raise("Funnel B");
    EXPECT_EQ(label->text, "OVERRIDEN: v." + engine::Application::Version() + " - Funnel B");
    // An empty group ends the override and brings the plain text back.
    game::DebugControlPanelEvents::ABTestGroupOverriden.Raise("");
    EXPECT_EQ(label->text, plain);
}

// Adds the controller and a recorder of its static result event to the flags fixture. Tests that
// check the result call Listen before Spawn, so that no result can be raised before it is
// recorded.
class RemoteConfigController : public FeatureFlags {
protected:
    game::PelmRemoteConfigController* Spawn() {
        world.AddTemplate("test/Remote",
                          R"({"name": "Remote", "components": [{"type": "PelmRemoteConfigController"}]})");
        engine::GameObject* object = world.Spawn("test/Remote");
        auto* controller = object->GetComponent<game::PelmRemoteConfigController>();
        // No frame runs between the spawn and this line, so the table is in place before the tests
        // let time pass.
        controller->remoteConfigFile = &config;
        return controller;
    }
    // One entry per raised result, so a comparison with {true} checks both that it succeeded and
    // that it was raised once.
    std::vector<bool> loaded;
    struct Listener : engine::EventSubscriber {
        std::vector<bool>* out = nullptr;
        void On(bool ok) { out->push_back(ok); }
    } listener;
    void Listen() {
        listener.out = &loaded;
        game::PelmRemoteConfigController::RemoteConfigLoaded.Add(&listener, &Listener::On);
    }
};

TEST_F(RemoteConfigController, ReadyRemoteValuesAreAppliedByTheirParseRules) {
    Listen();
    service.complete = true;
    // Rows with a readable value start at the opposite of it, so a value that was not applied
    // shows up. Junk and Absent start true and must keep that state.
    config.configurableFeatures = {{"Word", false}, {"Upper", true},  {"One", false},   {"Zero", true},
                                   {"Junk", true},  {"Absent", true}, {"Spaced", false}};
    service.values = {{"Word", "true"}, {"Upper", "FALSE"}, {"One", "1"},
                      {"Zero", "0"},    {"Junk", "yes"},    {"Spaced", "  True "}};
    engine::LogCapture log;
    Spawn();
    world.Frames(1);
    // Letter case is ignored, 1 and 0 stand for true and false, and blanks around a word are
    // dropped: "  True " turns Spaced on. Any other text, such as "yes", leaves the default.
    const std::vector<bool> expected = {true, false, true, false, true, true, true};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(config.configurableFeatures[i].featureState, expected[i])
            << config.configurableFeatures[i].featureId;
    EXPECT_EQ(loaded, std::vector<bool>{true});
    // The time-out test below counts five polls in all; after the first one, 4 remain.
    EXPECT_TRUE(log.Contains("RemoteConfig: Remote ready : True remaining time: 4"));
    EXPECT_TRUE(log.Contains("RemoteConfig: Remote Configuration applied succesfully!"));
    EXPECT_TRUE(log.Contains("Returning remote string value : One , 1"));
    EXPECT_TRUE(log.Contains("Can't parse firebase value yes for key Junk, returning default value (True)"));
    EXPECT_TRUE(log.Contains("Can't find firebase value for key Absent, returning default value (True)"));
    EXPECT_EQ(service.polls, 1);
}

TEST_F(RemoteConfigController, WithoutAnAnswerItPollsFiveTimesThenAppliesTheDefaults) {
    Listen();
    service.values = {{"On", "false"}};  // never read: the fetch is not complete
    engine::LogCapture log;
    auto* controller = Spawn();
    // The counts fit one poll in the first frame and one per second after it: four within 3.5
    // seconds, and the fifth at about 4, before the second check at 4.5.
    world.Seconds(3.5f);
    EXPECT_EQ(service.polls, 4);
    EXPECT_FALSE(controller->IsResolved());
    world.Seconds(1.0f);
    EXPECT_EQ(service.polls, 5);
    EXPECT_TRUE(controller->IsResolved());
    EXPECT_EQ(loaded, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("RemoteConfig: OnRemoteConfigTimeout"));
    EXPECT_TRUE(log.Contains("RemoteConfig: Remote Configuration applied on timeout!"));
    // The defaults came from the service's values anyway: the time-out still asks for each key.
    EXPECT_FALSE(config.configurableFeatures[0].featureState);
    // A late answer changes nothing.
    controller->OnRemoteConfigReady(true);
    EXPECT_EQ(loaded, std::vector<bool>{false});
}

TEST_F(RemoteConfigController, WithNoTableItSaysSoAndChangesNothing) {
    auto* controller = Spawn();
    controller->remoteConfigFile = nullptr;
    engine::LogCapture log;
    // Called directly and with no frame run, so the one counted line comes from this call and not
    // from a poll.
    controller->ApplyRemoteConfiguration();
    EXPECT_EQ(log.Count("RemoteConfig: Remote Config File is missing."), 1);
}

TEST(LocalRemoteValues, AreTextsOfAJsonObjectAndAnythingElseIsNoAnswer) {
    engine::Log::SetConsoleEnabled(false);
    // The process id in the name keeps test processes that run side by side out of each other's
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("plugline-remote-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load opens the file.
    std::ofstream(file) << R"({"A": "true", "B": 1, "C": false, "D": null})";
    const auto values = game::LocalRemoteValues::Load(file);
    ASSERT_TRUE(values.has_value());
    // Numbers and booleans come back as their JSON text, so 1 gives "1". A null and an absent key
    // both give an empty text and can't be told apart.
    EXPECT_EQ(game::LocalRemoteValues::ValueText(*values, "A"), "true");
    EXPECT_EQ(game::LocalRemoteValues::ValueText(*values, "B"), "1");
    EXPECT_EQ(game::LocalRemoteValues::ValueText(*values, "C"), "false");
    EXPECT_EQ(game::LocalRemoteValues::ValueText(*values, "D"), "");
    EXPECT_EQ(game::LocalRemoteValues::ValueText(*values, "E"), "");
    engine::LogCapture log;
    // Opening the stream again truncates the file, so just the broken text is left in it.
    std::ofstream(file) << "[1, 2";
    EXPECT_FALSE(game::LocalRemoteValues::Load(file).has_value());
    // The second load fails like the first but adds no line to the log, hence the count of 1
    // below.
    EXPECT_FALSE(game::LocalRemoteValues::Load(file).has_value());
    EXPECT_EQ(log.Count("is not a JSON object of texts"), 1);
    EXPECT_FALSE(game::LocalRemoteValues::Load(file.string() + ".missing").has_value());
    std::filesystem::remove(file);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace services_test
