// Daily free gold on a small scene built in code, driven by the real events and a clock the test sets:
// when the button shows, how a paid use counts down, when a new day refills the uses, and how stored
// moments are read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/AdsConfig.h"
#include "game/config/GoldConfig.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/GoldController.h"
#include "game/economy/LocalDateTime.h"
#include "game/economy/TimesController.h"
#include "game/economy/ui/GoldFreesReadyButtonReady.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/services/AdsController.h"
#include "tests/support/TestWorld.h"

namespace economy_test {
namespace {

using game::LocalDateTime;

// Runs the free gold button together with the gold, advert and times controllers in a test world.
// Raising a stage spawn makes the button check the advert, the stored date and the uses left; a
// click then plays the advert through the bridge and, once it is watched, pays gold and lowers the
// stored count. The tests share one pattern: write settings, call Start, raise a spawn, click,
// then read back settings, gold and visibility. The last test needs no world and checks only how
// moments are read from text.
constexpr const char* kFreeAd = "home_mfzs";
constexpr const char* kUses = "FreeCoinsCurDay";
constexpr const char* kDate = "FreeCoinsDate";

// Log output, publisher bridge, clock and events are global, so what the constructor installs the
// destructor must take back, or later tests in the same process would call into a dead fixture.
class FreeGoldTest : public ::testing::Test {
protected:
    FreeGoldTest() {
        engine::Log::SetConsoleEnabled(false);
        // The text arrives as a view and is copied into a string, so the tests can read it after
        // the log call has ended.
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (engine::IsProblem(level)) warnings.emplace_back(text);
        });
        game::PublisherBridge::SetCurrent(&bridge);
        // The clock reads the member at each call, so a test moves time just by assigning to now.
        LocalDateTime::SetClock([this] { return now; });
        adsConfig.localAdvertSeconds = 0.0f;  // adverts report at once
        world.Container().Bind<game::GoldConfig>(&goldConfig);
        world.Container().Bind<game::AdsConfig>(&adsConfig);
        game::TimesController::OnNewDayRequested.Add(this, [this] { ++newDays; });
    }
    // The world is the first member and so is destroyed last, after the bridge and the configs its
    // objects were given. Clearing it here destroys those objects while bridge, clock and configs
    // still exist.
    ~FreeGoldTest() override {
        game::TimesController::OnNewDayRequested.RemoveObject(this);
        world.World().Clear();
        LocalDateTime::SetClock({});
        game::PublisherBridge::SetCurrent(nullptr);
        engine::Log::RemoveSink(_sink);
        engine::Log::SetConsoleEnabled(true);
    }

    // Settings that a test wants to be found at creation must be written before this call. It may
    // be called again after the world is cleared; the pointers then refer to the new objects.
    void Start() {
        gold = world.World().CreateObject("Gold")->AddComponent<game::GoldController>();
        world.World().CreateObject("Ads")->AddComponent<game::AdsController>();
        world.World().CreateObject("Times")->AddComponent<game::TimesController>();
        engine::GameObject* object = world.World().CreateObject("FreeGold");
        group = object->AddComponent<engine::CanvasGroup>();
        click = object->AddComponent<engine::Button>();
        button = object->AddComponent<game::GoldFreesReadyButtonReady>();
        world.Frames(1);
    }
    static void Spawn() { game::StagesControllerEvents::RequestStageSpawn.Raise(0, nullptr); }
    // The fallback of -1000 tells a missing key from a stored 0.
    int StoredUses() { return world.Settings().GetInt(kUses, -1000); }

    testing_support::TestWorld world;
    game::LocalPublisherBridge bridge{":memory:"};
    game::GoldConfig goldConfig;
    game::AdsConfig adsConfig;
    LocalDateTime now{2026, 3, 10, 8, 0, 0};
    game::GoldController* gold = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* click = nullptr;
    game::GoldFreesReadyButtonReady* button = nullptr;
    int newDays = 0;
    std::vector<std::string> warnings;

private:
    int _sink = -1;
};

