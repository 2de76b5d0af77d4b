#pragma once
// The testers' panel: pages of buttons that switch the debug modes kept in the stored settings, force
// an A/B group, add gold, unlock the neon sets, clear all progress, hide the interface and swap the
// floor for a green screen. It starts hidden; DebugPanelOpener shows it.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/DebugControlPanelEvents.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class Renderer;
class Material;
}  // namespace engine

namespace game {

class DebugConfig;
class ElectroColorsConfig;
class NeonsConfig;
class StageConfig;

class DebugControlPanel : public engine::Component, public DebugControlPanelEvents {
public:
    // Set in the scene.
    engine::Ref<engine::Button> nextPageButton;
    engine::Ref<engine::Button> previousPageButton;
    engine::Ref<engine::Label> overridenNeonIdLabel;
    engine::Ref<engine::Label> neonCameraLabel;
    engine::Ref<engine::Label> simpleLevelsLabel;
    engine::Ref<engine::Label> cableBlingLabel;
    engine::Ref<engine::Label> overridenLevelLabel;

    void OnCreate() override;
    void OnStart() override;

    void RefreshCurrentPage();
    void RefreshPageButtons();
    void ShowNextPage();
    void ShowPreviousPage();
    void RefreshButtonsLabels();

    // Button operations.
    void DebugAddGold() { RequestDebugGold.Raise(); }
    void DebugHideUI() { RequestHideUI.Raise(); }
    void DebugShowUI() { RequestShowUI.Raise(); }
    void DebugUnlockNeonSets() { RequestNeonSets.Raise(); }
    void DebugClearProgress();
    void DebugChangeABGroup();
    void DebugToggleGreenscreen();
    void DebugOverrideNeonSign();
    void DebugOverrideLevel();
    void DebugToggleSegmentNeonCamera();
    void DebugToggleCableBling();
    void DebugToggleSimpleLevels();
    // Cycles the stored override of a colour: colours 1 .. count - 2, then off. The chosen colour's
    // id, or empty when the override went off.
    std::string DebugOverrideColor(const std::string& colorId);

    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    int CurrentOverridenAbTestGroup() const { return _currentOverridenAbTestGroup; }
    bool IsGreenscreen() const { return _isGreenscreen; }

private:
    static std::string SimpleLevelsText();
    static std::string CableBlingText();
    static std::string NeonCameraText();
    static std::string OverridenLevelText();
    static std::string OverridenNeonText();
    static void SetText(const engine::Ref<engine::Label>& label, const std::string& text);
    static void Toggle(std::string_view key);

    DebugConfig* _debugConfig = nullptr;
    NeonsConfig* _neonsConfig = nullptr;
    std::vector<StageConfig*>* stages = nullptr;
    ElectroColorsConfig* _colorsConfig = nullptr;

    int _currentOverridenAbTestGroup = -1;
    std::vector<engine::Ref<engine::CanvasGroup>> _pages;
    int _currentPage = 0;
    engine::Ref<engine::Renderer> _floorRenderer;
    std::shared_ptr<engine::Material> _originalFloorMaterial;
    engine::Color _originalCameraColor;
    bool _isGreenscreen = false;
    int _overridenNeonSignId = -1;
    int _overridenLevelId = -1;

    static const bool _registered;
};

}  // namespace game
