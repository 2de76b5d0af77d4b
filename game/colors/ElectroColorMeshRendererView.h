#pragma once
// Shows a connector's colour on a mesh: whenever the connector's colour is applied, the mesh renderer
// on the same object takes that colour's material of the given kind: a fresh copy when
// useInstancedMaterials is set (so later per-object changes stay on this object), the shared material
// otherwise. Without a connector it keeps its authored look.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

class ElectroColorConnector;

class ElectroColorMeshRendererView : public engine::Component {
public:
    engine::Ref<ElectroColorConnector> attachedConnector;
    ElectroColorType type = ElectroColorType::Output;
    bool useInstancedMaterials = false;

    void OnCreate() override;
    void OnColorChanged(ElectroColorConfig* color);

    engine::MeshRenderer* GetRenderer() const { return _renderer.Get(); }

private:
    engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace game
