#pragma once
// The root of every segment template. It knows the segment's colour connectors (collected at creation)
// and its targets (collected when first asked), and judges the segment solved: every colour pass asks
// for a target check, which runs segmentCheckDelay after the last request, and only while the segment
// is shown. A passed check raises AllTargetsAchieved; the segment controller listens only to the
// current segment's.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Object.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/core/SegmentRoot.h"

namespace game {

class ElectroColorConfig;
class ElectroColorTarget;
class SegmentsConfig;

class SegmentView : public SegmentRoot {
public:
    void OnCreate() override;
    void OnUpdate() override;

    // The targets on active objects beneath the segment, in hierarchy order, collected on first use
    // (again while the list is empty); a target destroyed since is left out.
    std::vector<ElectroColorTarget*> GetTargetsInSegment();
    // Shared with the colour controller while the segment is played.
    const std::shared_ptr<ElectroColorConnectorList>& GetConnectorsInSegment() const {
        return _connectorsInSegment;
    }
    // The expected colour of the first target; nullptr for a segment without targets.
    ElectroColorConfig* GetOutputColor();
    engine::Vec3 GetWorldPosition() const;

    void OnTargetsCheckRequested();
    void CheckAllTargets();

    bool IsCheckScheduled() const { return _checkScheduled; }

private:
    SegmentsConfig* _config = nullptr;
    engine::Transform* _transform = nullptr;
    std::shared_ptr<ElectroColorConnectorList> _connectorsInSegment =
        std::make_shared<ElectroColorConnectorList>();
    std::vector<engine::Ref<ElectroColorTarget>> _targetsInSegment;
    bool _checkScheduled = false;
    float _checkTimer = 0.0f;

    static const bool _registered;
};

}  // namespace game
