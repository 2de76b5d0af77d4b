#pragma once
// Recolouring a displayed neon sign part by part: the sign being edited, the part being edited, and the
// events the swatches, arrows and windows follow. Only the displayed copy of the set changes; nothing
// is stored, and the next display of the set starts from the authored colours.
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/neon/NeonView.h"
#include "game/neon/sets/NeonSetView.h"

namespace game {

class ElectroColorConfig;

class CustomizeNeonController : public engine::Component {
public:
    static inline engine::Event<ElectroColorConfig*, int> SelectedColorChanged;
    static inline engine::Event<NeonView*, int> CustomizationStarted;
    static inline engine::Event<NeonView*, int> CustomizationFinished;

    void OnCreate() override;

    void StartNeonEdit(int neonIndex);
    void ChangeEditedMaterialToNext();
    void ChangeEditedMaterialToPrevious();

    // A sign whose parts can be recoloured here: one renderer with one material slot per part.
    static bool CanCustomize(const NeonView& neon);

    NeonView* CurrentNeon() const { return _currentNeon.Get(); }
    int CurrentMaterialIndex() const { return _currentMaterialIndex; }

private:
    void OnNeonSetSpawned(NeonSetView* neonSetView) { _currentNeonSet = neonSetView; }
    void OnNeonMaterialChangeRequested(ElectroColorConfig* color);
    void OnMoveToNextMaterialRequest(bool forward);
    void OnCustomizationApplyRequested();
    void RaiseSelectedColor();

    engine::Ref<NeonSetView> _currentNeonSet;
    engine::Ref<NeonView> _currentNeon;
    engine::Ref<engine::Renderer> _currentRenderer;
    int _currentMaterialIndex = -1;

    static const bool _registered;
};

}  // namespace game
