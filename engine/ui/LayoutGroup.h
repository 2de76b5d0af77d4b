#pragma once
// Places the active children of its object (those with a RectTransform) in a row, a column or a grid,
// in hierarchy order; the interface lays them out every frame before it draws and hit-tests. Children
// keep their own sizes, except in a grid, where each takes the cell size. Their anchors, pivots-based
// positions (and in a grid their sizes) are the group's to set.
//
// `padding` is (left, right, top, bottom); `childAlignment` places the whole block in the padded area.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    Vec4 padding{0.0f};
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;

    // Lays out the children inside `rect` (the group's own rectangle, in its local units).
    void Arrange(const UiRect& rect);

protected:
    virtual void Place(const UiRect& content, const std::vector<RectTransform*>& children) = 0;
    // Puts a child's rectangle at `min` (measured from the group's rectangle's bottom-left corner).
    static void PlaceAt(RectTransform& child, const Vec2& min, const Vec2& size);
};

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    void Place(const UiRect& content, const std::vector<RectTransform*>& children) override;
};

class VerticalLayoutGroup : public LayoutGroup {
protected:
    void Place(const UiRect& content, const std::vector<RectTransform*>& children) override;
};

// Rows of `columns` cells (0: as many as fit the width), filled left to right, top to bottom;
// `spacing` is the gap between columns, `rowSpacing` between rows.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100.0f};
    float rowSpacing = 0.0f;
    int columns = 0;

protected:
    void Place(const UiRect& content, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
