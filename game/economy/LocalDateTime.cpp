/*
 * Turns date texts into calendar fields and back, and fields into a count of seconds that can be
 * subtracted. Parse walks the text through ReadNumber and Expect, which share one position and
 * move it only on success, and checks the ranges last. Seconds rests on DaysFromCivil, and Now
 * asks an installed clock before the device's.
 */
#include "game/economy/LocalDateTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace game {

namespace {

std::function<LocalDateTime()>& Clock() {
    static std::function<LocalDateTime()> clock;
    return clock;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 to round down and keep
    // yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468
    // gives day 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reads a run of 1 to `maxDigits` digits at `at`, moving past them.
bool ReadNumber(std::string_view text, std::size_t& at, int maxDigits, int& out) {
    std::size_t end = at;
    while (end < text.size() && end - at < static_cast<std::size_t>(maxDigits) && text[end] >= '0' &&
           text[end] <= '9')
        ++end;
    if (end == at) return false;
    // At most four digits reach this call, so the value always fits an int.
    std::from_chars(text.data() + at, text.data() + end, out);
    at = end;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    LocalDateTime moment;
    std::size_t at = 0;
    if (!ReadNumber(text, at, 4, moment.year) || !Expect(text, at, '-') ||
        !ReadNumber(text, at, 2, moment.month) || !Expect(text, at, '-') ||
        !ReadNumber(text, at, 2, moment.day))
        return std::nullopt;
    // A date alone keeps the default midnight. Anything after the day must be a time with hour and
    // minute; only the seconds may be missing.
    if (at < text.size()) {
        if (!Expect(text, at, ' ') || !ReadNumber(text, at, 2, moment.hour) || !Expect(text, at, ':') ||
            !ReadNumber(text, at, 2, moment.minute))
            return std::nullopt;
        if (at < text.size() && (!Expect(text, at, ':') || !ReadNumber(text, at, 2, moment.second)))
            return std::nullopt;
        if (at != text.size()) return std::nullopt;
    }
    // The month is checked before DaysInMonth uses it as an index. Signs are never read, so the
    // time fields need no lower bound.
    if (moment.year < 1 || moment.month < 1 || moment.month > 12 || moment.day < 1 ||
        moment.day > DaysInMonth(moment.year, moment.month) || moment.hour > 23 || moment.minute > 59 ||
        moment.second > 59)
        return std::nullopt;
    return moment;
}

std::string LocalDateTime::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

long long LocalDateTime::Seconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400LL +
           hour * 3600LL + minute * 60LL + second;
}

LocalDateTime LocalDateTime::Now() {
    if (Clock()) return Clock()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void LocalDateTime::SetClock(std::function<LocalDateTime()> clock) {
    Clock() = std::move(clock);
}

}  // namespace game
