#pragma once
// Turns the colour network into the colour of every connector of the active segment, once per frame
// at most. Connection changes arrive in bursts (a plug links two connectors both ways and reports
// twice); they only raise a flag, and the pass runs in the after-updates step:
//   1. RequestElectroColorsCalculation: every source walks its network and adds its colour to the
//      pending colours of every connector it reaches;
//   2. every connector of the segment gets its final colour (0 colours: "Black", 1: that colour,
//      2: their mixture, 3: "White", 4 or more: left as it is);
//   3. RequestTargetsCheck: segments check their targets.
// Connectors of other segments are never evaluated.
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/core/events/ElectroColorsControllerEvents.h"

namespace game {

class ElectroColorsConfig;

class ElectroColorsController : public engine::Component, public ElectroColorsControllerEvents {
public:
    void OnCreate() override;
    void OnAfterUpdate() override;

    // A segment started: its connector list (the segment's own, shared) becomes the evaluated one and
    // a pass is asked for.
    void OnSegmentStarted(const std::shared_ptr<ElectroColorConnectorList>& connectors);
    void SetConnectorsOnStage(std::shared_ptr<const ElectroColorConnectorList> connectors);
    const std::shared_ptr<const ElectroColorConnectorList>& GetConnectorsOnStage() const {
        return _colorConnectorsOnStage;
    }

    // Asks for a pass at the end of this frame; nothing before the first segment has started.
    void RefreshElectroColors();
    // The evaluation step of the pass.
    void CalculateFinalColorsOfConnectors();

    bool IsRecalculationPending() const { return _recalculationPending; }

private:
    void OnConnectionChanged() { RefreshElectroColors(); }

    std::shared_ptr<const ElectroColorConnectorList> _colorConnectorsOnStage;
    ElectroColorsConfig* _config = nullptr;
    bool _recalculationPending = false;

    static const bool _registered;
};

}  // namespace game
