#include "game/colors/ElectroColorSource.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorOverride.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/events/ElectroColorsControllerEvents.h"

namespace game {

namespace {
// Every walk of every source takes a fresh stamp, so "already reached in this walk" is one compare on
// the connector instead of a lookup in a set that grows with the network.
unsigned long long gLastWalkStamp = 0;
// The first stamp of the calculation the controller has open, 0 outside one.
unsigned long long gCalculationFirstStamp = 0;
}  // namespace

void ElectroColorSource::BeginCalculation() {
    gCalculationFirstStamp = gLastWalkStamp + 1;
}

void ElectroColorSource::EndCalculation() {
    gCalculationFirstStamp = 0;
}

void ElectroColorSource::OnCreate() {
    _baseConnector = GetGameObject().GetComponentInChildren<ElectroColorConnector>();
    ElectroColorsControllerEvents::RequestElectroColorsCalculation.Add(
        this, &ElectroColorSource::OnCalculationRequested);
}

void ElectroColorSource::OnStart() {
    if (!output) return;  // stays dark, its connector unlocked
    if (_colorsConfig)
        output = ApplyStoredColorOverride(*_colorsConfig, output, "source " + GetGameObject().Path());
    if (ElectroColorConnector* base = _baseConnector.Get()) base->HardConnectColor(output);
}

void ElectroColorSource::UpdatePoweredConnectors() {
    _poweredConnectors.clear();
    _walkColors.clear();
    _walkClosed = false;
    _poweredCount = 0;
    ElectroColorConnector* base = _baseConnector.Get();
    // A source without a colour is dark: it pours nothing, not an empty colour.
    if (!base || !output) return;
    base->ConnectColor(output);  // no effect once the first frame has locked it

    // Already reached in this calculation by a walk that covered a whole two-way network: from here
    // the walk would reach exactly the same connectors.
    if (gCalculationFirstStamp != 0 && base->_walkStamp >= gCalculationFirstStamp) {
        ElectroColorSource* owner = base->_walkedBy.Get();
        if (owner && owner->_walkClosed && owner->_walkStamp == base->_walkStamp) {
            owner->PushColorToAttachedConnectors(output);
            _poweredCount = owner->_poweredConnectors.size();
            return;
        }
    }

    _walkStamp = ++gLastWalkStamp;
    _walkClosed = true;
    TryAddPoweredConnector(base);
    _poweredCount = _poweredConnectors.size();
    PushColorToAttachedConnectors(output);
}

void ElectroColorSource::TryAddPoweredConnector(ElectroColorConnector* connector) {
    if (!connector || connector->_walkStamp == _walkStamp) return;
    auto reach = [this](ElectroColorConnector* c) {
        c->_walkStamp = _walkStamp;
        c->_walkedBy = this;
        _walkClosed = _walkClosed && c->_unpairedLinks == 0;
        _poweredConnectors.push_back(c);
        _walkStack.emplace_back(c, 0);
    };
    // Depth first, as a recursion would go, on a stack of (connector, next link to follow): a long
    // chain of cables must not be able to exhaust the call stack.
    _walkStack.clear();
    reach(connector);
    while (!_walkStack.empty()) {
        auto& [current, nextLink] = _walkStack.back();
        const auto& links = current->_attachedConnectors;
        if (nextLink >= links.size()) {
            _walkStack.pop_back();
            continue;
        }
        ElectroColorConnector* next = links[nextLink++];
        if (next->_walkStamp != _walkStamp) reach(next);
    }
}

void ElectroColorSource::PushColorToAttachedConnectors(ElectroColorConfig* color) {
    for (ElectroColorConfig* pushed : _walkColors)
        if (pushed == color) return;
    _walkColors.push_back(color);
    for (ElectroColorConnector* connector : _poweredConnectors) connector->ConnectColor(color);
}

std::size_t ElectroColorSource::PoweredConnectorCount() const {
    return _poweredCount;
}

void ElectroColorSource::ChangeSourceColor(ElectroColorConfig* newColor) {
    output = newColor;
    if (ElectroColorConnector* base = _baseConnector.Get()) base->HardConnectColor(newColor);
}

bool ElectroColorSource::IsApplyingColor() const {
    const ElectroColorConnector* base = _baseConnector.Get();
    return base && base->IsAttached();
}

const bool ElectroColorSource::_registered = [] {
    engine::RegisterComponent<ElectroColorSource>("ElectroColorSource")
        .Field("output", &ElectroColorSource::output)
        .Inject(&ElectroColorSource::_colorsConfig, "_colorsConfig");
    return true;
}();

}  // namespace game
