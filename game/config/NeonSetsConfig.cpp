/*
 * Registers the neon sets and their list as content assets and checks both after loading. A set
 * fills in a missing id and insists on signs and both templates, while the list insists that its
 * entries exist and have distinct ids. The two checks may run in either order, so both apply the
 * same id fallback.
 */
#include "game/config/NeonSetsConfig.h"

#include <set>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Localization.h"
#include "game/config/NeonsConfig.h"

namespace game {

std::string SetNameArgument(const NeonSetConfig& set) {
    // For setId "city" the key is "neonset.city"; the result is "@neonset.city" when that text
    // exists, otherwise the plain setName.
    const std::string key = "neonset." + set.setId;
    return engine::Localization::HasText(key) ? "@" + key : set.setName;
}

void NeonSetConfig::OnLoaded(const engine::ContentDatabase&) {
    // The stored claim is keyed by this; the asset id is the natural fallback.
    if (setId.empty()) setId = Id();
    // Unlike a set without signs, an empty list of sets passes its own check below.
    if (neonsInSet.empty()) throw engine::ContentError(Where().Child("neonsInSet"), "a neon set needs signs");
    for (std::size_t i = 0; i < neonsInSet.size(); ++i)
        if (!neonsInSet[i])
            throw engine::ContentError(Where().Child("neonsInSet").Child(std::to_string(i)),
                                       "no neon sign given");
    if (uiWidget.Empty())
        throw engine::ContentError(Where().Child("uiWidget"), "a neon set needs a widget template");
    if (neonSetView.Empty())
        throw engine::ContentError(Where().Child("neonSetView"), "a neon set needs a display template");
}

void NeonSetsConfig::OnLoaded(const engine::ContentDatabase&) {
    // Holds the effective ids of the entries already visited, so a clash is reported at the later
    // entry.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < neonSets.size(); ++i) {
        const auto where = Where().Child("neonSets").Child(std::to_string(i));
        // This has to come before the id lookup, which dereferences the entry.
        if (!neonSets[i]) throw engine::ContentError(where, "no neon set given");
        // Two sets under one id would share one stored claim.
        // The set's own fallback may not have run yet: the asset id stands in for an empty setId.
        const std::string id = neonSets[i]->setId.empty() ? neonSets[i]->Id() : neonSets[i]->setId;
        // insert reports false when the id is already present. If entry 0 has setId "city" and
        // entry 1 has an empty setId but the asset id "city", entry 1 is rejected.
        if (!ids.insert(id).second)
            throw engine::ContentError(where, "set id \"" + id + "\" is used by an earlier set");
    }
}

static const auto setRegistration = engine::RegisterAsset<NeonSetConfig>("NeonSetConfig")
                                        .Field("setId", &NeonSetConfig::setId)
                                        .Field("setName", &NeonSetConfig::setName)
                                        .Field("neonsInSet", &NeonSetConfig::neonsInSet)
                                        .Field("uiWidget", &NeonSetConfig::uiWidget)
                                        .Field("neonSetView", &NeonSetConfig::neonSetView)
                                        .Field("claimed", &NeonSetConfig::claimed);

static const auto setsRegistration =
    engine::RegisterAsset<NeonSetsConfig>("NeonSetsConfig")
        .Field("neonSets", &NeonSetsConfig::neonSets)
        .Field("neonSetSpawnPosition", &NeonSetsConfig::neonSetSpawnPosition)
        .Field("neonSetSpawnRotation", &NeonSetsConfig::neonSetSpawnRotation);

}  // namespace game
