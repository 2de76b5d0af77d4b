#pragma once
// The shop entries of one kind of skin, one per skin of the kind's list in shop order, made under this
// object from the configured entry template. It keeps the entries' looks in step with purchases and
// selections of its kind.
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/SkinsConfig.h"

namespace engine {
class Transform;
}

namespace game {

class ElectroColorConfig;
class SkinWidget;

class SkinsLayout : public engine::Component {
public:
    SkinType assosiatedSkinsType = SkinType::None;
    // The entries' pictures: each skin rendered in this palette colour on this backdrop, asked for the
    // first time the entries are on screen (not at start-up). Without a colour the entries show the
    // skins' shop sprites.
    ElectroColorConfig* previewColor = nullptr;
    engine::Color previewBackground{0.0f, 0.0f, 0.0f, 1.0f};
    int previewSize = 192;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    const std::vector<SkinConfig*>& GetAssosiatedSkins() const;
    void SpawnWidgets();

    void OnSkinUnlocked(int skinId, SkinConfig* skinConfig);
    void OnRequestSkinApply(int selectedSkinId, SkinConfig* skinConfig);

    const std::vector<engine::Ref<SkinWidget>>& SpawnedWidgets() const { return _spawnedWidgets; }

private:
    // The entries exist before the first frame, or earlier when an event arrives first.
    void EnsureInitialized();
    // Every window above the entries is open.
    bool Shown() const;
    void AskForPictures();

    SkinsConfig* _config = nullptr;
    engine::Transform* _transformCached = nullptr;
    std::vector<engine::Ref<SkinWidget>> _spawnedWidgets;
    bool _initialized = false;
    bool _picturesAsked = false;

    static const bool _registered;
};

}  // namespace game
