/*
 * Drives a paged debug panel whose buttons mostly write or delete keys in StoredSettings and then
 * rewrite a label. For the on/off toggles the presence of the key is the whole state, whatever its
 * value. The override buttons step an in-memory counter through a config list, with -1 meaning
 * off, and store the entry they land on. OnCreate gathers the pages before OnStart shows one of
 * them, and OnStart also remembers the floor and camera looks that the greenscreen toggle later
 * puts back.
 */
#include "game/debug/DebugControlPanel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCalls.h"
#include "game/cables/BlinkMaterials.h"
#include "game/config/DebugConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/config/StageConfig.h"
#include "game/core/StoredKeys.h"
#include "game/neon/NeonStoredKeys.h"

namespace game {
namespace {

// The value kept under this key is the group's featuresList, not its name or index.
constexpr std::string_view kOverrideTestGroup = "overrideTestGroup";
constexpr std::string_view kFloorName = "Studio Floor";

// May be null when no store is current, so callers test the result unless Has has just returned
// true.
engine::StoredSettings* Settings() {
    return engine::StoredSettings::CurrentOrNull();
}
// Without a store this is false, so the texts below read as if no key were set. A true result also
// means that Settings() can be dereferenced right after it.
bool Has(std::string_view key) {
    engine::StoredSettings* settings = Settings();
    return settings && settings->HasKey(key);
}

}  // namespace

// The order of the children becomes the page number. Only direct children with a CanvasGroup count
// as pages; others, such as a bare button, are passed over.
void DebugControlPanel::OnCreate() {
    for (engine::Transform* child : GetGameObject().GetTransform().Children())
        if (engine::CanvasGroup* group = child->GetGameObject().GetComponent<engine::CanvasGroup>())
            _pages.emplace_back(group);
    // Comes after the pages are gathered, so the panel starts hidden with its page list already
    // filled.
    GetGameObject().SetActive(false);
}

void DebugControlPanel::OnStart() {
    for (engine::Renderer* renderer : GetGameObject().GetWorld().FindAll<engine::Renderer>(true)) {
        if (renderer->GetGameObject().Name() != kFloorName) continue;
        // The first renderer of that name is taken. Its material has to be remembered here, before
        // the greenscreen toggle can replace it.
        _floorRenderer = renderer;
        _originalFloorMaterial = renderer->SharedMaterial();
        break;
    }
    if (engine::Camera* camera = engine::Camera::Main()) _originalCameraColor = camera->backgroundColor;

    // -1 stands for "no group forced", so the first press of the group button leads to group 0.
    _currentOverridenAbTestGroup = -1;
    if (Has(kOverrideTestGroup) && _debugConfig) {
        const std::string stored = Settings()->GetString(kOverrideTestGroup);
        const auto& groups = _debugConfig->debugABTestGroups;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            // Matching by feature list keeps the stored choice valid when groups are reordered or
            // renamed. If two groups share a list, the first one wins.
            if (groups[i].featuresList != stored) continue;
            _currentOverridenAbTestGroup = static_cast<int>(i);
            ABTestGroupOverriden.Raise(groups[i].groupName);
            break;
        }
        // The unknown value stays in the store. The next press of the group button overwrites it,
        // or deletes it if there are no groups.
        if (_currentOverridenAbTestGroup < 0)
            engine::Log::Warning("Debug panel: stored \"overrideTestGroup\" \"" + stored +
                                 "\" names no A/B group; no group is forced");
    }
    RefreshCurrentPage();
    RefreshPageButtons();
    RefreshButtonsLabels();
    if (engine::Button* next = nextPageButton.Get())
        next->OnClick.Add(this, &DebugControlPanel::ShowNextPage);
    if (engine::Button* previous = previousPageButton.Get())
        previous->OnClick.Add(this, &DebugControlPanel::ShowPreviousPage);
}

void DebugControlPanel::RefreshCurrentPage() {
    // Sets the state of every page, not just the two that change, so the result does not depend on
    // what was shown before.
    for (std::size_t i = 0; i < _pages.size(); ++i)
        if (engine::CanvasGroup* page = _pages[i].Get()) page->SetShown(static_cast<int>(i) == _currentPage);
}

