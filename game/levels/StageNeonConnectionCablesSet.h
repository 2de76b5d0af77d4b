#pragma once
// One layout of long neon cables, one per segment; it is shown only for stages with that many segments.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class SegmentView;
class StageNeonConnectionCableView;

class StageNeonConnectionCablesSet : public engine::Component {
public:
    int GetConnectedCablesAmount();
    void ShowAndAttach(const std::vector<SegmentView*>& segments);
    void Hide();
    // Collects the cables on first use rather than at creation, so the layout can be built up first.
    void Prewarm();

    const std::vector<engine::Ref<StageNeonConnectionCableView>>& GetCables() {
        Prewarm();
        return _cables;
    }

private:
    std::vector<engine::Ref<StageNeonConnectionCableView>> _cables;
    engine::GameObject* _gameobjectCached = nullptr;

    static const bool _registered;
};

}  // namespace game
