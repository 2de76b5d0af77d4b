#include "game/config/InputConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<InputConfig>("InputConfig")
        .Field("raycastDistance", &InputConfig::raycastDistance)
        .Field("raycastNormalOffset", &InputConfig::raycastNormalOffset)
        .Field("targetPointForwardOffset", &InputConfig::targetPointForwardOffset)
        .Field("selectCableDelay", &InputConfig::selectCableDelay)
        .Field("selectCableMoveThreshold", &InputConfig::selectCableMoveThreshold)
        .Field("grabCableTipDistance", &InputConfig::grabCableTipDistance)
        .Field("grabCableAttachedDistancePenalty", &InputConfig::grabCableAttachedDistancePenalty)
        .Field("autoconnectingFingerStayTime", &InputConfig::autoconnectingFingerStayTime)
        .Field("autoconnectingFingerMoveThreshold", &InputConfig::autoconnectingFingerMoveThreshold);

}  // namespace game
