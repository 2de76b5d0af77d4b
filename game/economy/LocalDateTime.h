#pragma once
// A wall-clock moment in local time, as the daily free gold stores it: "2026-12-22 23:47:38". Reads
// also take the short form "2000-1-1" (midnight) and fields without leading zeros. Moments are
// compared as plain calendar arithmetic, so two readings of the same clock differ by exactly the time
// that passed on it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // nullopt for anything that is not a real date (and time); never throws.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    std::string ToString() const;
    // Seconds from 1970-01-01 00:00 on the same clock.
    long long Seconds() const;

    // The device's local time, or what SetClock installed.
    static LocalDateTime Now();
    // Replaces the clock (tests, the debug panel); an empty function goes back to the device's clock.
    static void SetClock(std::function<LocalDateTime()> clock);

    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace game
