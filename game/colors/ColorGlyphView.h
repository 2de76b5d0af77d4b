#pragma once
// The colour-blind glyph of one thing in the world: a decal (a quad renderer on the same object) that
// takes the glyph material of a colour and is drawn only while the colour-blind mode is on.
//   - with `target` set it shows the colour that target box expects;
//   - otherwise it follows `attachedConnector` and shows the colour flowing there (a plug, a source).
// Black (nothing flowing) has a glyph of its own, so an unpowered plug reads as unpowered.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorConfig;
class ElectroColorConnector;
class ElectroColorTarget;

class ColorGlyphView : public engine::Component {
public:
    engine::Ref<ElectroColorConnector> attachedConnector;
    engine::Ref<ElectroColorTarget> target;

    void OnCreate() override;
    void OnStart() override;

    // The colour whose glyph is on the decal (none before the first colour is known).
    ElectroColorConfig* ShownColor() const { return _shown; }
    // True while the decal is drawn.
    bool IsShowing() const;

private:
    void OnColorChanged(ElectroColorConfig* color);
    void OnModeChanged(bool on);
    void OnTargetFinishedChanged(bool achieved);
    void Show(ElectroColorConfig* color);
    void Refresh();

    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<ElectroColorConnector> _connector;
    engine::Ref<ElectroColorTarget> _target;
    ElectroColorConfig* _shown = nullptr;
    bool _modeOn = false;  // the mode as last told, so a colour change reads no stored setting

    static const bool _registered;
};

}  // namespace game
