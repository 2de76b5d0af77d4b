/*
 * Brings the game to the screen named by --show. SeedShowScreen writes the stored settings the
 * screen depends on, which has to happen before the scene loads; afterwards ScreenDirector::Tick,
 * called once per frame, raises the same events as the buttons or lets a level bot play until the
 * wanted window is up. ReadyAfter then starts a settling time, and Ready turns true when it has
 * passed.
 */
#include "apps/plugline/ShowScreen.h"

#include <cstdio>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/NeonSetsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/config/StagesSet.h"
#include "game/core/Window.h"
#include "game/core/events/NeonSetWidgetEvents.h"
#include "game/debug/AutoPlayer.h"
#include "game/economy/ui/SkinsWindow.h"
#include "game/feedback/ui/SettingsButton.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/levels/ui/StartGameButton.h"

namespace plugline {
namespace {

// The one list behind the check, the help text and the error message. A name added here also needs
// a branch in ScreenDirector::Tick, or its run never becomes ready.
const std::vector<std::string> kScreens = {"menu", "play", "cleared", "reward",   "won",
                                           "end",  "shop", "neonset", "settings", "shopboxes"};

// Null when the content has no sets. Seeding and Tick both go through here, so the set whose signs
// are unlocked is also the one that gets claimed.
game::NeonSetConfig* FirstNeonSet(const engine::ContentDatabase& content) {
    const auto sets = content.AssetsOfType<game::NeonSetsConfig>();
    if (sets.empty() || sets.front()->neonSets.empty()) return nullptr;
    return sets.front()->neonSets.front();
}

}  // namespace

bool IsShowScreen(const std::string& name) {
    for (const std::string& s : kScreens)
        if (s == name) return true;
    return false;
}

std::string ShowScreenNames() {
    std::string names;
    for (const std::string& s : kScreens) names += (names.empty() ? "" : ", ") + s;
    return names;
}

// Later writes to "Stage" replace the 1 written first. The value counts from 0: with ten stages in
// the "Control" set, "end" stores 9, and with an empty set the 1 stays.
void SeedShowScreen(const std::string& screen, engine::Engine& engine) {
    engine::StoredSettings& settings = engine.Settings();
    // A returning player: the menu shows (a fresh install starts its first board at once).
    settings.SetInt("Stage", 1);
    // A board cleared in a stage of two boards that shows the mixing hint.
    if (screen == "cleared") settings.SetInt("Stage", 3);
    // The last authored stage, won: the end of the content.
    if (screen == "end")
        for (const game::StagesSet* set : engine.Content().AssetsOfType<game::StagesSet>())
            if (set->setId == "Control" && !set->stages.empty())
                settings.SetInt("Stage", static_cast<int>(set->stages.size()) - 1);
    // A shop with some of each kind owned, so that entries show their pictures.
    if (screen == "shop" || screen == "shopboxes") {
        settings.SetInt("UnlockedCableSkins", 3);
        settings.SetInt("SelectedCableSkin", 2);
        settings.SetInt("UnlockedPowerBoxSkins", 2);
    }
    // Unlocks all signs of the set, their ids joined by ';' with none at the ends, as in "a;b;c".
    if (screen == "neonset") {
        if (game::NeonSetConfig* set = FirstNeonSet(engine.Content())) {
            std::string ids;
            for (const game::NeonConfig* neon : set->neonsInSet) ids += (ids.empty() ? "" : ";") + neon->id;
            settings.SetString("UnlockedNeons", ids);
        }
    }
}

// Only a reference to the world is kept, so the world must outlive the director.
ScreenDirector::ScreenDirector(engine::World& world, std::string screen)
    : _world(world), _screen(std::move(screen)) {}

// Defined here because the header only declares AutoPlayer, and unique_ptr needs the full type to
// delete it.
ScreenDirector::~ScreenDirector() = default;

// A missing object, window or canvas group counts as not shown. An opened window counts only once
// its alpha has reached 1, so one that is still fading in does not.
bool ScreenDirector::WindowShown(const std::string& name) const {
    const engine::GameObject* object = _world.Find("Canvas/" + name);
    const game::Window* window = object ? object->GetComponent<game::Window>() : nullptr;
    return window && window->IsOpened() && window->GetCanvasGroup() &&
           window->GetCanvasGroup()->alpha >= 1.0f;
}

// False without a bot, which includes "cleared" after its bot has been dropped.
bool ScreenDirector::Failed() const {
    return _bot && _bot->Failed();
}

// Only the first call counts, as a negative _readyAt means not set. Called at 3.0 s with 0.2, it
// makes the director ready at 3.2 s of game time.
void ScreenDirector::ReadyAfter(float seconds) {
    if (_readyAt < 0.0) _readyAt = engine::Time::TimeSinceStart() + seconds;
}

void ScreenDirector::Tick() {
    if (_ready) return;
    // Once the settling time runs, the branches below are not visited again. A bot that still
    // exists goes on playing meanwhile.
    if (_readyAt >= 0.0) {
        if (engine::Time::TimeSinceStart() >= _readyAt) _ready = true;
        if (_bot) _bot->Tick();
        return;
    }
    const bool menu = WindowShown("MainMenu");
    if (_screen == "menu") {
        if (menu) ReadyAfter(0.2f);
    } else if (_screen == "play") {
        if (_step == 0 && menu) {
            game::StartGameButton::RequestGameStart.Raise();
            // Keeps the start request from being raised again while the menu is still visible in
            // the next frames.
            _step = 1;
        } else if (_step == 1 && WindowShown("Gameplay")) {
            ReadyAfter(1.5f);  // the camera settles on the board
        }
    } else if (_screen == "cleared") {
        if (!_bot) _bot = std::make_unique<game::AutoPlayer>(_world, 1, stderr);
        // Tested before the bot's tick, so that the bot gets no turn once the window is fully
        // shown.
        if (WindowShown("SegmentFinished")) {
            _bot.reset();  // the bot would press continue
            ReadyAfter(0.3f);
        } else {
            _bot->Tick();
        }
    } else if (_screen == "reward" || _screen == "won" || _screen == "end") {
        if (!_bot) _bot = std::make_unique<game::AutoPlayer>(_world, 1, stderr);
        // A bot that loses never gets past this test; Failed is how the caller learns of it.
        if (_bot->StagesWon() < 1) {
            _bot->Tick();
        } else if (_screen == "reward" && _step == 0) {
            _step = 1;
            // "won" and "end" wait for the same window and differ only in the stage that was
            // seeded.
            ReadyAfter(4.0f);  // the sign has lit and the camera is on it, no panel yet
        } else if (_screen != "reward" && WindowShown("StageFinished")) {
            ReadyAfter(0.5f);
        }
    } else if (_screen == "shop" || _screen == "shopboxes" || _screen == "settings") {
        if (_step == 0 && menu) {
            // The power box page is chosen before the request that opens the shop.
            if (_screen == "shopboxes")
                for (game::SkinsWindow* shop : _world.FindAll<game::SkinsWindow>(true))
                    shop->ShowPowerBoxesSkins();
            if (_screen != "settings")
                game::SkinsShopButton::ShopOpenRequested.Raise();
            else
                game::SettingsButton::RequestSettingsOpen.Raise();
            _step = 1;
            ReadyAfter(0.6f);
        }
    } else if (_screen == "neonset") {
        if (_step == 0 && menu) {
            if (game::NeonSetConfig* set = FirstNeonSet(engine::ContentDatabase::Current()))
                game::NeonSetWidgetEvents::RequestNeonSetClaim.Raise(set);
            _step = 1;
            ReadyAfter(2.0f);  // the camera moves to the set
        }
    }
}

}  // namespace plugline
