/*
 * Runs the colour calculation for the connectors on stage. A refresh clears the colours gathered
 * on them and marks a pass as pending; OnAfterUpdate then carries it out in a fixed order: sources
 * add their colours, each connector's set is reduced to one colour, and targets are asked to
 * check. Several refreshes before that step share a single pass.
 */
#include "game/colors/ElectroColorsController.h"

#include "engine/content/TypeRegistry.h"
#include "game/colors/ElectroColorSource.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"

namespace game {

void ElectroColorsController::OnCreate() {
    SegmentsControllerEvents::SegmentConnectorsStarted.Add(this, &ElectroColorsController::OnSegmentStarted);
    ElectroColorConnector::ConnectionEstablished.Add(this, &ElectroColorsController::OnConnectionChanged);
    ElectroColorConnector::ConnectionLost.Add(this, &ElectroColorsController::OnConnectionChanged);
    ElectroColorSourceSwitcher::ColorSwitched.Add(this, &ElectroColorsController::OnConnectionChanged);
}

void ElectroColorsController::OnSegmentStarted(const std::shared_ptr<ElectroColorConnectorList>& connectors) {
    SetConnectorsOnStage(connectors);
}

void ElectroColorsController::SetConnectorsOnStage(
    std::shared_ptr<const ElectroColorConnectorList> connectors) {
    // Replaces the list before refreshing, so the clearing and the coming pass work on the new
    // connectors.
    _colorConnectorsOnStage = std::move(connectors);
    RefreshElectroColors();
}

void ElectroColorsController::RefreshElectroColors() {
    if (!_colorConnectorsOnStage) return;
    // Cleared here so that the next pass does not mix in colours left from the previous one.
    for (const auto& connector : *_colorConnectorsOnStage)
        if (ElectroColorConnector* c = connector.Get()) c->ClearPendingColors();
    _recalculationPending = true;
}

void ElectroColorsController::OnAfterUpdate() {
    if (!_recalculationPending) return;
    // Reset before any event is raised, so a refresh requested by a handler during the pass is
    // kept for the next after-update.
    _recalculationPending = false;
    {
        // The destructor closes the calculation on leaving the block, also by an exception, and
        // before any final colour is applied.
        struct Calculation {
            Calculation() { ElectroColorSource::BeginCalculation(); }
            ~Calculation() { ElectroColorSource::EndCalculation(); }
        } calculation;
        RequestElectroColorsCalculation.Raise();
    }
    // Needs the pending colours complete, so it comes after the request; targets are checked last,
    // when the connectors show their results.
    CalculateFinalColorsOfConnectors();
    RequestTargetsCheck.Raise();
}

void ElectroColorsController::CalculateFinalColorsOfConnectors() {
    if (!_colorConnectorsOnStage || !_config) return;
    // Hold the list: a handler of ColorChanged may start another segment and replace it.
    const auto connectors = _colorConnectorsOnStage;
    for (const auto& entry : *connectors) {
        ElectroColorConnector* connector = entry.Get();
        if (!connector) continue;
        const auto& pending = connector->GetPendingColors();
        // The number of pending colours picks the rule: none gives the empty colour, one is shown
        // as it is, two are looked up as a mix, and three give the fallback mix.
        switch (pending.size()) {
            case 0:
                connector->ApplyColor(_config->GetColorById(ElectroColorsConfig::kEmptyColorId));
                break;
            case 1:
                connector->ApplyColor(pending[0]);
                break;
            case 2:
                connector->ApplyColor(_config->GetMixedColor(pending[0], pending[1]));
                break;
            case 3:
                connector->ApplyColor(_config->GetColorById(ElectroColorsConfig::kFallbackMixId));
                break;
            default:
                // Too many colours to mean anything: the connector keeps what it showed.
                break;
        }
    }
}

const bool ElectroColorsController::_registered = [] {
    engine::RegisterComponent<ElectroColorsController>("ElectroColorsController")
        .Inject(&ElectroColorsController::_config, "_config");
    return true;
}();

}  // namespace game
