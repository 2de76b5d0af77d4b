#pragma once
// Owns the stage's neon sign: picks it for the stage (the list repeats; the debug panel can force one),
// places a copy of its template when the stage's segments are created, replacing the previous sign, and
// lights it when the stage is won. With the neon camera on, the sign lights part by part as segments
// finish.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/NeonControllerEvents.h"

namespace engine {
struct TemplateRef;
}

namespace game {

class NeonConfig;
class NeonView;
class NeonsConfig;
class SegmentView;
class StageConfig;

class NeonController : public engine::Component, public NeonControllerEvents {
public:
    void OnCreate() override;

    NeonConfig* GetNeonConfigForStage(int stageId) const;
    void SpawnNeon(const engine::TemplateRef& neon);

    void OnSegmentsForStageCreated(int stageId, StageConfig* stageConfig,
                                   const std::vector<SegmentView*>& segments);
    void OnSegmentFinished(SegmentView* segmentView, int segmentId);
    void OnStageFinished(int stageId, bool success);

    NeonView* GetSpawnedNeon() const { return _spawnedNeon.Get(); }
    int GetSegmentsAmount() const { return _segmentsAmount; }

private:
    NeonsConfig* _config = nullptr;
    engine::Ref<NeonView> _spawnedNeon;
    int _segmentsAmount = 0;

    static const bool _registered;
};

}  // namespace game
