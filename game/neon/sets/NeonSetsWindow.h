#pragma once
// The collection list: one widget per neon set, created under neonSetsContainer when the window is
// built, refreshed whenever the collection changes. The panel steps aside while a set is on display.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class NeonSetConfig;
class NeonSetWidget;
class NeonSetsConfig;
class Window;

class NeonSetsWindow : public engine::Component {
public:
    static constexpr float kProgressBarSizeMin = 130.0f;
    static constexpr float kProgressBarSizeMax = 650.0f;

    engine::Ref<engine::Transform> neonSetsContainer;
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::Label> progressBarLabel;

    void OnCreate() override;

    void OnUnlockedNeonsChanged(std::map<std::string, bool>& collection);
    void OnNeonSetDisplayStart(NeonSetConfig* neonSet);
    void OnNeonSetDisplayEnd();
    void OnNeonSetsOpenRequested();

    const std::vector<engine::Ref<NeonSetWidget>>& GetSpawnedWidgets() const { return _spawnedWidgets; }

private:
    NeonSetsConfig* _config = nullptr;
    engine::Ref<Window> _parentWindow;
    std::vector<engine::Ref<NeonSetWidget>> _spawnedWidgets;
    const float _progressBarSizeMin = kProgressBarSizeMin;
    const float _progressBarSizeMax = kProgressBarSizeMax;

    static const bool _registered;
};

}  // namespace game
