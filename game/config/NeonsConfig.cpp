/*
 * Registers the neon signs and their shared tuning as content assets and checks both after
 * loading. A sign takes its asset id when none is authored and must have a view template. The
 * tuning must list at least one sign, hold no null entries and keep the ends of its three delay
 * ranges in order.
 */
#include "game/config/NeonsConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void NeonConfig::OnLoaded(const engine::ContentDatabase&) {
    // The stored collection and the debug panel name a sign by this; the asset id is its one source.
    if (id.empty()) id = Id();
    if (view.Empty()) throw engine::ContentError(Where().Child("view"), "a neon sign needs a view template");
}

void NeonsConfig::OnLoaded(const engine::ContentDatabase&) {
    // Stages pick a sign by index modulo the list size, so an empty list would mean a division by
    // zero.
    if (neons.empty()) throw engine::ContentError(Where().Child("neons"), "the neon list is empty");
    for (std::size_t i = 0; i < neons.size(); ++i)
        if (!neons[i])
            throw engine::ContentError(Where().Child("neons").Child(std::to_string(i)), "no neon sign given");
    // Throws when a range is reversed and blames the maximum field. Equal ends pass and give a
    // fixed delay; a minimum of 3 with a maximum of 2.5 fails. It captures this because Where()
    // belongs to the asset.
    const auto ordered = [this](float min, float max, const char* field) {
        if (min > max)
            throw engine::ContentError(Where().Child(field), std::string(field) + " is below its minimum");
    };
    // The pairs are checked in turn and the first reversed one ends the load check. A new pair of
    // Min and Max fields needs its own line here, with the maximum's content name as the last
    // argument.
    ordered(lightUpDelayMin, lightUpDelayMax, "lightUpDelayMax");
    ordered(particlesDelayMin, particlesDelayMax, "particlesDelayMax");
    ordered(electricityMoveDelayMin, electricityMoveDelayMax, "electricityMoveDelayMax");
}

static const auto neonRegistration = engine::RegisterAsset<NeonConfig>("NeonConfig")
                                         .Field("id", &NeonConfig::id)
                                         .Field("collectionSprite", &NeonConfig::collectionSprite)
                                         .Field("view", &NeonConfig::view);

static const auto neonsRegistration =
    engine::RegisterAsset<NeonsConfig>("NeonsConfig")
        .Field("neons", &NeonsConfig::neons)
        .Field("spawnPosition", &NeonsConfig::spawnPosition)
        .Field("spawnRotation", &NeonsConfig::spawnRotation)
        .Field("spawnScale", &NeonsConfig::spawnScale)
        .Field("hideNeonDelay", &NeonsConfig::hideNeonDelay)
        .Field("lightUpAnimation", &NeonsConfig::lightUpAnimation)
        .Field("lightUpAnimationSpeed", &NeonsConfig::lightUpAnimationSpeed)
        .Field("lightUpDelayMin", &NeonsConfig::lightUpDelayMin)
        .Field("lightUpDelayMax", &NeonsConfig::lightUpDelayMax)
        .Field("electricityMoveTime", &NeonsConfig::electricityMoveTime)
        .Field("electricityMoveDelayMin", &NeonsConfig::electricityMoveDelayMin)
        .Field("electricityMoveDelayMax", &NeonsConfig::electricityMoveDelayMax)
        .Field("shutDownPhysicsTime", &NeonsConfig::shutDownPhysicsTime)
        .Field("litUpSpeed", &NeonsConfig::litUpSpeed)
        .Field("segmentCableMoveSpeed", &NeonsConfig::segmentCableMoveSpeed)
        .Field("segmentCableRotateSpeed", &NeonsConfig::segmentCableRotateSpeed)
        .Field("animationDelay", &NeonsConfig::animationDelay)
        .Field("animationSpeed", &NeonsConfig::animationSpeed)
        .Field("particlesDelayMin", &NeonsConfig::particlesDelayMin)
        .Field("particlesDelayMax", &NeonsConfig::particlesDelayMax);

}  // namespace game
