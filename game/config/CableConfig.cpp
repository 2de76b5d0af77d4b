#include "game/config/CableConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

float CableConfig::GetStrechDistanceForCableType(CableLengthType type) const {
    switch (type) {
        case CableLengthType::Micro:
            return strechDistanceMicro;
        case CableLengthType::Tiny:
            return strechDistanceTiny;
        case CableLengthType::Medium:
            return strechDistanceMedium;
        case CableLengthType::Long:
            return strechDistanceLong;
        default:
            return strechDistanceSmall;
    }
}

static const bool lengthNames = [] {
    engine::RegisterEnum<CableLengthType>("CableLengthType", {{"None", CableLengthType::None},
                                                              {"Micro", CableLengthType::Micro},
                                                              {"Tiny", CableLengthType::Tiny},
                                                              {"Short", CableLengthType::Short},
                                                              {"Medium", CableLengthType::Medium},
                                                              {"Long", CableLengthType::Long}});
    return true;
}();

static const auto registration =
    engine::RegisterAsset<CableConfig>("CableConfig")
        .Field("segmentDrag", &CableConfig::segmentDrag)
        .Field("segmentAngularDrag", &CableConfig::segmentAngularDrag)
        .Field("segmentMass", &CableConfig::segmentMass)
        .Field("segmentDefaultDistance", &CableConfig::segmentDefaultDistance)
        .Field("movementSpeed", &CableConfig::movementSpeed)
        .Field("rotationSpeed", &CableConfig::rotationSpeed)
        .Field("floorMovementDisplacement", &CableConfig::floorMovementDisplacement)
        .Field("wallMovementDisplacement", &CableConfig::wallMovementDisplacement)
        .Field("maxFrameMoveDistance", &CableConfig::maxFrameMoveDistance)
        .Field("magnetingTime", &CableConfig::magnetingTime)
        .Field("premagnetDistance", &CableConfig::premagnetDistance)
        .Field("strechDistanceMicro", &CableConfig::strechDistanceMicro)
        .Field("strechDistanceTiny", &CableConfig::strechDistanceTiny)
        .Field("strechDistanceSmall", &CableConfig::strechDistanceSmall)
        .Field("strechDistanceMedium", &CableConfig::strechDistanceMedium)
        .Field("strechDistanceLong", &CableConfig::strechDistanceLong);

}  // namespace game
