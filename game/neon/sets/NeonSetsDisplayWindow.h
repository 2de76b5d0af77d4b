#pragma once
// The frame around a shown neon set: its name, a close button, and the bonus line (with its amount)
// after a claim. The name and the bonus are texts of the player's language.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class GoldConfig;
class NeonSetConfig;
class Window;

class NeonSetsDisplayWindow : public engine::Component {
public:
    static constexpr const char* kCollectedSuffix = "已收藏!";

    engine::Ref<engine::Label> neonSetNameLabel;
    engine::Ref<engine::GameObject> bonusRewardLabel;

    void OnCreate() override;

    void OnNeonSetClaimed(NeonSetConfig* neonSet);
    void OnNeonSetDisplayStart(NeonSetConfig* neonSet);
    void OnNeonSetDisplayEnd();
    // CustomizeNeonController.CustomizationStarted / CustomizationFinished: subscribed here once the
    // customisation controller exists.
    void OnCustomizationStarted();
    void OnCustomizationFinished();

    Window* GetTargetWindow() const { return _targetWindow.Get(); }

private:
    engine::Ref<Window> _targetWindow;
    GoldConfig* _goldConfig = nullptr;  // the bonus a claim pays, for its line

    static const bool _registered;
};

}  // namespace game
