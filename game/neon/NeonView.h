#pragma once
// The root of every neon sign. The sign is made of parts, one per entry of `neonColors`; once asked to
// light (all of it, or a share of its parts while the neon camera is on), every allowed part waits its
// own random delay and then brightens along `lightUpAnimation`. When the last part is nearly bright the
// renderer's idle animation starts and the parts are no longer driven.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
}

namespace game {

class ElectroColorConfig;
class INeonSignRenderer;
class NeonsConfig;
class SegmentView;

class NeonView : public engine::Component {
public:
    engine::Event<> Lit;  // the sign's point lights listen

    std::vector<ElectroColorConfig*> neonColors;  // one per part, in part order

    void OnCreate() override;
    void OnUpdate() override;

    // `overrideColors` null: the parts' own colours.
    void Initialize(const std::vector<ElectroColorConfig*>* overrideColors);
    void LightUpPartialy(float lightAmount);
    void LightUp();
    // The first renderer among the sign's children (its material array).
    engine::Renderer* GetRenderer() const;
    void ShowNeon();
    void HideNeon();

    void OnAllSegmentsFinished();
    void OnSegmentStarted(SegmentView* segment, int segmentId);

    INeonSignRenderer* GetSignRenderer() const { return _neonSign; }
    int PartCount() const { return static_cast<int>(neonColors.size()); }
    int LitPartsAmount() const { return _litPartsAmount; }
    bool IsLitUp() const { return _isLitUp; }
    bool IsHidden() const { return _isHidden; }
    float HideNeonTimer() const { return _hideNeonTimer; }
    const std::vector<float>& ColorDelays() const { return _colorDelays; }

private:
    NeonsConfig* _config = nullptr;
    INeonSignRenderer* _neonSign = nullptr;
    float _hideNeonTimer = -1.0f;
    std::vector<float> _colorDelays;
    bool _isLitUp = false;
    bool _isHidden = false;
    int _litPartsAmount = 0;

    static const bool _registered;
};

}  // namespace game
