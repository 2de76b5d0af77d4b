#pragma once
// A tutorial text on a board of the first stages. It hides itself when first activated, shows again
// when its own board starts and stays shown from then on; in a stage past the configured limit it
// destroys itself when the stage starts.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class SegmentView;
class TutorialConfig;

class Tutorial3DText : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;

    void OnStageStarted(int stageId);
    void OnSegmentStarted(SegmentView* segment, int segmentId);

    SegmentView* ParentSegment() const { return _parentSegment.Get(); }

private:
    engine::Ref<SegmentView> _parentSegment;
    engine::GameObject* _gameObjectCached = nullptr;
    TutorialConfig* _config = nullptr;
    // Its board may start before its first activation (a board shown only when it starts is first
    // activated then); once shown, the first activation must not hide it again.
    bool _shown = false;

    static const bool _registered;
};

}  // namespace game
