#pragma once
// Sits on an object that groups several cables and hears each of them over-stretch. Grouped cables
// do not react together yet: the handler is where that would go.
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class CableTipView;
class CableView;

class MultiCableOverstretchController : public engine::Component {
public:
    void OnCreate() override;

    const std::vector<engine::Ref<CableView>>& GetCables() const { return _cablesViews; }
    const std::vector<CableTipView*>& GetTipsOf(CableView* cable) const;

private:
    void OnCableOverstretched(CableView* cable);

    std::vector<engine::Ref<CableView>> _cablesViews;
    std::map<CableView*, std::vector<CableTipView*>> _cableTipsInCables;  // cables beneath it: go with it

    static const bool _registered;
};

}  // namespace game
