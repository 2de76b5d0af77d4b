/*
 * Plays the publisher's part with local state: adverts become entries in a set or a queue,
 * statistics become SQLite rows and log lines. An advert call is recorded, then either joins
 * _openPlacements until DoCloseAd or goes through ShowFullScreen, which finishes it directly or
 * parks it in _pending. Parked adverts leave through Advance, FinishPendingAd or DoCloseAd, and
 * each of these removes the entry before calling Finish, because a callback may change the queue.
 */
#include "game/platform/LocalPublisherBridge.h"

#include <sqlite3.h>

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

namespace game {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS statistics ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time INTEGER NOT NULL,"
    " kind TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " detail TEXT NOT NULL DEFAULT '')";

// SQLite returns null for an SQL NULL or when memory runs out, and a std::string must not be built
// from null.
std::string Text(const unsigned char* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

LocalPublisherBridge::LocalPublisherBridge(const std::filesystem::path& statisticsFile)
    : _file(statisticsFile), _log(StatisticsLog::FileFor(statisticsFile)) {
    const std::string name = _file.string();
    // sqlite3_open usually hands back a handle even when it fails; the error message is read from
    // it, and it still has to be closed.
    if (sqlite3_open(name.c_str(), &_db) != SQLITE_OK ||
        sqlite3_exec(_db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Statistics are not worth stopping the game for; keep them for this run only and say so once.
        engine::Log::Warning("Statistics file \"" + name + "\" cannot be used (" +
                             (_db ? sqlite3_errmsg(_db) : "out of memory") +
                             "); statistics are kept in memory");
        sqlite3_close(_db);
        _db = nullptr;
        // If this fails as well, _db stays null: Append then does nothing and ReadStatistics
        // returns no rows, while the calls to _log go on.
        if (sqlite3_open(":memory:", &_db) != SQLITE_OK ||
            sqlite3_exec(_db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(_db);
            _db = nullptr;
        }
    }
    // A statement waits up to 2 seconds for a lock held by another connection before it fails as
    // busy.
    if (_db) sqlite3_busy_timeout(_db, 2000);
}

LocalPublisherBridge::~LocalPublisherBridge() {
    sqlite3_close(_db);
}

std::filesystem::path LocalPublisherBridge::StatisticsFileFor(const engine::StoredSettings* settings) {
    if (!settings || settings->File() == ":memory:" || settings->File().empty()) return ":memory:";
    return settings->File().parent_path() / "statistics.db";
}

// --- Adverts ---

bool LocalPublisherBridge::IsPlacement(const std::string& location) const {
    return location == "banner";
}

bool LocalPublisherBridge::IsAdReady(const std::string& location) {
    const auto it = _ready.find(location);
    return it == _ready.end() || it->second;
}

void LocalPublisherBridge::OpenAd(const std::string& location) {
    Record({AdCall::Kind::Open, location});
    if (IsPlacement(location)) {
        // This is a set, so opening the banner twice needs only one close.
        _openPlacements.insert(location);
        return;
    }
    ShowFullScreen(location, nullptr);
}

void LocalPublisherBridge::OpenAd(const std::string& location, std::function<void(bool watched)> onFinished) {
    Record({AdCall::Kind::OpenWithCallback, location});
    // IsPlacement is not asked here: even "banner" runs as a full-screen advert when it is opened
    // with a callback, so the callback gets an outcome.
    ShowFullScreen(location, std::move(onFinished));
}

void LocalPublisherBridge::DoOpenAdInRect(const std::string& location, int width, int height, int x, int y) {
    Record({AdCall::Kind::OpenInRect, location, width, height, x, y});
    _openPlacements.insert(location);
}

void LocalPublisherBridge::DoCloseAd(const std::string& location) {
    Record({AdCall::Kind::Close, location});
    _openPlacements.erase(location);
    // Closing a full-screen advert that is still showing ends it early: not watched.
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->location != location) continue;
        Pending pending = std::move(*it);
        _pending.erase(it);
        // At most one advert ends per call, the oldest with this name. The return after it is
        // required: erase has invalidated the iterator, and the callback may have changed
        // _pending.
        Finish(std::move(pending), false);
        return;
    }
}

void LocalPublisherBridge::ShowFullScreen(const std::string& location, std::function<void(bool)> onFinished) {
    // Raised before the advert enters _pending, so a listener that calls Showing at this point
    // does not see it yet.
    AdvertOpened.Raise(location);
    const auto it = _watched.find(location);
    // The outcome is read now, so a later SetAdWatched does not touch an advert already up. The -1
    // marks an advert without a clock.
    Pending pending{location, std::move(onFinished), -1.0f, it == _watched.end() || it->second};
    if (!_completeAtOnce) {
        _pending.push_back(std::move(pending));
        return;
    }
    // With 5 plain seconds and 30 ordinary ones, an advert without a callback plays for 5 and one
    // with a callback for 30. With plain seconds at -1 both play for 30.
    const float seconds = !pending.onFinished && _plainAdSeconds >= 0.0f ? _plainAdSeconds : _adSeconds;
    if (seconds > 0.0f) {
        pending.remaining = seconds;
        _pending.push_back(std::move(pending));
        return;
    }
    const bool watched = pending.watched;
    Finish(std::move(pending), watched);
}

void LocalPublisherBridge::Advance(float seconds) {
    // The due adverts are taken out before any callback runs: a callback may open the next advert.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->remaining < 0.0f) {
            ++it;
            continue;
        }
        it->remaining -= seconds;
        // With 0.5 left, a step of 2 gives -1.5, but the entry is taken out in this same pass. A
        // negative time still in the queue therefore means waiting for FinishPendingAd, never
        // overdue.
        if (it->remaining > 0.0f) {
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = _pending.erase(it);
    }
    // A timed advert opened by one of these callbacks joins _pending after the scan, so it keeps
    // its full time until the next Advance.
    for (Pending& pending : due) {
        const bool watched = pending.watched;
        Finish(std::move(pending), watched);
    }
}

