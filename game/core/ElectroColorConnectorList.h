#pragma once
// The connectors of one segment in hierarchy order, built once by the segment and shared with the
// colour controller. Entries turn empty when their connector is destroyed.
#include <vector>

#include "engine/scene/Object.h"

namespace game {

class ElectroColorConnector;

using ElectroColorConnectorList = std::vector<engine::Ref<ElectroColorConnector>>;

}  // namespace game
