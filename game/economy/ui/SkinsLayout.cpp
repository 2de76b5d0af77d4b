/*
 * Spawns one widget per skin of its kind and passes unlock and selection events on to them.
 * Spawning happens at start or on the first such event, whichever comes first, so an early event
 * already finds widgets to update. Spawning sets no locked, owned or selected look; those come
 * with the events. After that, updates wait until every window above is open and then give the
 * widgets their rendered pictures, once per spawn.
 */
#include "game/economy/ui/SkinsLayout.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBakes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/Window.h"
#include "game/core/events/SkinsControllerEvents.h"
#include "game/economy/ui/SkinPreview.h"
#include "game/economy/ui/SkinWidget.h"

namespace game {

namespace {
// GetAssosiatedSkins returns a reference, so the empty result needs an object that outlives the
// call.
const std::vector<SkinConfig*> kNoSkins;
}  // namespace

void SkinsLayout::OnCreate() {
    _transformCached = &GetTransform();
    SkinsControllerEvents::SkinUnlocked.Add(this, &SkinsLayout::OnSkinUnlocked);
    SkinsControllerEvents::RequestSkinApply.Add(this, &SkinsLayout::OnRequestSkinApply);
}

void SkinsLayout::OnStart() {
    EnsureInitialized();
}

void SkinsLayout::OnUpdate() {
    // Shown walks the whole parent chain, so it comes last and stops running once the pictures
    // have been asked for.
    if (!_picturesAsked && previewColor && _initialized && Shown()) AskForPictures();
}

// The walk starts at this object and goes up to the root. An open tab inside a closed shop window
// therefore counts as not shown, while a layout with no window above it counts as shown.
bool SkinsLayout::Shown() const {
    for (const engine::Transform* t = &GetTransform(); t; t = t->Parent())
        if (const Window* window = t->GetGameObject().GetComponent<Window>(); window && !window->IsOpened())
            return false;
    return true;
}

void SkinsLayout::AskForPictures() {
    // Set before the checks, so an attempt that returns early is not repeated every frame.
    _picturesAsked = true;
    if (!_config || !previewColor) return;
    const SkinPreviewLook look{_config->Id(), previewColor->Id(), previewBackground, previewSize};
    for (const auto& entry : _spawnedWidgets) {
        SkinWidget* widget = entry.Get();
        if (!widget) continue;
        // Asked for once per run: a second layout or a respawn reuses the picture.
        RequestSkinPreview(assosiatedSkinsType, widget->GetAssosiatedSkinId(), look);
        const std::string picture = SkinPreviewSprite(assosiatedSkinsType, widget->GetAssosiatedSkinId());
        // An entry whose picture was not requested keeps the shop sprite from SetUp.
        if (engine::SpriteBakes::WasRequested(picture)) widget->ShowPicture(picture);
    }
}

void SkinsLayout::EnsureInitialized() {
    if (_initialized) return;
    SpawnWidgets();
    // Set even when spawning stopped on an error, so later events do not retry it and log the same
    // error again.
    _initialized = true;
}

const std::vector<SkinConfig*>& SkinsLayout::GetAssosiatedSkins() const {
    if (!_config) return kNoSkins;
    // Any kind other than Cable reads the power-box list.
    return assosiatedSkinsType == SkinType::Cable ? _config->cableSkins : _config->powerBoxSkins;
}

void SkinsLayout::SpawnWidgets() {
    // Remove the widgets of an earlier call first, so that calling this again replaces the entries
    // instead of doubling them. The picture flag is cleared too, because new widgets start with
    // shop sprites.
    for (const auto& widget : _spawnedWidgets)
        if (SkinWidget* w = widget.Get()) GetWorld().Destroy(&w->GetGameObject());
    _spawnedWidgets.clear();
    _picturesAsked = false;

    const std::string where = "SkinsLayout " + GetGameObject().Path();
    if (!_config) {
        engine::Log::Error(where + ": no SkinsConfig is bound; the shop shows no skins");
        return;
    }
    if (_config->skinWidgetPrefab.Empty()) {
        engine::Log::Error(where + ": SkinsConfig has no skinWidgetPrefab; the shop shows no skins");
        return;
    }
    for (SkinConfig* skin : GetAssosiatedSkins()) {
        if (!skin) continue;
        engine::GameObject* object = nullptr;
        try {
            object = engine::Instantiate(_config->skinWidgetPrefab.path, _transformCached);
        } catch (const engine::ContentError& error) {
            engine::Log::Error(where + ": entry not made: " + error.what());
            // Every skin uses the same prefab, so a failure would most likely repeat for the rest.
            // Entries already made stay.
            return;
        }
        SkinWidget* widget = object ? object->GetComponent<SkinWidget>() : nullptr;
        if (!widget) {
            engine::Log::Error(where + ": skinWidgetPrefab \"" + _config->skinWidgetPrefab.path +
                               "\" has no SkinWidget at its root");
            // The object was already placed under this layout, so it is destroyed rather than left
            // as a stray entry.
            if (object) GetWorld().Destroy(object);
            return;
        }
        // The id stored here is what both event handlers later match widgets by.
        widget->SetUp(skin->skinId, skin->rarity, skin->shopSprite, assosiatedSkinsType);
        _spawnedWidgets.emplace_back(widget);
    }
}

void SkinsLayout::OnSkinUnlocked(int skinId, SkinConfig* skinConfig) {
    // Runs before the kind check, so an event of either kind is enough to create the entries.
    EnsureInitialized();
    if (!skinConfig || skinConfig->type != assosiatedSkinsType) return;
    for (const auto& entry : _spawnedWidgets) {
        SkinWidget* widget = entry.Get();
        if (widget && widget->GetAssosiatedSkinId() == skinId) {
            // A fresh purchase is owned but not yet selected; the selected look arrives through
            // OnRequestSkinApply.
            widget->RefreshState(true, false);
            return;
        }
    }
}

void SkinsLayout::OnRequestSkinApply(int selectedSkinId, SkinConfig* skinConfig) {
    EnsureInitialized();
    if (!skinConfig || skinConfig->type != assosiatedSkinsType) return;
    const std::vector<SkinConfig*>& skins = GetAssosiatedSkins();
    // Every widget is refreshed, not just the chosen one, so the old selection loses its look.
    // Going from skin 3 to skin 5, widget 3 gets selected = false and widget 5 gets true.
    for (const auto& entry : _spawnedWidgets) {
        SkinWidget* widget = entry.Get();
        if (!widget) continue;
        const int id = widget->GetAssosiatedSkinId();
        // The widget knows only its id, so ownership is read afresh from the config entry with
        // that id.
        for (const SkinConfig* skin : skins) {
            if (skin && skin->skinId == id) {
                widget->RefreshState(skin->IsUnlocked(), id == selectedSkinId);
                break;
            }
        }
    }
}

// The config is bound through Inject rather than as a plain field and starts as null, which is why
// its users test it first.
const bool SkinsLayout::_registered = [] {
    engine::RegisterComponent<SkinsLayout>("SkinsLayout")
        .Field("assosiatedSkinsType", &SkinsLayout::assosiatedSkinsType)
        .Field("previewColor", &SkinsLayout::previewColor)
        .Field("previewBackground", &SkinsLayout::previewBackground)
        .Field("previewSize", &SkinsLayout::previewSize)
        .Inject(&SkinsLayout::_config, "_config");
    return true;
}();

}  // namespace game
