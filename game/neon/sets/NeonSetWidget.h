#pragma once
// One neon set in the collection window: its name, one icon per sign, a progress bar while signs are
// missing, a claim button once all are in, and its claimed look afterwards.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/NeonSetWidgetEvents.h"

namespace engine {
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class NeonSetConfig;
class NeonSetIcon;

class NeonSetWidget : public engine::Component, public NeonSetWidgetEvents {
public:
    static constexpr float kProgressBarSizeMin = 115.0f;
    static constexpr float kProgressBarSizeMax = 1125.0f;

    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::GameObject> lockedState;
    engine::Ref<engine::GameObject> claimedState;
    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::RectTransform> progressBarFill;
    std::vector<engine::Ref<NeonSetIcon>> neonIcons;  // one per sign of the set, in order

    void SetUp(NeonSetConfig* neonSet);
    void Refresh(const std::map<std::string, bool>& collectionData);

    void OnClaimButtonPressed();
    void OnViewButtonPressed();

    NeonSetConfig* GetAssosiatedNeonSet() const { return _assosiatedNeonSet; }
    int UnlockedNeonsInSet() const { return _unlockedNeonsInSet; }

private:
    const float _progressBarSizeMin = kProgressBarSizeMin;
    const float _progressBarSizeMax = kProgressBarSizeMax;
    int _unlockedNeonsInSet = 0;
    NeonSetConfig* _assosiatedNeonSet = nullptr;

    static const bool _registered;
};

}  // namespace game