void DebugControlPanel::RefreshPageButtons() {
    // With three pages "next" is enabled on pages 0 and 1 and disabled on page 2, while "previous"
    // is disabled on page 0.
    if (engine::Button* next = nextPageButton.Get()) next->interactable = _currentPage + 1 != PageCount();
    if (engine::Button* previous = previousPageButton.Get()) previous->interactable = _currentPage != 0;
}

void DebugControlPanel::ShowNextPage() {
    // The bound is tested here as well as through the button's interactable flag, because this
    // method can also be called by its registered name.
    if (_currentPage + 1 < PageCount()) ++_currentPage;
    RefreshCurrentPage();
    RefreshPageButtons();
}

void DebugControlPanel::ShowPreviousPage() {
    // Stops at the first page instead of wrapping round to the last.
    if (_currentPage > 0) --_currentPage;
    RefreshCurrentPage();
    RefreshPageButtons();
}

std::string DebugControlPanel::SimpleLevelsText() {
    return Has(stored_keys::kDebugSimpleLevels) ? "Simple levels: ON" : "Simple levels: OFF";
}
std::string DebugControlPanel::CableBlingText() {
    // Reads the other way round from the other toggles: the key switches blinking off, so its
    // presence means OFF.
    return Has(kNoBlinkKey) ? "Cable Bling: OFF" : "Cable Bling: ON";
}
std::string DebugControlPanel::NeonCameraText() {
    return Has(stored_keys::kDebugNeonCamera) ? "Mid Level Neon Camera: ON" : "Mid Level Neon Camera: OFF";
}
std::string DebugControlPanel::OverridenLevelText() {
    if (!Has(stored_keys::kDebugOverrideLevel)) return "Override Level (turned off)";
    // The store holds a zero-based index and the label counts from one, so a stored 0 reads
    // "Override level (1)".
    return "Override level (" + std::to_string(Settings()->GetInt(stored_keys::kDebugOverrideLevel) + 1) +
           ")";
}
std::string DebugControlPanel::OverridenNeonText() {
    if (!Has(neon_keys::kDebugNeonSign)) return "Override Neon (turned off)";
    return "Override Neon (" + Settings()->GetString(neon_keys::kDebugNeonSign) + ")";
}

void DebugControlPanel::SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    // A label that is not bound is skipped, so a panel may leave out some of its labels.
    if (engine::Label* l = label.Get()) l->text = text;
}

// Rebuilds the five texts from the store, which is how overrides kept from an earlier run show up
// at start. Later presses refresh only their own label.
void DebugControlPanel::RefreshButtonsLabels() {
    SetText(simpleLevelsLabel, SimpleLevelsText());
    SetText(cableBlingLabel, CableBlingText());
    SetText(neonCameraLabel, NeonCameraText());
    SetText(overridenLevelLabel, OverridenLevelText());
    SetText(overridenNeonIdLabel, OverridenNeonText());
}

void DebugControlPanel::DebugClearProgress() {
    // The panel's own override keys live in the same store and go with the progress. Quitting
    // follows even when there is no store.
    if (engine::StoredSettings* settings = Settings()) settings->DeleteAll();
    engine::Application::Quit();
}

void DebugControlPanel::DebugChangeABGroup() {
    const int count = _debugConfig ? static_cast<int>(_debugConfig->debugABTestGroups.size()) : 0;
    ++_currentOverridenAbTestGroup;
    // With two groups, presses starting from -1 give 0, 1 and then -1 again. A missing config
    // counts as zero groups, so it always ends in this branch and the config is not dereferenced
    // below.
    if (_currentOverridenAbTestGroup >= count) {
        _currentOverridenAbTestGroup = -1;
        if (engine::StoredSettings* settings = Settings()) settings->DeleteKey(kOverrideTestGroup);
        // An empty name tells listeners that no group is forced any more.
        ABTestGroupOverriden.Raise(std::string());
        return;
    }
    const DebugABTestGroup& group =
        _debugConfig->debugABTestGroups[static_cast<std::size_t>(_currentOverridenAbTestGroup)];
    // The store receives the feature list, which OnStart looks up again, while listeners receive
    // the group's name.
    if (engine::StoredSettings* settings = Settings())
        settings->SetString(kOverrideTestGroup, group.featuresList);
    ABTestGroupOverriden.Raise(group.groupName);
}

