/*
 * Turns a cable's length class into its stretch limit and registers the class names and the tuning
 * fields for content. The lookup reads only this asset's own fields, so changed limits apply from
 * the next call.
 */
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

// The lambda is called on the spot, so the names are registered during static initialisation; the
// bool only gives the call a place at namespace scope. A new length class needs its name here as
// well as a case in the switch above.
static const bool lengthNames = [] {
    engine::RegisterEnum<CableLengthType>("CableLengthType", {{"None", CableLengthType::None},
                                                              {"Micro", CableLengthType::Micro},
                                                              {"Tiny", CableLengthType::Tiny},
                                                              {"Short", CableLengthType::Short},
                                                              {"Medium", CableLengthType::Medium},
                                                              {"Long", CableLengthType::Long}});
    return true;
}();

// The strings are the names content uses, so their spelling has to stay even if a member is
// renamed. The default distance and the two displacements are registered without a limit, the
// other fields with one of 0.
static const auto registration =
    engine::RegisterAsset<CableConfig>("CableConfig")
        .FieldAbove("segmentDrag", &CableConfig::segmentDrag, 0.0f, true)
        .FieldAbove("segmentAngularDrag", &CableConfig::segmentAngularDrag, 0.0f, true)
        .FieldAbove("segmentMass", &CableConfig::segmentMass, 0.0f)
        .Field("segmentDefaultDistance", &CableConfig::segmentDefaultDistance)
        .FieldAbove("movementSpeed", &CableConfig::movementSpeed, 0.0f)
        .FieldAbove("rotationSpeed", &CableConfig::rotationSpeed, 0.0f)
        .Field("floorMovementDisplacement", &CableConfig::floorMovementDisplacement)
        .Field("wallMovementDisplacement", &CableConfig::wallMovementDisplacement)
        .FieldAbove("maxFrameMoveDistance", &CableConfig::maxFrameMoveDistance, 0.0f)
        .FieldAbove("magnetingTime", &CableConfig::magnetingTime, 0.0f)
        .FieldAbove("premagnetDistance", &CableConfig::premagnetDistance, 0.0f, true)
        .FieldAbove("strechDistanceMicro", &CableConfig::strechDistanceMicro, 0.0f)
        .FieldAbove("strechDistanceTiny", &CableConfig::strechDistanceTiny, 0.0f)
        .FieldAbove("strechDistanceSmall", &CableConfig::strechDistanceSmall, 0.0f)
        .FieldAbove("strechDistanceMedium", &CableConfig::strechDistanceMedium, 0.0f)
        .FieldAbove("strechDistanceLong", &CableConfig::strechDistanceLong, 0.0f);

}  // namespace game
