// Seeded random play through the real input path: taps, drags and holds anywhere, the back key, and
// presses of whatever interface button is on screen; then the level bot must still finish the stage.
// PLUGLINE_TOUCH_SECONDS (simulated, default 40), PLUGLINE_TOUCH_SEED (default: seeds 19 and 22) and
// PLUGLINE_TOUCH_ROUNDS (default 1) set the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Window.h"
#include "game/debug/AutoPlayer.h"
#include "game/levels/ui/QuitGameButton.h"
#include "tests/reliability/ReliabilitySupport.h"

namespace {

using engine::Vec2;

// Buttons that take a tap now, but not the one that ends the game (the run would stop there).
std::vector<Vec2> TappableButtons(engine::World& world) {
    std::vector<Vec2> points;
    for (engine::Button* button : world.FindAll<engine::Button>()) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        if (button->GetGameObject().GetComponent<game::QuitGameButton>()) continue;
        if (auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>())
            points.push_back(rect->ScreenRect().Center());
    }
    return points;
}

// The windows open now, for the message when the bot gets stuck.
std::string OpenWindows(engine::World& world) {
    std::string names;
    for (game::Window* window : world.FindAll<game::Window>())
        if (window->IsOpened()) names += (names.empty() ? "" : ", ") + window->GetGameObject().Path();
    return names.empty() ? "none" : names;
}

void RunRound(unsigned seed, float seconds) {
    engine::EngineOptions options;
    options.inMemorySettings = true;
    options.randomSeed = seed;
    engine::Engine engine(options);
    engine::Log::SetConsoleEnabled(false);
    engine.LoadSceneNow(engine.Content().StartScene());
    engine::World& world = engine.GetWorld();
    const float step = engine.HeadlessFrameStep();
    for (int i = 0; i < 120; ++i) engine.RunFrame(step);

    std::mt19937 random(seed);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto anywhere = [&] {
        return Vec2(uniform(0, static_cast<float>(engine::Screen::Width())),
                    uniform(0, static_cast<float>(engine::Screen::Height())));
    };
    // The bot follows the stages and boards from the start (it learns them from the game's events) but
    // keeps its hands off until the random fingers are done.
    std::FILE* quiet = std::getenv("PLUGLINE_TOUCH_VERBOSE") ? stdout : std::fopen("/dev/null", "w");
    game::AutoPlayer bot(world, 1000000, quiet);
    engine::ScriptedPointer finger(world);
    int actions = 0;
    float played = 0.0f;
    while (played < seconds) {
        if (finger.Done()) {
            ++actions;
            switch (std::uniform_int_distribution<int>(0, 9)(random)) {
                case 0:
                case 1:
                    finger.Tap(anywhere());
                    break;
                case 2:
                case 3:
                    finger.Drag(anywhere(), anywhere(), std::uniform_int_distribution<int>(1, 90)(random));
                    break;
                case 4:
                    finger.Press(anywhere()).Hold(uniform(0.1f, 2.5f)).MoveTo(anywhere(), 20).Release();
                    break;
                case 5:
                    finger.KeyTap(engine::KeyCode::Escape);
                    break;
                case 6:
                case 7: {
                    const auto buttons = TappableButtons(world);
                    if (!buttons.empty())
                        finger.Tap(
                            buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random)]);
                    break;
                }
                case 8:
                    finger.Tap(anywhere()).Tap(anywhere());
                    break;  // a double tap
                default:
                    finger.Wait(uniform(0.0f, 1.5f));
                    break;
            }
        }
        engine.RunFrame(step);
        played += step;
        if (engine::Application::QuitRequested()) {
            // A random tap on the quit question's answer: the player left, nothing for the bot to do.
            if (quiet != stdout) std::fclose(quiet);
            engine::Log::SetConsoleEnabled(true);
            std::printf("random touch: seed %u: the fingers quit the game after %d actions\n", seed, actions);
            return;
        }
    }
    finger.Clear();
    if (finger.Pressed()) finger.Release();
    // As a player would before going on: the back key closes what the fingers opened (shop, settings,
    // the quit question), one press at a time until nothing it closes is open. A fixed count of presses
    // would open the quit question again whenever an odd number of panels was open.
    for (int i = 0; i < 8 && game::Window::TopmostClosableOnBack(); ++i) {
        finger.KeyTap(engine::KeyCode::Escape).Wait(0.6f);
        finger.RunToEnd(world, step);
    }
    if (const game::Window* left = game::Window::TopmostClosableOnBack())
        ADD_FAILURE() << "seed " << seed << ": the back key does not close " << left->GetGameObject().Path();

    // Whatever the fingers left open or half-done, the bot takes over and wins the stage (random
    // presses may have won stages already, skipping boards; those count before it).
    const int wonBefore = bot.StagesWon();
    if (bot.Failed()) {
        // A stage lost to the random fingers (a laser cut): the bot cannot play a lost stage on.
        if (quiet != stdout) std::fclose(quiet);
        std::printf("random touch: seed %u, %d actions: a stage was lost during random play\n", seed,
                    actions);
        return;
    }
    int frames = 0;
    while (bot.StagesWon() == wonBefore && !bot.Failed() && frames < 60 * 60 * 20) {
        bot.Tick();
        engine.RunFrame(step);
        ++frames;
    }
    if (quiet != stdout) std::fclose(quiet);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(bot.StagesWon(), wonBefore + 1)
        << "seed " << seed << ": the bot did not finish the stage after " << actions
        << " random actions; windows open: " << OpenWindows(world);
    EXPECT_FALSE(bot.Failed()) << "seed " << seed;
    const bool won = bot.StagesWon() == wonBefore + 1;
    std::printf(
        "random touch: seed %u, %d actions over %.0f s (%d stages won by them), then the bot %s in %.0f s\n",
        seed, actions, seconds, wonBefore, won ? "won" : "got stuck", frames * step);
}

TEST(RandomTouch, AfterRandomPlayTheBotStillFinishesTheStage) {
    const int rounds = reliability::Knob("PLUGLINE_TOUCH_ROUNDS", 1);
    const float seconds = static_cast<float>(reliability::Knob("PLUGLINE_TOUCH_SECONDS", 40));
    // Without a seed given, the seeds that once found faults: 19 left the quit question open after an
    // odd number of panels, 22 is the first that ran clean.
    std::vector<unsigned> seeds = {19, 22};
    if (const int seed = reliability::Knob("PLUGLINE_TOUCH_SEED", 0); seed > 0)
        seeds = {static_cast<unsigned>(seed)};
    for (const unsigned seed : seeds)
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
            RunRound(seed + static_cast<unsigned>(round), seconds);
        }
}

}  // namespace
