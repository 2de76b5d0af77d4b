#pragma once
// A list that shows a run of its rows at a time (the interface does not clip): rows from the first
// shown one, `visibleRows` of them, are active; the others wait. The arrows move the run.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class DebugScrollView : public engine::Component {
public:
    engine::Ref<engine::Transform> content;  // the rows' parent; its own object when not set
    int visibleRows = 10;

    void OnUpdate() override;
    void ScrollUp();
    void ScrollDown();
    int FirstRow() const { return _firstRow; }

private:
    engine::Transform& Content();
    int RowCount();

    int _firstRow = 0;

    static const bool _registered;
};

}  // namespace game
