/*
 * Holds one sign's picture and id inside a set widget. SetUp fills both in, and Refresh later
 * changes only the tint, from two flags that the caller works out. The stored id is how
 * NeonSetWidget knows which collection entry to look up for this icon.
 */
#include "game/neon/sets/NeonSetIcon.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/config/NeonSetsConfig.h"

namespace game {

void NeonSetIcon::OnCreate() {
    _image = GetGameObject().GetComponent<engine::Image>();
    if (!_image) engine::Log::Error("NeonSetIcon " + GetGameObject().Path() + ": no Image on its object");
}

void NeonSetIcon::SetUp(const std::string& neonId, const std::string& neonSprite) {
    if (engine::Image* image = _image.Get()) image->sprite = neonSprite;
    _id = neonId;
}

void NeonSetIcon::Refresh(bool isUnlocked, bool isClaimed) {
    engine::Image* image = _image.Get();
    if (!image) return;
    // Claimed is tested first, so it wins whatever isUnlocked says.
    image->color = isClaimed ? claimedMaterial : isUnlocked ? unlockedMaterial : lockedMaterial;
}

const bool NeonSetIcon::_registered = [] {
    engine::RegisterComponent<NeonSetIcon>("NeonSetIcon")
        .Field("lockedMaterial", &NeonSetIcon::lockedMaterial)
        .Field("unlockedMaterial", &NeonSetIcon::unlockedMaterial)
        .Field("claimedMaterial", &NeonSetIcon::claimedMaterial)
        .Inject(&NeonSetIcon::_config, "_config");
    return true;
}();

}  // namespace game
