/*
 * Requests the scene named in sceneNameToLoad when the component starts; creation only writes a
 * debug line, so the scene change hangs on OnStart alone.
 */
#include "game/core/PelmGameLoader.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace game {

void PelmGameLoader::OnCreate() {
    engine::Log::Debug("=====> load");
}

void PelmGameLoader::OnStart() {
    engine::SceneManager::LoadScene(sceneNameToLoad);
}

static const auto registration = engine::RegisterComponent<PelmGameLoader>("PelmGameLoader")
                                     .Field("sceneNameToLoad", &PelmGameLoader::sceneNameToLoad);

}  // namespace game
