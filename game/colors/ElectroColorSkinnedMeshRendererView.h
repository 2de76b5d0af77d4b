#pragma once
// The colour view for a deformable mesh: the tube renderer on the same object (a mesh laid through a
// chain of bones) takes its connector's colour's material of the given kind, always the shared one.
// Without a connector it keeps its authored look. The cable itself does not use it: its view chooses
// the material by cable skin as well as colour.
#include "engine/render/TubeRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

class ElectroColorConnector;

class ElectroColorSkinnedMeshRendererView : public engine::Component {
public:
    engine::Ref<ElectroColorConnector> attachedConnector;
    ElectroColorType type = ElectroColorType::Output;

    void OnCreate() override;
    void OnColorChanged(ElectroColorConfig* color);

    engine::TubeRenderer* GetRenderer() const { return _renderer.Get(); }

private:
    engine::Ref<engine::TubeRenderer> _renderer;

    static const bool _registered;
};

}  // namespace game
