#pragma once
// Owns the neon collection: which signs the player has unlocked (stored under "UnlockedNeons") and which
// sets are claimed (one stored "NeonSet_" + setId each). Winning a stage unlocks the sign that stood on
// it; claiming a complete set pays through NeonSetClaimed and shows the set, lit, in front of the
// camera until the display's close button hides it again.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/NeonSetsControllerEvents.h"

namespace game {

class NeonConfig;
class NeonSetConfig;
class NeonSetView;
class NeonSetsConfig;
class NeonsConfig;

class NeonSetsController : public engine::Component, public NeonSetsControllerEvents {
public:
    static constexpr std::string_view kUnlockedNeonsKey = "UnlockedNeons";
    // Where a stored collection text with unreadable pieces is kept before "UnlockedNeons" is rewritten.
    static constexpr std::string_view kDamagedUnlockedNeonsKey = "UnlockedNeons_Damaged";
    static constexpr std::string_view kClaimedSetKeyPrefix = "NeonSet_";
    static constexpr float kDestroyNeonSetDelay = 0.33f;  // the display window's fade-out

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void LoadUnlockedNeons();
    void SaveUnlockedNeons();
    void LoadClaimedNeonSets();
    void SaveClaimedNeonSets();
    void UnlockNeon(const std::string& neonId);
    // Does not check completeness or an earlier claim: the widget only offers a complete, unclaimed set.
    void ClaimSet(NeonSetConfig* neonSet);
    void ShowNeonSet(NeonSetConfig* neonSet);
    void HideNeonSet();

    void OnNeonSpawned(NeonConfig* neon) { _currentNeon = neon; }
    void OnStageFinished(int stageId, bool success);
    void OnRequestNeonSetClaim(NeonSetConfig* neonSet);
    void OnRequestNeonSetView(NeonSetConfig* neonSet) { ShowNeonSet(neonSet); }
    void OnNeonSetDisplayCloseRequested() { HideNeonSet(); }
    // DebugControlPanel.RequestNeonSets: subscribed here once the debug panel exists.
    void OnRequestNeonSets();

    const UnlockedNeons& GetUnlockedNeons() const { return _unlockedNeons; }
    NeonSetView* GetCurrentlyDisplayedNeonSet() const { return _currentlyDisplayedNeonSet.Get(); }
    float DestroyNeonSetTimer() const { return _destroyNeonSetTimer; }

private:
    NeonSetsConfig* _setsConfig = nullptr;
    NeonsConfig* _neonsConfig = nullptr;
    UnlockedNeons _unlockedNeons;
    // Ids in the order they are written: the sign list first, then stored ids the list does not know.
    std::vector<std::string> _storedOrder;
    NeonConfig* _currentNeon = nullptr;
    engine::Ref<NeonSetView> _currentlyDisplayedNeonSet;
    float _destroyNeonSetTimer = -1.0f;

    static const bool _registered;
};

}  // namespace game