bool LocalPublisherBridge::FinishPendingAd(bool watched) {
    if (_pending.empty()) return false;
    // Takes the front entry whether or not it has a clock, so a playing advert can be ended early
    // this way too.
    Pending pending = std::move(_pending.front());
    _pending.pop_front();
    Finish(std::move(pending), watched);
    return true;
}

std::optional<LocalPublisherBridge::ShowingAd> LocalPublisherBridge::Showing() const {
    if (_pending.empty()) return std::nullopt;
    const Pending& front = _pending.front();
    return ShowingAd{front.location, front.remaining, static_cast<bool>(front.onFinished)};
}

bool LocalPublisherBridge::CloseShowing() {
    return FinishPendingAd(false);
}

void LocalPublisherBridge::Finish(Pending pending, bool watched) {
    // Listeners hear that the advert is over before the opener learns the outcome, so a callback
    // that opens another advert raises its AdvertOpened after this notification.
    AdvertFinished.Raise(pending.location);
    if (pending.onFinished) pending.onFinished(watched);
}

bool LocalPublisherBridge::IsAdOpen(const std::string& location) const {
    if (_openPlacements.count(location)) return true;
    for (const Pending& p : _pending)
        if (p.location == location) return true;
    return false;
}

void LocalPublisherBridge::Record(AdCall call) {
    // The new call goes in before the oldest is dropped: the 257th pushes out the first.
    _adCalls.push_back(std::move(call));
    while (_adCalls.size() > kMaxAdCalls) _adCalls.pop_front();
}

// --- Statistics ---

void LocalPublisherBridge::LevelStart(const std::string& level) {
    Append("level_start", level, "");
    _log.Write({{"kind", "level_start"}, {"name", level}});
}

void LocalPublisherBridge::LevelFinish(const std::string& level, const std::string& score) {
    Append("level_finish", level, score);
    _log.Write({{"kind", "level_finish"}, {"name", level}, {"score", score}});
}

void LocalPublisherBridge::LevelFail(const std::string& level, const std::string& score) {
    Append("level_fail", level, score);
    _log.Write({{"kind", "level_fail"}, {"name", level}, {"score", score}});
}

void LocalPublisherBridge::CustomEvent(const std::string& name, const Attributes& attributes) {
    // Starts as an explicit object so that an event without attributes is stored as {}; a default
    // json value would be dumped as null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : attributes) object[key] = value;
    Append("custom", name, object.dump());
    _log.Write({{"kind", "custom"}, {"name", name}, {"attributes", object}});
}

void LocalPublisherBridge::CustomEvent(const std::string& name, const std::string& label) {
    // Shares the kind "custom" with the other overload. The table keeps both payloads in detail,
    // while the log tells them apart by the field label or attributes.
    Append("custom", name, label);
    _log.Write({{"kind", "custom"}, {"name", name}, {"label", label}});
}

void LocalPublisherBridge::Append(const char* kind, const std::string& name, const std::string& detail) {
    if (!_db) return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, "INSERT INTO statistics (time, kind, name, detail) VALUES (?1, ?2, ?3, ?4)",
                           -1, &statement, nullptr) != SQLITE_OK) {
        engine::Log::Warning(std::string("Statistic \"") + kind + "\" " + name +
                             " not recorded: " + sqlite3_errmsg(_db));
        return;
    }
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(std::time(nullptr)));
    // SQLITE_STATIC makes SQLite use the pointer without copying, so kind must stay valid until
    // the statement is finalized; the callers pass string literals.
    sqlite3_bind_text(statement, 2, kind, -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 4, detail.c_str(), static_cast<int>(detail.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_DONE)
        engine::Log::Warning(std::string("Statistic \"") + kind + "\" " + name +
                             " not recorded: " + sqlite3_errmsg(_db));
    // Needed after a failed step too: a statement left open would keep sqlite3_close from closing
    // the connection.
    sqlite3_finalize(statement);
}

std::vector<LocalPublisherBridge::StatisticRecord> LocalPublisherBridge::ReadStatistics() const {
    std::vector<StatisticRecord> rows;
    if (!_db) return rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT id, kind, name, detail FROM statistics ORDER BY id", -1, &statement,
                           nullptr) != SQLITE_OK)
        return rows;
    // Column text is valid only until the next step, so Text copies it into each record.
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(statement, 0), Text(sqlite3_column_text(statement, 1)),
                        Text(sqlite3_column_text(statement, 2)), Text(sqlite3_column_text(statement, 3))});
    sqlite3_finalize(statement);
    return rows;
}

// --- Legal screens ---

void LocalPublisherBridge::ShowPrivacyPolicy() {
    engine::Log::Debug("Publisher: privacy policy screen");
}

void LocalPublisherBridge::ShowUserAgreement() {
    engine::Log::Debug("Publisher: user agreement screen");
}

}  // namespace game