// The missing date key shows that the day is not even begun while no advert is ready, so a player
// without adverts loses no part of a day's allowance.
TEST_F(FreeGoldTest, WithoutTheAdvertNoDayCheckRunsAndTheButtonStaysHidden) {
    bridge.SetAdReady(kFreeAd, false);
    Start();
    Spawn();
    EXPECT_FALSE(button->IsShown());
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(world.Settings().HasKey(kDate));
    EXPECT_EQ(newDays, 0);
}

TEST_F(FreeGoldTest, AFirstRunStartsADayAtOnceAndShowsTheButton) {
    Start();
    EXPECT_FALSE(button->IsShown());
    // The count already reads 3 before a day has begun, yet the button stays hidden until the
    // spawn.
    EXPECT_EQ(button->FreeCoinsTimesCurDay(), 3);
    Spawn();
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(LocalDateTime::Parse(world.Settings().GetString(kDate)), now);
    EXPECT_EQ(StoredUses(), 3);
    EXPECT_TRUE(button->IsShown());
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(FreeGoldTest, TheLastUseOfTheDayPaysAndHidesTheButton) {
    world.Settings().SetInt(kUses, 1);
    // One hour before the fixture's clock, so no new day refills the single use. The click takes
    // the count from 1 to 0 and the gold from 100 to 120.
    world.Settings().SetString(kDate, "2026-3-10 07:00:00");
    world.Settings().SetInt("Gold", 100);
    Start();
    Spawn();
    ASSERT_TRUE(button->IsShown());
    click->Click();
    EXPECT_EQ(gold->GetGoldAmount(), 120);
    EXPECT_EQ(world.Settings().GetInt("Gold"), 120);
    EXPECT_EQ(StoredUses(), 0);
    EXPECT_EQ(button->FreeCoinsTimesCurDay(), 0);
    EXPECT_FALSE(button->IsShown());
    Spawn();  // still the same day
    EXPECT_FALSE(button->IsShown());
}

TEST_F(FreeGoldTest, UsesCountDownAndTheButtonStaysShownUntilTheLast) {
    Start();
    Spawn();
    // Three uses at 20 gold each: the stored count goes 2, 1, 0 and the total is 60. The button is
    // checked before each click, so hiding it one use too early fails here.
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(button->IsShown()) << left;
        click->Click();
        EXPECT_EQ(StoredUses(), left);
    }
    EXPECT_FALSE(button->IsShown());
    EXPECT_EQ(gold->GetGoldAmount(), 60);
}

TEST_F(FreeGoldTest, AnAdvertNotWatchedLeavesTheUsesAndTheButton) {
    bridge.SetAdWatched(kFreeAd, false);
    Start();
    Spawn();
    click->Click();
    // The 3 was written by the new day at the spawn; the click must leave it alone.
    EXPECT_EQ(StoredUses(), 3);
    EXPECT_EQ(gold->GetGoldAmount(), 0);
    EXPECT_TRUE(button->IsShown());
}

