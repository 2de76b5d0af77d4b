/*
 * Builds small scenes of one cable or power box, with a light and a camera, to be baked into shop
 * preview sprites. RequestSkinPreview queues a bake under a name made from kind and skin id and
 * returns that name; the bake calls BuildSkinPreview with a world to fill. That finds the palette
 * colour and skins config in the content database and hands over to the builder for the kind. A
 * null camera means there is no scene to picture.
 */
#include "game/economy/ui/SkinPreview.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteBakes.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/colors/SkinPowerBoxView.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

namespace {

// Nine bones give eight equal steps of t along the curve, 0.125 each.
constexpr int kCableBones = 9;

// The two points must differ and must not lie straight above one another, or the direction or the
// sideways axis has no length.
engine::Quat LookAt(const engine::Vec3& from, const engine::Vec3& to) {
    return glm::quatLookAtLH(glm::normalize(to - from), engine::Vec3(0.0f, 1.0f, 0.0f));
}

engine::Camera* AddCameraAndLight(engine::World& world, const SkinPreviewLook& look, const engine::Vec3& eye,
                                  const engine::Vec3& target, float fieldOfView) {
    engine::GameObject* key = world.CreateObject("Key light");
    // Only the rotation matters for a directional light, so the position is used just to aim it at
    // the origin.
    key->GetTransform().SetRotation(LookAt(engine::Vec3(0.6f, 1.6f, -1.0f), engine::Vec3(0.0f)));
    auto* light = key->AddComponent<engine::Light>();
    light->lightType = engine::LightType::Directional;
    light->intensity = 1.1f;

    engine::GameObject* object = world.CreateObject("Preview camera");
    object->GetTransform().SetPositionAndRotation(eye, LookAt(eye, target));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    camera->backgroundColor = look.background;
    camera->depth = -1000;  // never the game's main camera, even for the moment it exists
    // Left disabled, and handed to the caller by pointer.
    camera->SetEnabled(false);
    return camera;
}

// A gentle S lying on the board, seen from above and in front as the board camera sees cables.
engine::Camera* BuildCable(engine::World& world, int skinId, const SkinPreviewLook& look,
                           const ElectroColorConfig& color, const SkinsConfig* skins) {
    engine::MaterialAsset* asset = color.GetMaterialForCableSkin(skinId);
    if (!asset) {
        engine::Log::Warning("shop preview: colour \"" + look.colorId + "\" has no cable material for skin " +
                             std::to_string(skinId));
        return nullptr;
    }
    engine::GameObject* cable = world.CreateObject("Cable");
    std::vector<engine::Transform*> bones;
    for (int i = 0; i < kCableBones; ++i) {
        const float t = static_cast<float>(i) / (kCableBones - 1);
        engine::GameObject* bone = world.CreateObject("Bone" + std::to_string(i), &cable->GetTransform());
        // x runs from -0.42 to 0.42 while z makes one full sine wave: bone 2 (t = 0.25) sits at x
        // -0.21, z 0.16, bone 4 at the centre and bone 6 at x 0.21, z -0.16.
        bone->GetTransform().SetPosition(
            engine::Vec3(-0.42f + 0.84f * t, 0.0f, 0.16f * std::sin(t * 6.2831853f)));
        bones.push_back(&bone->GetTransform());
    }
    auto* tube = cable->AddComponent<engine::TubeRenderer>();
    tube->bones = bones;
    tube->radius = 0.05f;
    tube->sides = 14;
    // The clone keeps the texture scale set below off the shared material, which would otherwise
    // change for its other users.
    std::shared_ptr<engine::Material> material = asset->Shared()->Clone();
    if (skins)
        material->SetTextureScale("_MainTex", skins->GetTextureTailingForLengthType(CableLengthType::Short));
    tube->SetSharedMaterial(std::move(material), 0);
    return AddCameraAndLight(world, look, engine::Vec3(0.0f, 0.95f, -0.75f), engine::Vec3(0.0f), 40.0f);
}

engine::Camera* BuildPowerBox(engine::World& world, int skinId, const SkinPreviewLook& look,
                              const ElectroColorConfig& color, const SkinsConfig* skins) {
    const PowerBoxSkinModel* model =
        skins ? skins->GetPowerBoxSkinView(ColorTargetType::Square, skinId) : nullptr;
    // The model lives in the skins config, so unlike a cable, a power box cannot be built without
    // one.
    if (!model || model->model.Empty()) {
        engine::Log::Warning("shop preview: no power-box model for skin " + std::to_string(skinId));
        return nullptr;
    }
    const engine::ContentDatabase& content = engine::ContentDatabase::Current();
    engine::GameObject* box = nullptr;
    // A template that is missing or broken costs only this preview: the content error is logged
    // and goes no further.
    try {
        const engine::TemplateSpec& boxTemplate = content.Template(model->model.path);
        box = engine::InstantiateSpec(world, content, boxTemplate.root, boxTemplate.scopeCount, nullptr);
    } catch (const engine::ContentError& error) {
        engine::Log::Warning("shop preview: power-box model \"" + model->model.path + "\": " + error.what());
        return nullptr;
    }
    SkinPowerBoxView* view = box ? box->GetComponent<SkinPowerBoxView>() : nullptr;
    if (!view) return nullptr;
    // Colours the box only after it is instantiated, since the glow position is read from the live
    // view.
    view->ApplyColorMaterial(&color, skinId, view->GlowWorldPosition());
    return AddCameraAndLight(world, look, engine::Vec3(0.55f, 0.85f, -1.15f), engine::Vec3(0.0f, 0.05f, 0.0f),
                             36.0f);
}

}  // namespace

// The name depends on kind and id alone, such as "preview/cable/3"; the look is not part of it.
// None gives an empty string, which RequestSkinPreview takes as nothing to bake.
std::string SkinPreviewSprite(SkinType type, int skinId) {
    switch (type) {
        case SkinType::Cable:
            return "preview/cable/" + std::to_string(skinId);
        case SkinType::PowerBox:
            return "preview/powerbox/" + std::to_string(skinId);
        case SkinType::None:
            break;
    }
    return {};
}

std::string RequestSkinPreview(SkinType type, int skinId, const SkinPreviewLook& look) {
    std::string sprite = SkinPreviewSprite(type, skinId);
    if (sprite.empty() || look.colorId.empty()) return {};
    // The look is captured by value, so the builder does not depend on the caller's object still
    // existing when it runs.
    engine::SpriteBakes::Request({sprite, look.size, look.size, [type, skinId, look](engine::World& world) {
                                      return BuildSkinPreview(world, type, skinId, look);
                                  }});
    return sprite;
}

engine::Camera* BuildSkinPreview(engine::World& world, SkinType type, int skinId,
                                 const SkinPreviewLook& look) {
    const engine::ContentDatabase* content = engine::ContentDatabase::CurrentOrNull();
    if (!content) return nullptr;
    const auto* color = content->Find<ElectroColorConfig>(look.colorId);
    if (!color) {
        engine::Log::Warning("shop preview: no palette colour \"" + look.colorId + "\"");
        return nullptr;
    }
    // May be null: a cable then keeps its material's own texture scale, and a power box gives no
    // preview.
    const auto* skins = content->Find<SkinsConfig>(look.skinsConfigId);
    if (type == SkinType::Cable) return BuildCable(world, skinId, look, *color, skins);
    if (type == SkinType::PowerBox) return BuildPowerBox(world, skinId, look, *color, skins);
    return nullptr;
}

}  // namespace game
