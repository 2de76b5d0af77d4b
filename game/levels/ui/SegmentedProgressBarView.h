#pragma once
// The row of segment markers: one `SegmentWidget` per segment of the stage being spawned, laid out by
// the horizontal layout group on this object. The parent's rectangle is resized to just hold the row,
// so whatever frames it (a backdrop, the progress bar) fits the stage's segment count.
#include <vector>

#include "engine/content/FieldTraits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class LayoutGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class SegmentWidget;
class StageConfig;

class SegmentedProgressBarView : public engine::Component {
public:
    engine::TemplateRef segmentWidget;

    void OnCreate() override;

    void OnStageSpawnRequested(int stageId, StageConfig* stageConfig);
    // Replaces the markers by `count` new ones, the first one current.
    void SpawnWidgets(int count);

    const std::vector<engine::Ref<SegmentWidget>>& SpawnedWidgets() const { return _spawnedWidgets; }
    float WidgetWidth() const { return _widgetWidth; }
    float WidgetSpacing() const { return _widgetSpacing; }

private:
    std::vector<engine::Ref<SegmentWidget>> _spawnedWidgets;
    engine::Ref<engine::LayoutGroup> _layoutGroup;
    engine::Transform* _spawnContainer = nullptr;
    engine::Ref<engine::RectTransform> _parentTransform;
    float _widgetWidth = 0.0f;
    float _widgetSpacing = 0.0f;

    static const bool _registered;
};

}  // namespace game