// A new day is 24 hours after the stored moment, not a change of date.
TEST_F(FreeGoldTest, ANewDayNeedsAFull24HoursSinceTheStoredMoment) {
    struct Case {
        const char* stored;
        LocalDateTime now;
        bool newDay;
        bool repaired = false;  // later than now: the day counts as begun now
    };
    // The leap day row spans 730 days and 23 hours. Its time of day is earlier than the stored
    // one, so a check that looked at the clock time alone would miss the new day.
    const std::vector<Case> cases = {
        {"2026-3-9 23:00:00", {2026, 3, 10, 8, 0, 0}, false},       // 9 hours, the next calendar day
        {"2026-3-9 23:00:00", {2026, 3, 10, 23, 30, 0}, true},      // 24.5 hours
        {"2026-3-9 23:00:00", {2026, 3, 10, 22, 59, 59}, false},    // one second short
        {"2026-3-9 23:00:00", {2026, 3, 10, 23, 0, 0}, true},       // exactly 24 hours
        {"2026-2-28 12:00:00", {2028, 2, 29, 11, 0, 0}, true},      // years on, through a leap day
        {"2026-3-9 23:00:00", {2026, 3, 1, 9, 0, 0}, false, true},  // the clock was set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.now.ToString());
        // Objects from the row before must go first, or two buttons would answer the same spawn
        // and share the settings.
        world.World().Clear();
        world.Settings().DeleteAll();
        world.Settings().SetString(kDate, c.stored);
        // With no uses left, a visible button and a count of 3 can come only from the refill.
        world.Settings().SetInt(kUses, 0);
        now = c.now;
        newDays = 0;
        Start();
        Spawn();
        EXPECT_EQ(newDays, c.newDay ? 1 : 0);
        EXPECT_EQ(StoredUses(), c.newDay ? 3 : 0);
        EXPECT_EQ(button->IsShown(), c.newDay);
        // Compared as text: when no day begins and nothing is repaired, the stored date must stay
        // exactly as it was.
        EXPECT_EQ(world.Settings().GetString(kDate),
                  c.newDay || c.repaired ? c.now.ToString() : std::string(c.stored));
        EXPECT_EQ(world.Settings().GetString("FreeCoinsDate_Damaged"), c.repaired ? c.stored : "");
    }
}

// The unreadable text is replaced by the present moment and the uses stay at 0, so damage grants
// nothing and the next refill is counted from now.
TEST_F(FreeGoldTest, AStoredMomentThatCannotBeReadStartsNoDayAndIsKeptAside) {
    world.Settings().SetString(kDate, "last tuesday");
    world.Settings().SetInt(kUses, 0);
    Start();
    Spawn();
    EXPECT_EQ(newDays, 0);
    EXPECT_EQ(world.Settings().GetString(kDate), now.ToString());
    EXPECT_EQ(world.Settings().GetString("FreeCoinsDate_Damaged"), "last tuesday");
    EXPECT_FALSE(button->IsShown());
    // Stops the test when there is no warning, since the lines below call front().
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("\"FreeCoinsDate\""), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find("last tuesday"), std::string::npos) << warnings.front();
}

