/*
 * Counts down to a coin and then makes it. SpawnCoin arms a timer, OnUpdate runs it down by the
 * frame time, and CreateCoin instantiates the prefab under this object once it reaches zero.
 */
#include "game/economy/GoldSpawner.h"

#include "engine/container/Container.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/config/GoldConfig.h"

namespace game {

void GoldSpawner::OnCreate() {
    _transformCached = &GetTransform();
    // Taken when bound rather than injected: boards built without the economy (tools, board tests)
    // carry their spawners but throw no coins.
    if (const engine::Container* container = GetWorld().GetContainer())
        _config = container->Resolve<GoldConfig>();
}

void GoldSpawner::SpawnCoin(float delay) {
    _delayTimer = delay;
    _scheduled = true;
}

void GoldSpawner::OnUpdate() {
    if (!_scheduled) return;
    // A delay of 0 passes on the first update. With 0.12 and frames of 0.05 the timer reads 0.07,
    // 0.02, -0.03, so the coin comes on the third.
    _delayTimer -= engine::Time::DeltaTime();
    if (_delayTimer > 0.0f) return;
    _scheduled = false;
    CreateCoin();
}

void GoldSpawner::CreateCoin() {
    // The request is already cleared by now, so without a config or prefab it is dropped, not
    // retried.
    if (!_config || _config->goldPrefab.Empty()) return;
    const engine::Vec3 position = _transformCached->Position() + _config->goldSpawnOffset;
    engine::Instantiate(_config->goldPrefab.path, _transformCached, position, engine::Quat(1, 0, 0, 0));
}

const bool GoldSpawner::_registered = [] {
    engine::RegisterComponent<GoldSpawner>("GoldSpawner");
    return true;
}();

}  // namespace game
