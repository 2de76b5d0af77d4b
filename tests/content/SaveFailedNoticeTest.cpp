// The notice that progress cannot be saved, in the real game over a real data folder: shown while the
// store refuses writes, gone once a write lands, and never in the way of a touch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Window.h"
#include "game/feedback/FeedbackSettings.h"
#include "game/levels/ui/SaveFailedNotice.h"
#include "tests/content/ShippedGame.h"
#include "tests/storage/ScratchFileSystem.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using content_test::ShippedGame;
using ::testing::Contains;
using ::testing::Not;

std::string NoticeText() {
    return engine::Localization::Text(game::SaveFailedNotice::kTextKey);
}

int CannotSaveLines(const ShippedGame& game) {
    return static_cast<int>(std::count_if(
        game.Complaints().begin(), game.Complaints().end(),
        [](const std::string& line) { return line.find("Progress cannot be saved") != std::string::npos; }));
}

// The notice's strip on the screen, and what a touch there reaches.
engine::UiRect NoticeRect(ShippedGame& game) {
    auto& notice = game.Only<game::SaveFailedNotice>();
    return notice.GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
}

TEST(SaveFailedNotice, ShowsFromTheStartWhenTheDataFolderCannotBeMadeAndStaysOutOfTheWay) {
    storage_test::TempDir dir;
    storage_test::WriteBytes(dir / "blocker", "a file where a folder should be");
    ShippedGame game({{"Stage", 2}}, dir / "blocker" / "plugline");
    game.LoadMain();
    game.Seconds(0.5f);

    ASSERT_FALSE(NoticeText().empty());
    ASSERT_NE(NoticeText(), game::SaveFailedNotice::kTextKey)
        << "the text tables have no entry for the notice";
    EXPECT_TRUE(game.Only<game::SaveFailedNotice>().Showing());
    EXPECT_THAT(game.VisibleTexts(), Contains(NoticeText()));
    EXPECT_EQ(CannotSaveLines(game), 1);

    // A touch on the notice goes to whatever is under it, not to the notice.
    const engine::Vec2 centre = NoticeRect(game).Center();
    engine::Graphic* hit = game.World().EnsureSystem<engine::UiSystem>().Raycast(centre);
    EXPECT_TRUE(hit == nullptr ||
                hit->GetGameObject().GetComponentInParent<game::SaveFailedNotice>(true) == nullptr)
        << "the notice caught a touch";

    // Play goes on under it, and it stays: nothing can be saved this run.
    game.Tap("MainMenu/StartButton");
    game.Frames(2);
    EXPECT_TRUE(game.WindowNamed("Gameplay").IsOpened());
    game.Seconds(6.0f);
    EXPECT_TRUE(game.Only<game::SaveFailedNotice>().Showing());
    EXPECT_EQ(CannotSaveLines(game), 1);

    // In the other language as well.
    for (const std::string& language : engine::Localization::Languages()) {
        ASSERT_TRUE(engine::Localization::SetLanguage(language));
        game.Frames(1);
        const std::string text = NoticeText();
        EXPECT_NE(text, game::SaveFailedNotice::kTextKey) << language << " has no text for the notice";
        EXPECT_THAT(game.VisibleTexts(), Contains(text)) << language;
    }
    engine::Localization::SetLanguage("en");
}

TEST(SaveFailedNotice, ComesWhenTheDiskFillsDuringPlayAndGoesOnceAWriteLands) {
    storage_test::ScratchFileSystem disk(1024);
    if (!disk.Available()) GTEST_SKIP() << disk.Why();
    ShippedGame game({{"Stage", 2}}, disk.Path() / "plugline");
    game.LoadMain();
    game.Seconds(0.5f);
    EXPECT_FALSE(game.Only<game::SaveFailedNotice>().Showing());
    EXPECT_THAT(game.VisibleTexts(), Not(Contains(NoticeText())));

    // The sound switch in the settings writes the store: with the disk full, that write fails.
    disk.Fill();
    game.Tap("MainMenu/SettingsButton");
    game.Seconds(0.5f);
    const bool soundWas = game.Engine().Settings().GetInt(game::feedback_keys::kSfxEnabled, 1) == 1;
    ASSERT_TRUE(game.WindowNamed("Settings").IsOpened());
    game.Tap("Settings/Panel/Sound");
    game.Frames(2);
    ASSERT_FALSE(game.Engine().Settings().Saving()) << "the full disk took the write";
    EXPECT_TRUE(game.Only<game::SaveFailedNotice>().Showing());
    EXPECT_THAT(game.VisibleTexts(), Contains(NoticeText()));
    // The settings window under the notice still answers: its close button works.
    game.Tap("Settings/Panel/CloseButton");
    game.Seconds(0.5f);
    EXPECT_FALSE(game.WindowNamed("Settings").IsOpened());

    // Room again: the game's next try writes what waited, and the notice goes.
    disk.Unfill();
    game.Seconds(6.0f);
    EXPECT_TRUE(game.Engine().Settings().Saving());
    EXPECT_FALSE(game.Only<game::SaveFailedNotice>().Showing());
    EXPECT_THAT(game.VisibleTexts(), Not(Contains(NoticeText())));
    engine::StoredSettings reread(disk.Path() / "plugline" / "settings.db");
    EXPECT_EQ(reread.GetInt(game::feedback_keys::kSfxEnabled, 1) == 1, !soundWas);
    EXPECT_EQ(CannotSaveLines(game), 1);
}

}  // namespace
