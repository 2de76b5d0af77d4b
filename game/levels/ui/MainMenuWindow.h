#pragma once
// The main menu: open while a spawned stage waits for the start button, closed once it starts. The
// publisher's cross-promotion item shows exactly while the menu is open.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class CrossPromotionItem;
class NeonSetConfig;
class StageConfig;
class Window;

class MainMenuWindow : public engine::Component {
public:
    engine::Ref<CrossPromotionItem> crossPromotionItem;

    void OnCreate() override;

    void OnStageSpawnRequested(int stageId, StageConfig* stageConfig);
    void OnStageStarted(int stageId);
    // A neon set is displayed / its display ends.
    void OnNeonSetDisplayStart(NeonSetConfig* neonSet);
    void OnNeonSetDisplayEnd();

private:
    void OnWindowOpened();
    void OnWindowClosed();

    engine::Ref<Window> _targetWindow;
    engine::Ref<CrossPromotionItem> _crossPromotion;

    static const bool _registered;
};

}  // namespace game
