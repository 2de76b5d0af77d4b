#pragma once
// A screen panel: a group of interface elements that fades in and out (a full fade takes 1/3 s) and
// takes touches only while open. The fade position is a timer that runs up while open and down while
// closed; the group's opacity is that timer clamped to [0, 1]. Open(delay) and openOnStart windows
// become usable once fully opaque. With the stored "HUD_Hidden" = 1 every window is drawn invisible
// but keeps working.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

class Window : public engine::Component {
public:
    static constexpr float kAnimationSpeed = 3.0f;

    // Raised by Open() and Close() (not by their delayed forms).
    engine::Event<> Opened;
    engine::Event<> Closed;

    bool openOnStart = false;
    bool skipAnimation = false;
    bool hasBanner = false;  // the "banner" advert shows while the panel is open
    // A panel the back key closes (settings, shop, prompts). The back key acts on the topmost one:
    // it presses `backButton` when set (so a gift is declined, a neon set display ends properly),
    // else closes the panel.
    bool closesOnBack = false;
    engine::Ref<engine::Button> backButton;

    void OnCreate() override;
    void OnUpdate() override;

    bool IsOpened() const { return _isOpened; }
    // Opened during the current frame (a key that opened it must not also act on its buttons).
    bool OpenedThisFrame() const;
    void Open();
    // Opens after `delay` seconds of fading nothing in; usable once fully opaque.
    void Open(float delay);
    void Close();
    // Stays fully visible (but inert) for `delay` seconds, then fades out.
    void Close(float delay);

    // The back key on this panel: presses its back button or closes it. One back press acts once,
    // whatever else hears the key; false when there was nothing to do.
    bool Back();
    // The open back-closable panel opened last, or nullptr: what the back key acts on.
    static Window* TopmostClosableOnBack();
    void OnDestroy() override;

    engine::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }
    float AnimationTimer() const { return _animationTimer; }

private:
    // The group's opacity from the fade position, and the usable state once an open panel is opaque.
    void ApplyOpacity();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _isOpened = false;
    const float _animationSpeed = kAnimationSpeed;
    float _animationTimer = 0.0f;
    long _openedFrame = -1;
    // Order of opening among all windows (later is on top) and the back key's ticket while open.
    std::uint64_t _openSequence = 0;
    std::uint64_t _backTicket = 0;
    static std::vector<Window*>& All();
    static inline std::uint64_t _openCounter = 0;

    static const bool _registered;
};

}  // namespace game
