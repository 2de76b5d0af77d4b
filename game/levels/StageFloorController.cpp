/*
 * Looks up the object's material once and writes a gradient into it from two marker transforms.
 * Apply does the work for both the single run at creation and the per-frame debug run.
 */
#include "game/levels/StageFloorController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/levels/GradientParameters.h"

namespace game {

void StageFloorController::OnCreate() {
    _material = SharedFirstMaterial(GetGameObject().GetComponent<engine::MeshRenderer>());
    const std::string where = "StageFloorController " + GetGameObject().Path();
    if (!_material) engine::Log::Error(where + ": no mesh renderer with a material on its object");
    if (!startPoint || !endPoint) engine::Log::Error(where + ": startPoint and endPoint must both be set");
    Apply();
}

void StageFloorController::OnUpdate() {
    if (debugGrad) Apply();
}

// Does nothing until the material and both markers are present, so a faulty setup is logged once
// in OnCreate and then costs nothing per frame.
void StageFloorController::Apply() {
    if (!_material || !startPoint || !endPoint) return;
    // The flag is read on each call, so switching it while debugGrad is on takes effect at the
    // next update.
    if (radialGradient)
        ApplyRadialGradient(*_material, *startPoint, *endPoint);
    else
        ApplyLinearGradient(*_material, *startPoint, *endPoint);
}

const bool StageFloorController::_registered = [] {
    engine::RegisterComponent<StageFloorController>("StageFloorController")
        .Field("startPoint", &StageFloorController::startPoint)
        .Field("endPoint", &StageFloorController::endPoint)
        .Field("radialGradient", &StageFloorController::radialGradient)
        .Field("debugGrad", &StageFloorController::debugGrad);
    return true;
}();

}  // namespace game
