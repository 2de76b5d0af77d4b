/*
 * Registers the finger input settings as a content asset. The distances, times and thresholds go
 * through FieldAbove with 0 as their limit.
 */
#include "game/config/InputConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

// The two offsets use plain Field, so no limit is set on their sign here, unlike the other seven
// values. A new setting that must not go below zero belongs with the FieldAbove calls.
static const auto registration =
    engine::RegisterAsset<InputConfig>("InputConfig")
        .FieldAbove("raycastDistance", &InputConfig::raycastDistance, 0.0f)
        .Field("raycastNormalOffset", &InputConfig::raycastNormalOffset)
        .Field("targetPointForwardOffset", &InputConfig::targetPointForwardOffset)
        .FieldAbove("selectCableDelay", &InputConfig::selectCableDelay, 0.0f, true)
        .FieldAbove("selectCableMoveThreshold", &InputConfig::selectCableMoveThreshold, 0.0f, true)
        .FieldAbove("grabCableTipDistance", &InputConfig::grabCableTipDistance, 0.0f)
        .FieldAbove("grabCableAttachedDistancePenalty", &InputConfig::grabCableAttachedDistancePenalty, 0.0f,
                    true)
        .FieldAbove("autoconnectingFingerStayTime", &InputConfig::autoconnectingFingerStayTime, 0.0f)
        .FieldAbove("autoconnectingFingerMoveThreshold", &InputConfig::autoconnectingFingerMoveThreshold,
                    0.0f, true);

}  // namespace game