// Damaged, future and set-back dates, and damaged use counts, through the stage spawn, the button and
// its advert: no second allowance from a clock set back, no lock-out longer than a day, a count that
// never goes below 0, and every damaged value kept aside.
TEST_F(FreeGoldTest, DamagedDatesAndCountsAreRepairedWithoutGrantingOrLockingOut) {
    struct Case {
        const char* name;
        std::optional<std::string> date;  // stored text; nullopt: stored as the integer 5
        // The prefix "text:" marks a value to be stored as a string, as in "text:2"; others are
        // stored as integers. Each row must give a value, because the loop reads it without
        // asking.
        std::optional<std::string> uses;  // stored text, or an integer when it reads as one
        LocalDateTime now;
        std::string keptDate;  // under FreeCoinsDate_Damaged, "" for nothing
        std::string keptUses;  // under FreeCoinsCurDay_Damaged
        int usesAfterSpawn;
        // One damaged value per row, so one warning per row.
        int warnings;
    };
    const LocalDateTime now2027{2027, 1, 1, 10, 0, 0};
    // The 09:00 dates lie one hour before the clock and are valid, which leaves the use count as
    // the only damage in those rows. A count of -1 becomes 0 and is kept aside, while the text "2"
    // still counts as 2, with a warning but no copy.
    const std::vector<Case> cases = {
        {"a date years ahead", std::string("2031-5-1 10:00:00"), std::string("0"), now2027,
         "2031-5-1 10:00:00", "", 0, 1},
        {"a date that is no date", std::string("31/31/31"), std::string("0"), now2027, "31/31/31", "", 0, 1},
        {"a date stored as an integer", std::nullopt, std::string("0"), now2027, "(not a text)", "", 0, 1},
        {"the clock set back a day", std::string("2027-1-2 10:00:00"), std::string("0"), now2027,
         "2027-1-2 10:00:00", "", 0, 1},
        {"uses below 0", std::string("2027-1-1 09:00:00"), std::string("-1"), now2027, "", "-1", 0, 1},
        {"uses stored as text", std::string("2027-1-1 09:00:00"), std::string("text:2"), now2027, "", "", 2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.World().Clear();
        world.Settings().DeleteAll();
        warnings.clear();
        if (c.date)
            world.Settings().SetString(kDate, *c.date);
        else
            world.Settings().SetInt(kDate, 5);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the prefix; substr(5) then drops it.
        if (c.uses->rfind("text:", 0) == 0)
            world.Settings().SetString(kUses, c.uses->substr(5));
        else
            world.Settings().SetInt(kUses, std::stoi(*c.uses));
        now = c.now;
        newDays = 0;
        Start();
        Spawn();
        // The first spawn has already replaced the damaged value, so the number of warnings
        // checked below must not grow.
        Spawn();  // a second look reports nothing new
        EXPECT_EQ(newDays, 0) << "a repaired date starts no day";
        EXPECT_EQ(StoredUses(), c.usesAfterSpawn);
        EXPECT_EQ(button->IsShown(), c.usesAfterSpawn > 0);
        EXPECT_EQ(world.Settings().GetString("FreeCoinsDate_Damaged"), c.keptDate);
        EXPECT_EQ(world.Settings().GetString("FreeCoinsCurDay_Damaged"), c.keptUses);
        EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings)
            << (warnings.empty() ? "" : warnings.front());

        // A tap with nothing left opens no advert and pays nothing.
        bridge.ClearAdCalls();
        // Only the difference is checked, so the row does not depend on the gold held before the
        // tap.
        const int before = gold->GetGoldAmount();
        click->Click();
        EXPECT_EQ(bridge.AdCalls().size(), c.usesAfterSpawn > 0 ? 1u : 0u);
        EXPECT_EQ(gold->GetGoldAmount() - before, c.usesAfterSpawn > 0 ? 20 : 0);
        EXPECT_GE(StoredUses(), 0);

        // Never locked out: a day after the repaired moment the uses come back.
        now = LocalDateTime{2027, 1, 2, 10, 0, 1};
        // The clock now stands 24 hours and one second after the repaired dates, and 25 hours and
        // one second after the 09:00 ones.
        Spawn();
        EXPECT_EQ(newDays, 1);
        // The refill sets the count instead of adding to it: in the last row one of two uses is
        // left after the tap, and the result is 3, not 4.
        EXPECT_EQ(StoredUses(), 3);
        EXPECT_TRUE(button->IsShown());
    }
}

// Time and seconds may be left out and digits need no leading zero, but the whole text must fit: a
// trailing PM or a T between date and time is refused. Ranges are checked against the calendar, so
// 29 February is read for 2024 and refused for 2023.
TEST(LocalDateTimeText, ReadsTheShortFormAndItsOwnTextAndRefusesTheRest) {
    const std::vector<std::pair<std::string, std::optional<LocalDateTime>>> cases = {
        {"2000-1-1", LocalDateTime{2000, 1, 1, 0, 0, 0}},
        {"2026-12-22 23:47:38", LocalDateTime{2026, 12, 22, 23, 47, 38}},
        {"2026-3-9 7:05", LocalDateTime{2026, 3, 9, 7, 5, 0}},
        {"2024-02-29 00:00:00", LocalDateTime{2024, 2, 29, 0, 0, 0}},
        {"2023-2-29", std::nullopt},
        {"2026-13-1", std::nullopt},
        {"2026-1-1 24:00:00", std::nullopt},
        {"2026-1-1 12:60", std::nullopt},
        {"2026-1-1 12:00:00 PM", std::nullopt},
        {"2026-1-1T12:00:00", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(LocalDateTime::Parse(text), expected) << text;

    // Single-digit parts, so the round trip also covers however ToString pads them.
    const LocalDateTime moment{2031, 7, 4, 9, 8, 7};
    EXPECT_EQ(LocalDateTime::Parse(moment.ToString()), moment) << moment.ToString();
}

}  // namespace
}  // namespace economy_test
