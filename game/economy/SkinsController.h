#pragma once
// Owns what the player has of the skins: for cables and for power boxes, how many entries of the
// kind's unlock order are owned and which skin is selected, both stored. A purchase always unlocks the
// next skin of the order; any owned skin can be selected; the selected skin of each kind is asked to be
// applied to the whole board before the first frame, after every spawn of a stage's segments and after
// each selection.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/config/SkinsConfig.h"
#include "game/core/events/SkinsControllerEvents.h"

namespace game {

class SegmentView;

class SkinsController : public engine::Component, public SkinsControllerEvents {
public:
    static constexpr std::string_view kSelectedCableSkinKey = "SelectedCableSkin";
    static constexpr std::string_view kUnlockedCableSkinsKey = "UnlockedCableSkins";
    static constexpr std::string_view kSelectedPowerBoxSkinKey = "SelectedPowerBoxSkin";
    static constexpr std::string_view kUnlockedPowerBoxSkinsKey = "UnlockedPowerBoxSkins";

    void OnCreate() override;
    void OnStart() override;

    int GetCurrectCableSkinPrice() const;
    int GetCurrectPowerBoxSkinPrice() const;
    void UnlockNextCableSkin();
    void UnlockNextPowerBoxSkin();
    void SelectCableSkin(int skinId);
    void SelectPowerBoxSkin(int skinId);
    void RefreshCableSkins();
    void RefreshPowerBoxesSkins();

    void OnSegmentsSpawned(const std::vector<SegmentView*>& segments);
    // From the shop: SkinUnlockButton.SkinPurchaseRequested, SkinWidget.SkinSelectRequested and
    // SkinUnlockedWindow.RequestImmidientSkinSelect.
    void OnSkinPurchaseRequested(SkinType skinType);
    void OnSkinSelectRequested(int skinId, SkinType skinType);

    int GetCurrentCableSkinId() const { return _currentCableSkinId; }
    int GetCurrentPowerBoxSkinId() const { return _currentPowerBoxSkinId; }
    SkinConfig* GetCurrentCableSkin() const { return _currentCableSkin; }
    SkinConfig* GetCurrentPowerBoxSkin() const { return _currentPowerBoxSkin; }
    int GetUnlockedCableSkinsAmount() const { return _unlockedCableSkinsAmount; }
    int GetUnlockedPowerBoxSkinsAmount() const { return _unlockedPowerBoxSkinsAmount; }

private:
    // Both kinds follow the same rules over their own lists, fields and keys.
    struct Kind {
        SkinType type;
        std::string_view name;  // for messages
        const std::vector<SkinConfig*>* skins;
        const std::vector<int>* unlockOrder;
        const std::vector<int>* prices;
        int* currentId;
        SkinConfig** current;
        int* unlockedAmount;
        std::string_view selectedKey;
        std::string_view unlockedKey;
    };
    Kind CableKind();
    Kind PowerBoxKind();

    void ReadStored(const Kind& kind);
    void Refresh(const Kind& kind);
    static int Price(const std::vector<int>& prices, int unlockedAmount);
    void UnlockNext(const Kind& kind);
    void Select(const Kind& kind, int skinId);
    static SkinConfig* FindSkin(const Kind& kind, int skinId);
    static bool IsOwned(const Kind& kind, int skinId);

    SkinsConfig* _config = nullptr;
    int _currentCableSkinId = 0;
    int _currentPowerBoxSkinId = 0;
    SkinConfig* _currentCableSkin = nullptr;
    SkinConfig* _currentPowerBoxSkin = nullptr;
    int _unlockedCableSkinsAmount = 1;
    int _unlockedPowerBoxSkinsAmount = 1;

    static const bool _registered;
};

}  // namespace game
