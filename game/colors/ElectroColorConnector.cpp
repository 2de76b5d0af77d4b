#include "game/colors/ElectroColorConnector.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

namespace {
template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
template <class T>
bool Erase(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
bool Leaving(const ElectroColorConnector& connector) {
    return connector.IsDestroying() || connector.GetGameObject().IsDestroying();
}
}  // namespace

void ElectroColorConnector::ConnectColor(ElectroColorConfig* newColor) {
    if (_hardConnectedColor) return;
    if (!Contains(_pendingColors, newColor)) _pendingColors.push_back(newColor);
}

void ElectroColorConnector::ApplyColor(ElectroColorConfig* finalColor) {
    if (_hardConnectedColor) return;
    _currentColor = finalColor;
    ColorChanged.Raise(finalColor);
}

void ElectroColorConnector::HardConnectColor(ElectroColorConfig* newColor) {
    _hardConnectedColor = false;
    ApplyColor(newColor);
    _hardConnectedColor = true;
}

void ElectroColorConnector::AttachConnector(ElectroColorConnector* connector) {
    if (!connector || Contains(_attachedConnectors, connector)) return;
    AddLink(connector);
    ConnectionEstablished.Raise();
}

void ElectroColorConnector::DetachConnector(ElectroColorConnector* connector) {
    if (!connector || !Contains(_attachedConnectors, connector) ||
        Contains(_hardAttachedConnectors, connector))
        return;
    RemoveLink(connector);
    ConnectionLost.Raise();
}

void ElectroColorConnector::HardAttachConnector(ElectroColorConnector* connector) {
    if (!connector) return;
    if (!Contains(_hardAttachedConnectors, connector)) _hardAttachedConnectors.push_back(connector);
    if (!Contains(_attachedConnectors, connector)) AddLink(connector);
}

void ElectroColorConnector::AddLink(ElectroColorConnector* to) {
    _attachedConnectors.push_back(to);
    to->_linkedFrom.push_back(this);
    // Pairs up with the way back, or is a new one-way link; a link to itself is its own way back.
    const int change = to == this || Contains(to->_attachedConnectors, this) ? -1 : 1;
    if (to == this) return;
    _unpairedLinks += change;
    to->_unpairedLinks += change;
}

void ElectroColorConnector::RemoveLink(ElectroColorConnector* to) {
    Erase(_attachedConnectors, to);
    Erase(_hardAttachedConnectors, to);
    Erase(to->_linkedFrom, this);
    if (to == this) return;
    // Leaves the way back alone, or was alone itself.
    const int change = Contains(to->_attachedConnectors, this) ? 1 : -1;
    _unpairedLinks += change;
    to->_unpairedLinks += change;
}

void ElectroColorConnector::OnDestroy() {
    // Plugs normally come out before anything is destroyed; a connector destroyed while linked (a
    // cable cut in a socket) drops its links so nothing points at it. Only when a connector that stays
    // loses a link does the network change enough to ask for a recalculation.
    bool networkChanged = false;
    while (!_linkedFrom.empty()) {
        ElectroColorConnector* from = _linkedFrom.back();
        networkChanged |= !Leaving(*from);
        from->RemoveLink(this);
    }
    while (!_attachedConnectors.empty()) {
        ElectroColorConnector* to = _attachedConnectors.back();
        networkChanged |= !Leaving(*to);
        RemoveLink(to);
    }
    if (networkChanged) ConnectionLost.Raise();
}

const bool ElectroColorConnector::_registered = [] {
    engine::RegisterComponent<ElectroColorConnector>("ElectroColorConnector")
        .Inject(&ElectroColorConnector::_config, "_config");
    return true;
}();

}  // namespace game
