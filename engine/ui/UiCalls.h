#pragma once
// Operations that content may wire to a button's click, by name: "SkinsWindow.ShowCableSkins" calls
// ShowCableSkins() on the SkinsWindow of the target object.
//
//     static const bool calls = (engine::RegisterUiMethod<SkinsWindow>("SkinsWindow", "ShowCableSkins",
//                                                                     &SkinsWindow::ShowCableSkins), true);
//
// In content, a button's "clickCalls" lists { "target": "path/inside/the/template", "call": "Type.Method" }.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

struct UiMethod {
    std::string name;  // "Type.Method"
    // Calls the method on the object's component of the type; false when it has none.
    std::function<bool(GameObject&)> invoke;
    // Whether the object has a component to call it on.
    std::function<bool(const GameObject&)> accepts;
};

class UiMethods {
public:
    static void Add(std::string name, std::function<bool(GameObject&)> invoke,
                    std::function<bool(const GameObject&)> accepts);
    static const UiMethod* Find(std::string_view name);
    static std::vector<std::string> Names();
};

template <class T, class C>
void RegisterUiMethod(const std::string& typeName, const std::string& method, void (C::*function)()) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>);
    UiMethods::Add(
        typeName + "." + method,
        [function](GameObject& object) {
            T* component = object.GetComponent<T>();
            if (!component) return false;
            (component->*function)();
            return true;
        },
        [](const GameObject& object) { return object.GetComponent<T>() != nullptr; });
}

// One wired call of a button.
struct ButtonCall {
    Ref<GameObject> target;
    const UiMethod* method = nullptr;
};

template <>
struct FieldTraits<ButtonCall> {
    static void Read(ButtonCall& out, const nlohmann::json& value, ReadContext& context);
};

}  // namespace engine
