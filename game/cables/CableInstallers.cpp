/*
 * Registers the three installers as asset types, each with its config as a loadable field. The
 * file-level constants exist so that the registration calls run during static initialisation.
 */
#include "engine/content/TypeRegistry.h"
#include "game/cables/AttachementPointsInstaller.h"
#include "game/cables/CableInstaller.h"
#include "game/cables/InputInstaller.h"

namespace game {

static const auto cableRegistration =
    engine::RegisterAsset<CableInstaller>("CableInstaller").Field("config", &CableInstaller::config);
static const auto pointsRegistration =
    engine::RegisterAsset<AttachementPointsInstaller>("AttachementPointsInstaller")
        .Field("config", &AttachementPointsInstaller::config);
static const auto inputRegistration =
    engine::RegisterAsset<InputInstaller>("InputInstaller").Field("config", &InputInstaller::config);

}  // namespace game
