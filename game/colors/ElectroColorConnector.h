#pragma once
// A node of the colour network. Every cable, socket, source box, target box and powered obstacle
// carries one; plugging a cable into a socket links two of them (in both directions). Sources pour
// their colour into pending colours during the recalculation pass; the pass then applies the final
// colour, which views and targets hear through ColorChanged.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/ElectroColorConnectorList.h"

namespace game {

class ElectroColorConfig;
class ElectroColorsConfig;
class ElectroColorConnector;
class ElectroColorSource;

class ElectroColorConnector : public engine::Component {
public:
    // A link between two connectors was made or broken somewhere.
    static inline engine::Event<> ConnectionEstablished;
    static inline engine::Event<> ConnectionLost;

    // The connector's colour as the last pass (or its source) set it; raised on every ApplyColor.
    engine::Event<ElectroColorConfig*> ColorChanged;

    // Adds to the pending colours, unless the colour is locked.
    void ConnectColor(ElectroColorConfig* newColor);
    // Unless locked: stores the colour and raises ColorChanged, also when it did not change.
    void ApplyColor(ElectroColorConfig* finalColor);
    // Shows the colour once and locks it: sources fix their own connector this way.
    void HardConnectColor(ElectroColorConfig* newColor);

    void AttachConnector(ElectroColorConnector* connector);
    void DetachConnector(ElectroColorConnector* connector);
    // A link that can never be broken; raises nothing.
    void HardAttachConnector(ElectroColorConnector* connector);

    const std::vector<ElectroColorConnector*>& GetAttachedConnectors() const { return _attachedConnectors; }
    const std::vector<ElectroColorConnector*>& GetHardAttachedConnectors() const {
        return _hardAttachedConnectors;
    }
    ElectroColorConfig* GetCurrentColor() const { return _currentColor; }
    // Distinct colours in the order they arrived.
    const std::vector<ElectroColorConfig*>& GetPendingColors() const { return _pendingColors; }
    void ClearPendingColors() { _pendingColors.clear(); }
    bool IsAttached() const { return !_attachedConnectors.empty(); }
    bool IsColorLocked() const { return _hardConnectedColor; }

    void OnDestroy() override;

private:
    friend class ElectroColorSource;
    static const bool _registered;

    // What every pass reads and writes comes first, together, so a pass over a large board touches
    // as few cache lines per connector as it can.
    // The last source walk that reached this connector (see ElectroColorSource).
    unsigned long long _walkStamp = 0;
    engine::Ref<ElectroColorSource> _walkedBy;
    // Links at this connector, in or out, whose opposite direction does not exist. Plugs always link
    // both ways, so this is 0 except for a moment; a network where it is 0 everywhere reaches the same
    // connectors from any of its members, which lets sources in one network share a walk.
    int _unpairedLinks = 0;
    bool _hardConnectedColor = false;
    ElectroColorConfig* _currentColor = nullptr;
    // Sets kept as insertion-ordered lists: they stay tiny (a palette's worth of colours, a handful of
    // links), where a scan beats hashing.
    std::vector<ElectroColorConfig*> _pendingColors;
    std::vector<ElectroColorConnector*> _attachedConnectors;

    std::vector<ElectroColorConnector*> _hardAttachedConnectors;
    // Links this connector leads to are `_attachedConnectors`; these are the ones that lead here, so
    // that a destroyed connector leaves no link behind pointing at it.
    std::vector<ElectroColorConnector*> _linkedFrom;
    ElectroColorsConfig* _config = nullptr;

    void AddLink(ElectroColorConnector* to);
    void RemoveLink(ElectroColorConnector* to);
};

}  // namespace game
