// The level bot follows its plan only while the board it was made for lives: a board destroyed while a
// plug is in the bot's hand leaves the bot waiting for the next board instead of reaching for the plugs
// that went with it.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/cables/InputController.h"
#include "game/debug/AutoPlayer.h"
#include "game/levels/SegmentView.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

TEST(BotBoardGone, ABoardDestroyedWhileAPlugIsInHandIsLeftAlone) {
    ShippedGame game;
    game.LoadMain();
    std::FILE* quiet = std::fopen("/dev/null", "w");
    ASSERT_NE(quiet, nullptr);
    game::AutoPlayer bot(game.World(), 1, quiet);
    game::InputController& input = game.Only<game::InputController>();
    for (int i = 0; i < 3600 && !input.GetSelectedView(); ++i) {
        bot.Tick();
        game.Frames(1);
    }
    ASSERT_NE(input.GetSelectedView(), nullptr) << "the bot never took a plug";

    for (game::SegmentView* board : game.World().FindAll<game::SegmentView>(true))
        game.World().Destroy(&board->GetGameObject());
    for (int i = 0; i < 600; ++i) {
        bot.Tick();
        game.Frames(1);
    }
    EXPECT_FALSE(bot.Failed());
    std::fclose(quiet);
}

}  // namespace
}  // namespace content_test
