#pragma once
// The events of SegmentsController, held apart from it so that other features can listen without
// including it. SegmentsController derives from this struct, so SegmentsController::<event> names the same
// event.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/ElectroColorConnectorList.h"

namespace game {

class SegmentView;
class StageConfig;

struct SegmentsControllerEvents {
    static inline engine::Event<const std::vector<SegmentView*>&> SegmentsSpawned;
    static inline engine::Event<int, StageConfig*, const std::vector<SegmentView*>&> SegmentsForStageCreated;
    // Raised just before SegmentStarted with the connectors of the segment that starts, for the
    // colour controller, which does not know the segment itself.
    static inline engine::Event<const std::shared_ptr<ElectroColorConnectorList>&> SegmentConnectorsStarted;
    static inline engine::Event<SegmentView*, int> SegmentStarted;
    static inline engine::Event<SegmentView*, int> SegmentFinished;
    static inline engine::Event<> SegmentMoveToNext;
    static inline engine::Event<int, int> SegmentsProgressChanged;
    static inline engine::Event<> AllSegmentsFinished;
};

}  // namespace game
