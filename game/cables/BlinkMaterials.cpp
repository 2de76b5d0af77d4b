/*
 * Writes the blink switch to a renderer's materials; the stored key is looked up on every call, so
 * a change to it counts from the next switch on.
 */
#include "game/cables/BlinkMaterials.h"

#include "engine/render/Renderer.h"
#include "engine/storage/StoredSettings.h"

namespace game {

bool BlinkingSwitchedOff() {
    // With no settings store the key counts as absent and blinking stays on.
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    return settings && settings->HasKey(kNoBlinkKey);
}

void SetBlinkOnMaterials(engine::Renderer* renderer, bool shouldBlink) {
    if (!renderer || BlinkingSwitchedOff()) return;
    for (int i = 0; i < renderer->MaterialCount(); ++i)
        if (engine::Material* material = renderer->GetMaterial(i))
            material->SetFloat("_Animate", shouldBlink ? 1.0f : 0.0f);
}

}  // namespace game
