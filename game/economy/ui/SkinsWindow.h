#pragma once
// The shop: one tab of entries per kind of skin, one tab open at a time. It opens when the shop
// button of the main menu asks for it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class Window;

class SkinsWindow : public engine::Component {
public:
    engine::Ref<Window> cablesSkinsLayout;
    engine::Ref<Window> powerBoxesSkinsLayout;
    // The marks under the tab buttons: the open tab's shows.
    engine::Ref<engine::GameObject> cablesTabMark;
    engine::Ref<engine::GameObject> powerBoxesTabMark;

    void OnCreate() override;

    void ShowCableSkins();
    void ShowPowerBoxesSkins();
    void OnShopOpenRequested();

private:
    void MarkTabs(bool cables);

    static const bool _registered;
};

// The main menu's way into the shop.
class SkinsShopButton : public engine::Component {
public:
    static inline engine::Event<> ShopOpenRequested;

    void OnCreate() override;
    void OnButtonClicked() { ShopOpenRequested.Raise(); }

private:
    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
