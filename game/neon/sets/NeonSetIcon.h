#pragma once
// One sign's picture on a neon set widget. Its look tells locked, unlocked and claimed apart; our
// interface draws images without materials, so each state is a tint of the picture.
#include <string>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

namespace game {

class NeonSetsConfig;

class NeonSetIcon : public engine::Component {
public:
    engine::Color lockedMaterial{0.2f, 0.2f, 0.25f, 1.0f};
    engine::Color unlockedMaterial = engine::Color::White();
    engine::Color claimedMaterial{1.0f, 0.85f, 0.3f, 1.0f};

    void OnCreate() override;

    void SetUp(const std::string& neonId, const std::string& neonSprite);
    void Refresh(bool isUnlocked, bool isClaimed);
    const std::string& GetAssosiatedNeonId() const { return _id; }
    engine::Image* GetImage() const { return _image.Get(); }

private:
    NeonSetsConfig* _config = nullptr;  // bound for the icon, not read
    engine::Ref<engine::Image> _image;
    std::string _id;

    static const bool _registered;
};

}  // namespace game
