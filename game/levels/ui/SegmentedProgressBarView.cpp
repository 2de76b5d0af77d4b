/*
 * Builds the row of markers anew each time a stage spawn is requested. OnCreate reads the marker
 * width from the template and the spacing from the layout group; SpawnWidgets then destroys the
 * old markers, makes one per segment and sizes the parent's rectangle from those two numbers.
 * Setup problems are logged and the row carries on with what it has.
 */
#include "game/levels/ui/SegmentedProgressBarView.h"

#include <algorithm>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/StageConfig.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/ui/SegmentWidget.h"

namespace game {

namespace {

// The width a widget made from the template has: its root rectangle's authored size (a layout group
// keeps its children's sizes). A rectangle without "sizeDelta" has the default size.
float TemplateWidth(const std::string& path, const std::string& where) {
    engine::ContentDatabase* content = engine::ContentDatabase::CurrentOrNull();
    if (!content || !content->HasTemplate(path)) {
        engine::Log::Error(where + ": segmentWidget \"" + path + "\" is not a template");
        return 0.0f;
    }
    // The width is read from the template's data, so it is known before a marker has been made.
    const engine::NodeSpec& root = content->Template(path).root;
    for (const engine::ComponentSpec& component : root.components) {
        if (component.type != "RectTransform") continue;
        // A default-constructed RectTransform supplies the fallback, which keeps it equal to the
        // engine's own default.
        const float fallback = engine::RectTransform{}.sizeDelta.x;
        for (const engine::FieldSpec& field : component.fields)
            if (field.name == "sizeDelta" && field.value.is_array() && !field.value.empty() &&
                field.value[0].is_number())
                return field.value[0].get<float>();
        // Also reached when "sizeDelta" is there but is not an array starting with a number.
        return fallback;
    }
    engine::Log::Error(where + ": segmentWidget \"" + path + "\" has no RectTransform at its root");
    return 0.0f;
}

}  // namespace

void SegmentedProgressBarView::OnCreate() {
    engine::GameObject& self = GetGameObject();
    const std::string where = "SegmentedProgressBarView " + self.Path();
    _layoutGroup = self.GetComponent<engine::LayoutGroup>();
    _spawnContainer = &GetTransform();
    engine::Transform* parent = GetTransform().Parent();
    // Stays null for an object without a parent; SpawnWidgets then makes the markers but resizes
    // nothing.
    _parentTransform = parent ? parent->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!_parentTransform) engine::Log::Error(where + ": its parent has no RectTransform to size");
    if (segmentWidget.Empty())
        engine::Log::Error(where + ": no segmentWidget template is set");
    else
        _widgetWidth = TemplateWidth(segmentWidget.path, where);
    // Spacing, like the width, is copied once here; a later change to the layout group does not
    // reach the width worked out in SpawnWidgets.
    if (engine::LayoutGroup* layout = _layoutGroup.Get())
        _widgetSpacing = layout->spacing;
    else
        engine::Log::Error(where + ": no layout group on its object");
    StagesControllerEvents::RequestStageSpawn.Add(this, &SegmentedProgressBarView::OnStageSpawnRequested);
}

void SegmentedProgressBarView::OnStageSpawnRequested(int, StageConfig* stageConfig) {
    // A null config counts as zero segments, which clears the old row.
    SpawnWidgets(stageConfig ? static_cast<int>(stageConfig->segmentPaths.size()) : 0);
}

void SegmentedProgressBarView::SpawnWidgets(int count) {
    // A marker may already be gone, hence the check. The whole game object is destroyed, not just
    // its SegmentWidget.
    for (const auto& widget : _spawnedWidgets)
        if (SegmentWidget* w = widget.Get()) GetWorld().Destroy(&w->GetGameObject());
    _spawnedWidgets.clear();

    if (!segmentWidget.Empty()) {
        for (int index = 0; index < count; ++index) {
            engine::GameObject* object = nullptr;
            try {
                object = engine::Instantiate(segmentWidget.path, _spawnContainer);
            } catch (const engine::ContentError& error) {
                engine::Log::Error("SegmentedProgressBarView " + GetGameObject().Path() +
                                   ": marker not made: " + error.what());
                // The remaining markers would come from the same template, so the loop stops after
                // one logged error instead of repeating it for each segment.
                break;
            }
            SegmentWidget* widget = object ? object->GetComponent<SegmentWidget>() : nullptr;
            if (!widget) {
                engine::Log::Error("SegmentedProgressBarView " + GetGameObject().Path() +
                                   ": segmentWidget \"" + segmentWidget.path +
                                   "\" has no SegmentWidget at its root");
                // The object is not in `_spawnedWidgets`, so the next SpawnWidgets could not find
                // it; it has to be removed here.
                if (object) GetWorld().Destroy(object);
                break;
            }
            // Overwrites the `segmentId` authored in the template, which is the same for every
            // copy.
            widget->SetUp(index);
            _spawnedWidgets.emplace_back(widget);
        }
    }

    // No markers leave an empty row, not one of negative width.
    const float n = static_cast<float>(count);
    // There is one gap fewer than markers: width 40 and spacing 10 give 3 * 40 + 2 * 10 = 140 for
    // three. For none the sum is 0 - 10 = -10, which the max raises to 0.
    const float width = std::max(0.0f, _widgetWidth * n + _widgetSpacing * (n - 1.0f));
    if (engine::RectTransform* parent = _parentTransform.Get()) parent->SetWidth(width);
}

const bool SegmentedProgressBarView::_registered = [] {
    engine::RegisterComponent<SegmentedProgressBarView>("SegmentedProgressBarView")
        .Field("segmentWidget", &SegmentedProgressBarView::segmentWidget);
    return true;
}();

}  // namespace game
