/*
 * Scrolls by switching whole rows on and off: the arrows just move _firstRow, and OnUpdate brings
 * the content's children in line with it, overwriting what other code set.
 */
#include "game/debug/DebugScrollView.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCalls.h"

namespace game {

engine::Transform& DebugScrollView::Content() {
    return content ? *content : GetGameObject().GetTransform();
}

int DebugScrollView::RowCount() {
    return static_cast<int>(Content().Children().size());
}

// One row of the previous run stays in view: 10 visible rows move by 9. The inner max keeps the
// list moving when visibleRows is 1.
void DebugScrollView::ScrollUp() {
    _firstRow = std::max(0, _firstRow - std::max(1, visibleRows - 1));
}

void DebugScrollView::ScrollDown() {
    // The last run ends on the last row: 25 rows with 10 visible start at 0, 9, then 15, not 18.
    // With fewer rows than fit, the start stays 0.
    const int last = std::max(0, RowCount() - visibleRows);
    _firstRow = std::min(last, _firstRow + std::max(1, visibleRows - 1));
}

void DebugScrollView::OnUpdate() {
    const auto& rows = Content().Children();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool shown = index >= _firstRow && index < _firstRow + visibleRows;
        if (rows[i]->GetGameObject().ActiveSelf() != shown) rows[i]->GetGameObject().SetActive(shown);
    }
}

const bool DebugScrollView::_registered = [] {
    engine::RegisterComponent<DebugScrollView>("DebugScrollView")
        .Field("content", &DebugScrollView::content)
        .Field("visibleRows", &DebugScrollView::visibleRows);
    engine::RegisterUiMethod<DebugScrollView>("DebugScrollView", "ScrollUp", &DebugScrollView::ScrollUp);
    engine::RegisterUiMethod<DebugScrollView>("DebugScrollView", "ScrollDown", &DebugScrollView::ScrollDown);
    return true;
}();

}  // namespace game
