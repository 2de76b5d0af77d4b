// The legal buttons of a window reach the publisher's screens; a link button opens its address.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Window.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/services/PrivacySettingsManager.h"
#include "tests/support/TestWorld.h"

namespace services_test {
namespace {

// Builds a settings window with four buttons, clicks three of them and reads the publisher's log
// lines to learn which screen opened. The manager gets its buttons by the child names in the
// template. The bridge is made current before the window is spawned and stays so through the
// clicks, because it is reached through a static pointer. The fourth button, for consent, must be
// inactive after the first frame.
TEST(PrivacyButtons, PolicyAndTermsOpenThePublishersScreensAndTheSettingsButtonStaysHidden) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestWorld world;
    const std::filesystem::path statistics =
        std::filesystem::temp_directory_path() / ("plugline-privacy-" + std::to_string(::getpid()) + ".db");
    game::LocalPublisherBridge bridge(statistics);
    game::PublisherBridge::SetCurrent(&bridge);

    world.AddTemplate("test/Legal", R"({"name": "Settings", "components": [
        {"type": "CanvasGroup"}, {"type": "Window"},
        {"type": "PrivacySettingsManager", "btnPrivacyPolicy": "Policy", "btnTermsOfUse": "Terms", "btnPrivacySettings": "Consent"}],
      "children": [
        {"name": "Policy", "components": [{"type": "Button"}]},
        {"name": "Terms", "components": [{"type": "Button"}]},
        {"name": "Consent", "components": [{"type": "Button"}]},
        {"name": "Other", "components": [{"type": "Button"}]}]})");
    engine::GameObject* panel = world.Spawn("test/Legal");
    ASSERT_NE(panel, nullptr);
    auto button = [&](const std::string& name) {
        return panel->GetTransform().Find(name)->GetGameObject().GetComponent<engine::Button>();
    };
    engine::Button* policy = button("Policy");
    engine::Button* terms = button("Terms");
    engine::Button* consent = button("Consent");
    engine::Button* other = button("Other");
    world.Frames(1);

    EXPECT_FALSE(consent->GetGameObject().ActiveSelf());
    struct Case {
        engine::Button* button;
        const char* screen;  // what the publisher shows, or nullptr for nothing
    };
    // `Other` is not named in the manager's fields, so its click must open nothing.
    for (const Case& c : {Case{policy, "privacy policy screen"}, Case{terms, "user agreement screen"},
                          Case{other, nullptr}}) {
        SCOPED_TRACE(c.button->GetGameObject().Name());
        // A new capture for each case, so that lines from an earlier click are not counted again.
        engine::LogCapture log;
        c.button->Click();
        // Both screens are counted together, so a button that opened its own screen and the other
        // one as well would give 2 and fail.
        EXPECT_EQ(
            log.Count("Publisher: privacy policy screen") + log.Count("Publisher: user agreement screen"),
            c.screen ? 1 : 0);
        if (c.screen) {
            EXPECT_TRUE(log.Contains(std::string("Publisher: ") + c.screen));
        }
    }
    // The bridge is a local object, so the static pointer is cleared before the bridge goes out of
    // scope.
    game::PublisherBridge::SetCurrent(nullptr);
    // SQLite can keep -wal and -shm files beside a database. Removing a file that does not exist
    // just returns false, so it doesn't matter which of them were made.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(statistics.string() + suffix);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace services_test
