/*
 * Registers the tutorial settings, so that content can set the last stage showing tutorial texts.
 */
#include "game/config/TutorialConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<TutorialConfig>("TutorialConfig")
                                     .Field("maxTutorialStageId", &TutorialConfig::maxTutorialStageId);

}  // namespace game
