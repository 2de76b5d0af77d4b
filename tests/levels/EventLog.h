/*
 * Turns the level flow's global events into a list of text lines that a test can compare as a
 * whole. The constructor subscribes a handler to each event under the log's own address, the
 * handlers pass their text to Write, and the query methods read the resulting entries. The
 * destructor removes the same subscriptions, because the events outlive the log. Lines for a
 * segment's own targets need a second round of subscriptions, made when the segments are spawned.
 */
#pragma once
// Listens to the level flow's events and writes one line per raise, in raise order, with the game time
// of the raise. Statistics sent just before an event are folded into its line ("SegmentStarted 0 after
// level_start L_1-1"), so the order of the two is checked too. SegmentMoveToNext, raised every frame
// of a wait, is written once per run of frames.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/config/StageConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/platform/LocalPublisherBridge.h"

namespace levels_test {

// Create it before the events of interest are raised, since it records nothing from earlier. The
// handlers hold its address, so it must stay in place for its whole life.
class EventLog {
public:
    struct Entry {
        double time;
        std::string text;
    };

    // The bridge is optional: without one, segment lines carry no statistic. It is not owned and
    // must outlive the log, as it is read again on later raises.
    explicit EventLog(const game::LocalPublisherBridge* bridge = nullptr) : _bridge(bridge) {
        using game::SegmentsController;
        using game::StagesController;
        // A raise without a config is valid and is written as "RequestStageSpawn 0 (none)".
        game::StagesControllerEvents::RequestStageSpawn.Add(this, [this](int stage,
                                                                         game::StageConfig* config) {
            Write("RequestStageSpawn " + std::to_string(stage) + " " + (config ? config->Id() : "(none)"));
        });
        game::StagesControllerEvents::StageStarted.Add(
            this, [this](int stage) { Write("StageStarted " + std::to_string(stage)); });
        game::StagesControllerEvents::StageFinished.Add(this, [this](int stage, bool success) {
            Write("StageFinished " + std::to_string(stage) + (success ? " true" : " false"));
        });
        game::StagesControllerEvents::LoadingStarted.Add(this, [this] { Write("LoadingStarted"); });
        game::SegmentsControllerEvents::SegmentsSpawned.Add(
            this, [this](const std::vector<game::SegmentView*>& segments) {
                Write("SegmentsSpawned " + std::to_string(segments.size()));
                for (game::SegmentView* segment : segments) {
                    // The list is captured by copy, because this handler runs long after the raise
                    // whose argument it was. The view is turned into its index by comparing
                    // pointers.
                    segment->AllTargetsAchieved.Add(this, [this, segments](game::SegmentView* view) {
                        for (std::size_t i = 0; i < segments.size(); ++i)
                            if (segments[i] == view) Write("AllTargetsAchieved " + std::to_string(i));
                    });
                    // Remembered so that the destructor can unsubscribe from each view.
                    _views.emplace_back(segment);
                }
            });
        game::SegmentsControllerEvents::SegmentsForStageCreated.Add(
            this, [this](int stage, game::StageConfig*, const std::vector<game::SegmentView*>& segments) {
                Write("SegmentsForStageCreated " + std::to_string(stage) + " " +
                      std::to_string(segments.size()));
            });
        game::SegmentsControllerEvents::SegmentStarted.Add(this, [this](game::SegmentView*, int index) {
            Write("SegmentStarted " + std::to_string(index) + LastStatistic());
        });
        game::SegmentsControllerEvents::SegmentFinished.Add(this, [this](game::SegmentView*, int index) {
            Write("SegmentFinished " + std::to_string(index) + LastStatistic());
        });
        game::SegmentsControllerEvents::SegmentMoveToNext.Add(this, [this] {
            // Counts every raise, also those that get no line. Two raises, a SegmentStarted and a
            // third raise give a count of 3 but two SegmentMoveToNext lines.
            ++moveToNextRaises;
            if (entries.empty() || entries.back().text != "SegmentMoveToNext") Write("SegmentMoveToNext");
        });
        game::SegmentsControllerEvents::SegmentsProgressChanged.Add(this, [this](int current, int total) {
            Write("SegmentsProgressChanged " + std::to_string(current) + "/" + std::to_string(total));
        });
        game::SegmentsControllerEvents::AllSegmentsFinished.Add(this,
                                                                [this] { Write("AllSegmentsFinished"); });
        game::ContinueButton::RequestNextSegment.Add(this, [this] { Write("RequestNextSegment"); });
        game::ContinueButton::RequestNextStage.Add(this, [this] { Write("RequestNextStage"); });
    }

    // Has to mirror the constructor: an event added there and not removed here would later call
    // into a destroyed log.
    ~EventLog() {
        using game::SegmentsController;
        using game::StagesController;
        game::StagesControllerEvents::RequestStageSpawn.RemoveObject(this);
        game::StagesControllerEvents::StageStarted.RemoveObject(this);
        game::StagesControllerEvents::StageFinished.RemoveObject(this);
        game::StagesControllerEvents::LoadingStarted.RemoveObject(this);
        game::SegmentsControllerEvents::SegmentsSpawned.RemoveObject(this);
        game::SegmentsControllerEvents::SegmentsForStageCreated.RemoveObject(this);
        game::SegmentsControllerEvents::SegmentStarted.RemoveObject(this);
        game::SegmentsControllerEvents::SegmentFinished.RemoveObject(this);
        game::SegmentsControllerEvents::SegmentMoveToNext.RemoveObject(this);
        game::SegmentsControllerEvents::SegmentsProgressChanged.RemoveObject(this);
        game::SegmentsControllerEvents::AllSegmentsFinished.RemoveObject(this);
        game::ContinueButton::RequestNextSegment.RemoveObject(this);
        game::ContinueButton::RequestNextStage.RemoveObject(this);
        // A view may have been destroyed with its stage by now; its reference then yields null and
        // there is nothing to unsubscribe.
        for (auto& view : _views)
            if (game::SegmentView* v = view.Get()) v->AllTargetsAchieved.RemoveObject(this);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Drops the times, so that a whole run can be compared with a list of expected strings.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.text);
        return out;
    }
    // The time of the first entry with this text, or -1.
    double TimeOf(const std::string& text) const {
        for (const Entry& e : entries)
            if (e.text == text) return e.time;
        return -1.0;
    }
    // Relies on game time not being negative, as -1 stands for a missing entry.
    bool Has(const std::string& text) const { return TimeOf(text) >= 0.0; }
    // Leaves the subscriptions and moveToNextRaises as they are, so a test that counts raises
    // after clearing must take the difference.
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;
    int moveToNextRaises = 0;

private:
    void Write(std::string text) { entries.push_back({engine::Time::TimeSinceStart(), std::move(text)}); }
    // Reads the bridge's rows afresh on each call and uses the last one. "after nothing" keeps a
    // bridge without rows distinct from having no bridge, which adds no text.
    std::string LastStatistic() const {
        if (!_bridge) return "";
        const auto rows = _bridge->ReadStatistics();
        return rows.empty() ? " after nothing" : " after " + rows.back().kind + " " + rows.back().name;
    }

    const game::LocalPublisherBridge* _bridge;
    // Weak in effect: Get is checked for null before use, as the views belong to the world.
    std::vector<engine::Ref<game::SegmentView>> _views;
};

}  // namespace levels_test
