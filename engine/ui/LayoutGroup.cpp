/*
 * Lays children out in two steps: Arrange gathers them and takes the padding off the rectangle,
 * then the subclass's Place measures the whole block, aligns it in the content area and hands each
 * child to PlaceAt. Rows and columns read a child's size from sizeDelta, which is its real size
 * because PlaceAt makes the anchors meet. Content coordinates start at the group's bottom-left
 * corner, with y going up.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Arrange(const UiRect& rect) {
    std::vector<RectTransform*> children;
    for (const Transform* child : GetTransform().Children()) {
        const GameObject& go = child->GetGameObject();
        // Children skipped here and those without a RectTransform take no slot, so they leave no
        // gap in the layout.
        if (!go.ActiveSelf()) continue;
        if (RectTransform* r = go.GetComponent<RectTransform>()) children.push_back(r);
    }
    // Content area measured from the rectangle's bottom-left corner.
    const Vec2 low(padding.x, padding.w);
    // With padding (10, 20, 5, 15), a 300 x 200 rectangle leaves 270 x 180 starting at (10, 15).
    // Padding larger than the rectangle gives a content size of zero, not a negative one.
    const Vec2 size = rect.size - Vec2(padding.x + padding.y, padding.z + padding.w);
    Place({low, glm::max(size, Vec2(0.0f))}, children);
}

void LayoutGroup::PlaceAt(RectTransform& child, const Vec2& min, const Vec2& size) {
    // With both anchors on the parent's bottom-left corner, sizeDelta is the plain size and
    // anchoredPosition is the pivot's distance from that corner. A 100 x 40 child with a centred
    // pivot and min (10, 20) gets (60, 40).
    child.anchorMin = child.anchorMax = Vec2(0.0f);
    child.sizeDelta = size;
    child.anchoredPosition = min + child.pivot * size;
}

void HorizontalLayoutGroup::Place(const UiRect& content, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    // The subtraction is unsigned and would wrap for an empty list, which the return above rules
    // out.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) total += c->sizeDelta.x;
    const Vec2 align = AlignmentFactors(childAlignment);
    // The factor shares out the free width: 300 of content and a block of 220 leave 80, so a
    // factor of 0.5 starts the row 40 in. A block that is too wide makes the free width negative
    // and sticks out.
    float x = content.min.x + (content.size.x - total) * align.x;
    for (RectTransform* c : children) {
        const Vec2 size = c->sizeDelta;
        // Across the row each child is aligned by its own height, not by the tallest one's.
        PlaceAt(*c, {x, content.min.y + (content.size.y - size.y) * align.y}, size);
        x += size.x + spacing;
    }
}

void VerticalLayoutGroup::Place(const UiRect& content, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) total += c->sizeDelta.y;
    // The vertical factor counts from the bottom, so its complement gives the gap above the block.
    const Vec2 align = AlignmentFactors(childAlignment);
    // From the top down: the first child is the highest.
    float top = content.Max().y - (content.size.y - total) * (1.0f - align.y);
    for (RectTransform* c : children) {
        const Vec2 size = c->sizeDelta;
        // The running top is the child's upper edge, while PlaceAt wants the lower one.
        PlaceAt(*c, {content.min.x + (content.size.x - size.x) * align.x, top - size.y}, size);
        top -= size.y + spacing;
    }
}

void GridLayoutGroup::Place(const UiRect& content, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    int perRow = columns;
    if (perRow <= 0) {
        const float step = cellSize.x + spacing;
        // N cells have only N - 1 gaps, so one gap is added to the width before dividing. Width
        // 320, cells of 100 and spacing 10 give 330 / 110 = 3; without it only 2 would fit. A step
        // of zero or less puts all children in one row.
        perRow = step > 0.0f ? static_cast<int>(std::floor((content.size.x + spacing) / step)) : count;
    }
    // At least one cell keeps the divisions below valid in a narrow area. The upper limit makes a
    // single short row align by the cells it really has.
    perRow = std::clamp(perRow, 1, count);
    // Rounds up, so 7 children at 3 per row take 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const Vec2 block(cellSize.x * perRow + spacing * (perRow - 1),
                     cellSize.y * rows + rowSpacing * (rows - 1));
    const Vec2 align = AlignmentFactors(childAlignment);
    const float left = content.min.x + (content.size.x - block.x) * align.x;
    const float top = content.Max().y - (content.size.y - block.y) * (1.0f - align.y);
    for (int i = 0; i < count; ++i) {
        const int column = i % perRow, row = i / perRow;
        // The minimum corner of a cell lies one full cell height below the top of its row, hence
        // row + 1 heights but only row gaps.
        const Vec2 min(left + column * (cellSize.x + spacing),
                       top - (row + 1) * cellSize.y - row * rowSpacing);
        PlaceAt(*children[i], min, cellSize);
    }
}

static const auto groupRegistration = RegisterComponent<LayoutGroup>("LayoutGroup")
                                          .Field("padding", &LayoutGroup::padding)
                                          .Field("spacing", &LayoutGroup::spacing)
                                          .Field("childAlignment", &LayoutGroup::childAlignment);
// Extends brings in the padding, spacing and alignment registered for LayoutGroup above.
static const auto horizontalRegistration =
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup").Extends<LayoutGroup>();
static const auto verticalRegistration =
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup").Extends<LayoutGroup>();
static const auto gridRegistration = RegisterComponent<GridLayoutGroup>("GridLayoutGroup")
                                         .Extends<LayoutGroup>()
                                         .Field("cellSize", &GridLayoutGroup::cellSize)
                                         .Field("rowSpacing", &GridLayoutGroup::rowSpacing)
                                         .Field("columns", &GridLayoutGroup::columns);

}  // namespace engine