void DebugControlPanel::DebugToggleGreenscreen() {
    engine::Renderer* floor = _floorRenderer.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!_isGreenscreen) {
        engine::MaterialAsset* green = _debugConfig ? _debugConfig->greenscreenMaterial : nullptr;
        if (green) {
            if (floor) floor->SetSharedMaterial(green->Shared());
            // The background takes the colour of the floor's new material, so that floor and
            // backdrop form one even surface.
            if (camera) camera->backgroundColor = green->Shared()->MainColor();
        }
    } else {
        // The floor is put back only if OnStart found one and kept its material. The camera colour
        // is written back in any case.
        if (floor && _originalFloorMaterial) floor->SetSharedMaterial(_originalFloorMaterial);
        if (camera) camera->backgroundColor = _originalCameraColor;
    }
    // Flips even when no green material is configured. The next press then takes the restore
    // branch, which just writes the original looks again.
    _isGreenscreen = !_isGreenscreen;
}

void DebugControlPanel::DebugOverrideNeonSign() {
    const int count = _neonsConfig ? static_cast<int>(_neonsConfig->neons.size()) : 0;
    ++_overridenNeonSignId;
    engine::StoredSettings* settings = Settings();
    // A missing config counts as zero signs, so the list is only indexed when it exists. Stepping
    // past the last sign turns the override off.
    if (_overridenNeonSignId >= count) {
        _overridenNeonSignId = -1;
        if (settings) settings->DeleteKey(neon_keys::kDebugNeonSign);
        SetText(overridenNeonIdLabel, "Override Neon (turned off)");
        return;
    }
    // The sign's id is stored rather than its index, so reordering the list does not change which
    // sign a stored override means. Entries must not be null.
    const std::string& id = _neonsConfig->neons[static_cast<std::size_t>(_overridenNeonSignId)]->id;
    if (settings) settings->SetString(neon_keys::kDebugNeonSign, id);
    SetText(overridenNeonIdLabel, "Override Neon (" + id + ")");
}

void DebugControlPanel::DebugOverrideLevel() {
    const int count = stages ? static_cast<int>(stages->size()) : 0;
    ++_overridenLevelId;
    engine::StoredSettings* settings = Settings();
    // With three stages, presses starting from -1 store 0, 1 and 2, and the fourth deletes the
    // key.
    if (_overridenLevelId >= count) {
        _overridenLevelId = -1;
        if (settings) settings->DeleteKey(stored_keys::kDebugOverrideLevel);
        SetText(overridenLevelLabel, "Override Level (turned off)");
        return;
    }
    if (settings) settings->SetInt(stored_keys::kDebugOverrideLevel, _overridenLevelId);
    // The text comes from the counter, not the store, so it changes even when there is no store to
    // write to.
    SetText(overridenLevelLabel, "Override level (" + std::to_string(_overridenLevelId + 1) + ")");
}

// The 1 is only a placeholder, because the texts here test whether the key exists. Writing 0
// instead of deleting it would therefore still read as on.
void DebugControlPanel::Toggle(std::string_view key) {
    engine::StoredSettings* settings = Settings();
    if (!settings) return;
    if (settings->HasKey(key))
        settings->DeleteKey(key);
    else
        settings->SetInt(key, 1);
}

void DebugControlPanel::DebugToggleSegmentNeonCamera() {
    // The key has to change before the text is built, since the text reads it back from the store.
    Toggle(stored_keys::kDebugNeonCamera);
    SetText(neonCameraLabel, NeonCameraText());
}

void DebugControlPanel::DebugToggleCableBling() {
    Toggle(kNoBlinkKey);
    SetText(cableBlingLabel, CableBlingText());
}

