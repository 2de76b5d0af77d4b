/*
 * Keeps the player's unlocked signs and claimed sets in step with the stored settings, and puts
 * one set at a time on display. Other components reach it through the events subscribed in
 * OnCreate, and it answers with its own: a win goes through UnlockNeon, a claim through ClaimSet
 * and then ShowNeonSet. Saving comes before announcing, and UnlockedNeonsChanged carries the whole
 * collection rather than the change. Hiding is delayed: HideNeonSet starts a timer, and OnUpdate
 * destroys the display when it runs out.
 */
#include "game/neon/sets/NeonSetsController.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/NeonSetsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/DebugControlPanelEvents.h"
#include "game/core/events/NeonControllerEvents.h"
#include "game/core/events/NeonSetWidgetEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/neon/sets/NeonSetView.h"
#include "game/neon/sets/NeonSetsDisplayCloseButton.h"

namespace game {

void NeonSetsController::OnCreate() {
    NeonControllerEvents::NeonSpawned.Add(this, &NeonSetsController::OnNeonSpawned);
    StagesControllerEvents::StageFinished.Add(this, &NeonSetsController::OnStageFinished);
    NeonSetWidgetEvents::RequestNeonSetClaim.Add(this, &NeonSetsController::OnRequestNeonSetClaim);
    NeonSetWidgetEvents::RequestNeonSetView.Add(this, &NeonSetsController::OnRequestNeonSetView);
    NeonSetsDisplayCloseButton::NeonSetDisplayCloseRequested.Add(
        this, &NeonSetsController::OnNeonSetDisplayCloseRequested);
    DebugControlPanelEvents::RequestNeonSets.Add(this, &NeonSetsController::OnRequestNeonSets);
}

void NeonSetsController::OnStart() {
    // Claims first: the first UnlockedNeonsChanged already shows claimed widgets as claimed.
    LoadClaimedNeonSets();
    LoadUnlockedNeons();
}

void NeonSetsController::OnUpdate() {
    // The timer is at or below zero when no removal is pending, so a shown set stays until
    // HideNeonSet arms it. At 0.1 s a frame, 0.33 falls to 0.23, 0.13, 0.03 and then -0.07, and
    // the set goes on the fourth frame.
    if (!_currentlyDisplayedNeonSet || _destroyNeonSetTimer <= 0.0f) return;
    _destroyNeonSetTimer -= engine::Time::DeltaTime();
    if (_destroyNeonSetTimer > 0.0f) return;
    if (NeonSetView* view = _currentlyDisplayedNeonSet.Get()) engine::Destroy(&view->GetGameObject());
    _currentlyDisplayedNeonSet = nullptr;
}

// The flag is written on the config object itself, where NeonSetWidget reads it. Without settings
// the sets load as unclaimed.
void NeonSetsController::LoadClaimedNeonSets() {
    if (!_setsConfig) return;
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    for (NeonSetConfig* set : _setsConfig->neonSets) {
        if (!set) continue;
        // Presence alone counts: whatever value is stored, the set was claimed.
        set->claimed = settings && settings->HasKey(std::string(kClaimedSetKeyPrefix) + set->setId);
    }
}

void NeonSetsController::LoadUnlockedNeons() {
    _unlockedNeons.clear();
    _storedOrder.clear();
    // Keeps a repeated id out of _storedOrder, since emplace refuses the second one; otherwise it
    // would be written twice on save.
    const auto remember = [this](const std::string& id, bool unlocked) {
        if (_unlockedNeons.emplace(id, unlocked).second) _storedOrder.push_back(id);
    };
    if (_neonsConfig)
        for (NeonConfig* neon : _neonsConfig->neons)
            if (neon) remember(neon->id, false);

    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    const std::string stored = settings ? settings->GetString(kUnlockedNeonsKey) : std::string();
    std::size_t begin = 0;
    // Walks the pieces between semicolons. With a, b and c in the config, "b;x" unlocks b, adds
    // the unknown x as unlocked too, and leaves a and c locked. "b;;x" stops at the empty piece,
    // so x is not loaded, while "b;" ends without a warning.
    while (begin <= stored.size() && !stored.empty()) {
        const std::size_t end = std::min(stored.find(';', begin), stored.size());
        const std::string piece = stored.substr(begin, end - begin);
        if (piece.empty()) {
            // An empty piece ends the list; anything after it is kept aside rather than lost when the
            // collection is next written.
            if (end < stored.size() || begin < stored.size()) {
                engine::Log::Warning("NeonSetsController: stored \"" + std::string(kUnlockedNeonsKey) +
                                     "\" has an empty entry at character " + std::to_string(begin) +
                                     "; the rest (\"" + stored.substr(begin) +
                                     "\") is ignored and kept under \"" +
                                     std::string(kDamagedUnlockedNeonsKey) + "\"");
                if (settings) settings->SetString(kDamagedUnlockedNeonsKey, stored);
            }
            break;
        }
        // Must run before the assignment below, which inserts the id and would make it look known.
        if (_unlockedNeons.find(piece) == _unlockedNeons.end()) _storedOrder.push_back(piece);
        _unlockedNeons[piece] = true;
        if (end >= stored.size()) break;
        begin = end + 1;
    }
    UnlockedNeonsChanged.Raise(_unlockedNeons);
}

// Follows _storedOrder and skips locked ids, so a loaded "x;b" is written back as "b;x" when only
// b is in the sign list.
void NeonSetsController::SaveUnlockedNeons() {
    std::string text;
    for (const std::string& id : _storedOrder) {
        const auto it = _unlockedNeons.find(id);
        if (it == _unlockedNeons.end() || !it->second) continue;
        if (!text.empty()) text += ';';
        text += id;
    }
    if (engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull())
        settings->SetString(kUnlockedNeonsKey, text);
}

void NeonSetsController::SaveClaimedNeonSets() {
    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    if (!settings || !_setsConfig) return;
    // Claims are only ever added: an unclaimed set's key is left as it is.
    for (NeonSetConfig* set : _setsConfig->neonSets)
        if (set && set->claimed) settings->SetInt(std::string(kClaimedSetKeyPrefix) + set->setId, 1);
}

void NeonSetsController::UnlockNeon(const std::string& neonId) {
    auto it = _unlockedNeons.find(neonId);
    // A sign already unlocked ends here, with no save and no events, so winning with it again does
    // not replay the unlock animation.
    if (it != _unlockedNeons.end() && it->second) return;
    if (it == _unlockedNeons.end()) _storedOrder.push_back(neonId);
    _unlockedNeons[neonId] = true;
    SaveUnlockedNeons();
    NeonUnlocked.Raise(neonId);
    UnlockedNeonsChanged.Raise(_unlockedNeons);
}

void NeonSetsController::ClaimSet(NeonSetConfig* neonSet) {
    if (!neonSet) return;
    // Set before saving, because SaveClaimedNeonSets writes only sets whose flag is on.
    neonSet->claimed = true;
    SaveClaimedNeonSets();
    NeonSetClaimed.Raise(neonSet);
    // Comes after NeonSetClaimed, which hides the ready-to-claim badge: a widget refreshed by this
    // event can then bring the badge back for another complete set.
    UnlockedNeonsChanged.Raise(_unlockedNeons);
}

void NeonSetsController::ShowNeonSet(NeonSetConfig* neonSet) {
    if (!neonSet || !_setsConfig) return;
    if (NeonSetView* old = _currentlyDisplayedNeonSet.Get()) engine::Destroy(&old->GetGameObject());
    _currentlyDisplayedNeonSet = nullptr;
    // A close still fading out must not take the newly shown set with it.
    _destroyNeonSetTimer = -1.0f;

    engine::GameObject* object =
        engine::Instantiate(neonSet->neonSetView.path, nullptr, _setsConfig->neonSetSpawnPosition,
                            engine::EulerDegrees(_setsConfig->neonSetSpawnRotation));
    NeonSetView* view = object ? object->GetComponent<NeonSetView>() : nullptr;
    if (object && !view) {
        engine::Log::Error("NeonSetsController: display template \"" + neonSet->neonSetView.path +
                           "\" of set \"" + neonSet->setId + "\" has no NeonSetView at its root");
        // No reference to this object is kept, so it would otherwise stay in the scene.
        engine::Destroy(object);
    }
    _currentlyDisplayedNeonSet = view;
    if (view) view->DisplayNeons(true);
    // Raised even when no view could be made, so the window still opens; NeonSetSpawned is kept
    // for a real view.
    RequestNeonSetDisplayStart.Raise(neonSet);
    if (view) NeonSetSpawned.Raise(view);
}

void NeonSetsController::HideNeonSet() {
    // Only arms the timer; the end event goes out at once, so the window is told to close while
    // the signs are still standing. A second call restarts the delay.
    _destroyNeonSetTimer = kDestroyNeonSetDelay;
    RequestNeonSetDisplayEnd.Raise();
}

void NeonSetsController::OnStageFinished(int /*stageId*/, bool success) {
    if (success && _currentNeon) UnlockNeon(_currentNeon->id);
}

void NeonSetsController::OnRequestNeonSetClaim(NeonSetConfig* neonSet) {
    // Claiming comes first so that the bonus line is switched on before the window opens.
    ClaimSet(neonSet);
    ShowNeonSet(neonSet);
}

void NeonSetsController::OnRequestNeonSets() {
    if (!_neonsConfig) return;
    for (NeonConfig* neon : _neonsConfig->neons)
        if (neon) UnlockNeon(neon->id);
}

const bool NeonSetsController::_registered = [] {
    engine::RegisterComponent<NeonSetsController>("NeonSetsController")
        .Inject(&NeonSetsController::_setsConfig, "_setsConfig")
        .Inject(&NeonSetsController::_neonsConfig, "_neonsConfig");
    return true;
}();

}  // namespace game
