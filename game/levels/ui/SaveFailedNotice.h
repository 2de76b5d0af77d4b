#pragma once
// A small strip that tells the player their progress cannot be saved (a full disk, a read-only or
// missing data folder). It watches the store every frame: it shows while writes fail and goes away once
// one lands again. It never takes a touch, so play goes on under it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

namespace game {

class SaveFailedNotice : public engine::Component {
public:
    static constexpr const char* kTextKey = "notice.cannot_save";
    static constexpr const char* kFallbackText = "Progress cannot be saved right now";

    void OnCreate() override;
    void OnUpdate() override;

    bool Showing() const { return _showing; }

private:
    void Show(bool showing);

    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::Label> _label;
    bool _showing = false;

    static const bool _registered;
};

}  // namespace game