void DebugControlPanel::DebugToggleSimpleLevels() {
    Toggle(stored_keys::kDebugSimpleLevels);
    SetText(simpleLevelsLabel, SimpleLevelsText());
}

// Steps one colour's override through the palette, using the colour's own id as the key, and
// returns the id of the new colour or an empty string when the override is off. With five colours,
// successive presses store 1, 2 and 3, and the next one deletes the key. Index 0 and the last
// index are never offered.
std::string DebugControlPanel::DebugOverrideColor(const std::string& colorId) {
    engine::StoredSettings* settings = Settings();
    if (!settings || !_colorsConfig) return {};
    const auto& colors = _colorsConfig->colors;
    const int count = static_cast<int>(colors.size());
    if (!settings->HasKey(colorId)) {
        if (count < 3) return {};  // colour 1 would be the last one, which is never offered
        settings->SetInt(colorId, 1);
        return colors[1]->Id();
    }
    // The fallback of -1 lets a value that yields no index be handled like any other negative one.
    const int index = settings->GetInt(colorId, -1);
    // Covers both the normal end of the cycle and a stored value that is out of range. With five
    // colours a stored 3 ends quietly, while 7 is also logged. Past this test, index + 1 is at
    // most the last but one.
    if (index < 0 || index + 1 >= count - 1) {
        if (index < 0 || index >= count)
            engine::Log::Warning("Debug panel: stored override of colour \"" + colorId + "\" (" +
                                 std::to_string(index) + ") is not a palette index; override turned off");
        settings->DeleteKey(colorId);
        return {};
    }
    settings->SetInt(colorId, index + 1);
    return colors[static_cast<std::size_t>(index + 1)]->Id();
}

// The initialiser runs with the program's static initialisation, so registration needs no explicit
// call. The bool exists only to trigger it.
const bool DebugControlPanel::_registered = [] {
    using P = DebugControlPanel;
    engine::RegisterComponent<P>("DebugControlPanel")
        .Field("nextPageButton", &P::nextPageButton)
        .Field("previousPageButton", &P::previousPageButton)
        .Field("overridenNeonIdLabel", &P::overridenNeonIdLabel)
        .Field("neonCameraLabel", &P::neonCameraLabel)
        .Field("simpleLevelsLabel", &P::simpleLevelsLabel)
        .Field("cableBlingLabel", &P::cableBlingLabel)
        .Field("overridenLevelLabel", &P::overridenLevelLabel)
        .Inject(&P::_debugConfig, "_debugConfig")
        .Inject(&P::_neonsConfig, "_neonsConfig")
        .Inject(&P::stages, "stages")
        .Inject(&P::_colorsConfig, "_colorsConfig");
    // The table holds methods without arguments or result. DebugOverrideColor takes a colour id
    // and returns one, so it does not fit this type and is called from code instead.
    const std::pair<const char*, void (P::*)()> calls[] = {
        {"DebugAddGold", &P::DebugAddGold},
        {"DebugHideUI", &P::DebugHideUI},
        {"DebugShowUI", &P::DebugShowUI},
        {"DebugUnlockNeonSets", &P::DebugUnlockNeonSets},
        {"DebugClearProgress", &P::DebugClearProgress},
        {"DebugChangeABGroup", &P::DebugChangeABGroup},
        {"DebugToggleGreenscreen", &P::DebugToggleGreenscreen},
        {"DebugOverrideNeonSign", &P::DebugOverrideNeonSign},
        {"DebugOverrideLevel", &P::DebugOverrideLevel},
        {"DebugToggleSegmentNeonCamera", &P::DebugToggleSegmentNeonCamera},
        {"DebugToggleCableBling", &P::DebugToggleCableBling},
        {"DebugToggleSimpleLevels", &P::DebugToggleSimpleLevels},
        {"ShowNextPage", &P::ShowNextPage},
        {"ShowPreviousPage", &P::ShowPreviousPage},
    };
    for (const auto& [name, call] : calls) engine::RegisterUiMethod<P>("DebugControlPanel", name, call);
    return true;
}();

}  // namespace game
