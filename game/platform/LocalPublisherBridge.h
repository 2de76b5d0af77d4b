#pragma once
// The publisher bridge of this machine. Statistics are appended to the table "statistics" of an SQLite
// file of their own (statistics.db next to the stored settings), one committed row per call, so a kill
// loses nothing already sent; each is also written as one JSON line to statistics.log beside it
// (StatisticsLog), for testers to read. Adverts need no network:
//   - placements ("banner", and anything opened inside a rectangle) stay open until closed and raise
//     no notification;
//   - every other location is a full-screen advert: AdvertOpened, then AdvertFinished and the
//     callback at once, or after SetAdSeconds of Advance time (an advert "playing"), or, with
//     SetCompleteAtOnce(false), only when FinishPendingAd is called.
// Every location is ready and watched to its end unless configured otherwise.
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/platform/PublisherBridge.h"
#include "game/platform/StatisticsLog.h"

struct sqlite3;

namespace engine {
class StoredSettings;
}

namespace game {

class LocalPublisherBridge final : public PublisherBridge {
public:
    // ":memory:" keeps the statistics for the life of the bridge only.
    explicit LocalPublisherBridge(const std::filesystem::path& statisticsFile);
    ~LocalPublisherBridge() override;
    LocalPublisherBridge(const LocalPublisherBridge&) = delete;
    LocalPublisherBridge& operator=(const LocalPublisherBridge&) = delete;

    // statistics.db in the directory of the settings file; ":memory:" for settings kept in memory.
    static std::filesystem::path StatisticsFileFor(const engine::StoredSettings* settings);

    bool IsAdReady(const std::string& location) override;
    void OpenAd(const std::string& location) override;
    void OpenAd(const std::string& location, std::function<void(bool watched)> onFinished) override;

    void LevelStart(const std::string& level) override;
    void LevelFinish(const std::string& level, const std::string& score) override;
    void LevelFail(const std::string& level, const std::string& score) override;
    void CustomEvent(const std::string& name, const Attributes& attributes) override;
    void CustomEvent(const std::string& name, const std::string& label) override;

    void ShowPrivacyPolicy() override;
    void ShowUserAgreement() override;

    // --- How the local adverts behave ---
    void SetAdReady(const std::string& location, bool ready) { _ready[location] = ready; }
    void SetAdWatched(const std::string& location, bool watched) { _watched[location] = watched; }
    // Off: full-screen adverts wait for FinishPendingAd (a player watching, or closing early).
    void SetCompleteAtOnce(bool atOnce) { _completeAtOnce = atOnce; }
    // How long a full-screen advert plays before it reports its outcome; 0 (the default) reports at
    // once. Negative values count as 0.
    void SetAdSeconds(float seconds) { _adSeconds = seconds > 0.0f ? seconds : 0.0f; }
    float AdSeconds() const { return _adSeconds; }
    // The same for adverts opened without a callback (nobody is rewarded); negative: as AdSeconds.
    void SetPlainAdSeconds(float seconds) { _plainAdSeconds = seconds; }
    // Lets the playing adverts run for `seconds`; those whose time is up finish, oldest first, with
    // the outcome configured when they were opened. Adverts waiting for FinishPendingAd are left.
    void Advance(float seconds);
    // Finishes the oldest waiting advert; false when none is waiting.
    bool FinishPendingAd(bool watched);
    int PendingAdCount() const { return static_cast<int>(_pending.size()); }
    // The full-screen advert on the screen (the oldest one still up), for the local advert screen.
    struct ShowingAd {
        std::string location;
        float remaining = -1.0f;  // seconds left; negative while it waits for FinishPendingAd
        bool rewarded = false;    // someone waits for its outcome
    };
    std::optional<ShowingAd> Showing() const;
    // The player closed the advert on the screen before its end: not watched. False when none is up.
    bool CloseShowing();
    // A placement that is open, or a full-screen advert still waiting.
    bool IsAdOpen(const std::string& location) const;

    // --- What was asked of it ---
    struct AdCall {
        enum class Kind { Open, OpenWithCallback, OpenInRect, Close };
        Kind kind;
        std::string location;
        int width = 0, height = 0, x = 0, y = 0;
    };
    // The most recent advert calls (the last kMaxAdCalls), oldest first.
    static constexpr std::size_t kMaxAdCalls = 256;
    const std::deque<AdCall>& AdCalls() const { return _adCalls; }
    void ClearAdCalls() { _adCalls.clear(); }

    struct StatisticRecord {
        long long id = 0;
        std::string kind;    // "level_start", "level_finish", "level_fail", "custom"
        std::string name;    // level key or event name
        std::string detail;  // score, label, or the attributes as a JSON object
    };
    // Every row of the statistics table in the order they were written.
    std::vector<StatisticRecord> ReadStatistics() const;
    const std::filesystem::path& StatisticsFile() const { return _file; }

protected:
    void DoOpenAdInRect(const std::string& location, int width, int height, int x, int y) override;
    void DoCloseAd(const std::string& location) override;

private:
    struct Pending {
        std::string location;
        std::function<void(bool)> onFinished;
        // Left to play; negative for an advert that waits for FinishPendingAd.
        float remaining = -1.0f;
        bool watched = true;
    };
    bool IsPlacement(const std::string& location) const;
    void ShowFullScreen(const std::string& location, std::function<void(bool)> onFinished);
    void Finish(Pending pending, bool watched);
    void Record(AdCall call);
    void Append(const char* kind, const std::string& name, const std::string& detail);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    StatisticsLog _log;
    std::map<std::string, bool> _ready;
    std::map<std::string, bool> _watched;
    std::set<std::string> _openPlacements;
    std::deque<Pending> _pending;
    std::deque<AdCall> _adCalls;
    bool _completeAtOnce = true;
    float _adSeconds = 0.0f;
    float _plainAdSeconds = -1.0f;
};

}  // namespace game
