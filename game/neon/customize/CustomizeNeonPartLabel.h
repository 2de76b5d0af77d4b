/*
 * A label fed by CustomizeNeonController: the start of an edit brings the part count, later
 * changes bring the index.
 */
#pragma once
// Names the part being recoloured: "PART 2/3".
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class ElectroColorConfig;
class NeonView;

class CustomizeNeonPartLabel : public engine::Component {
public:
    void OnCreate() override;

private:
    void OnCustomizationStarted(NeonView* neon, int materialIndex);
    void OnSelectedColorChanged(ElectroColorConfig* color, int materialIndex);

    engine::Ref<engine::Label> _label;
    // Kept between events; 0 until an edit starts.
    int _partCount = 0;

    static const bool _registered;
};

}  // namespace game
