/*
 * Writes a linear gradient between two points into the first material of the object's mesh
 * renderer. OnCreate looks the material up and reports what is missing, OnStart applies the
 * gradient once, and OnUpdate repeats it while DebugGrad is set.
 */
#include "game/levels/WorldSpaceGradientShader.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/levels/GradientParameters.h"

namespace game {

void WorldSpaceGradientShader::OnCreate() {
    // The material is shared, so the gradient shows on everything else that draws with it.
    _material = SharedFirstMaterial(GetGameObject().GetComponent<engine::MeshRenderer>());
    const std::string where = "WorldSpaceGradientShader " + GetGameObject().Path();
    if (!_material) engine::Log::Error(where + ": no mesh renderer with a material on its object");
    if (!StartPoint || !EndPoint) engine::Log::Error(where + ": StartPoint and EndPoint must both be set");
}

void WorldSpaceGradientShader::OnStart() {
    Apply();
}

void WorldSpaceGradientShader::OnUpdate() {
    // The flag is read each frame, so it can be switched while the game runs.
    if (DebugGrad) Apply();
}

void WorldSpaceGradientShader::Apply() {
    // Missing parts were only logged in OnCreate, so they are tested again here and the call does
    // nothing.
    if (_material && StartPoint && EndPoint) ApplyLinearGradient(*_material, *StartPoint, *EndPoint);
}

const bool WorldSpaceGradientShader::_registered = [] {
    engine::RegisterComponent<WorldSpaceGradientShader>("WorldSpaceGradientShader")
        .Field("StartPoint", &WorldSpaceGradientShader::StartPoint)
        .Field("EndPoint", &WorldSpaceGradientShader::EndPoint)
        .Field("DebugGrad", &WorldSpaceGradientShader::DebugGrad);
    return true;
}();

}  // namespace game
