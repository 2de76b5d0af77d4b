/*
 * Keeps one table of named methods that buttons can call and reads click calls from JSON against
 * it. Add fills the table, and Read looks the method up by name, finds the target object and
 * checks that the two match. The resulting ButtonCall points straight at the table entry, so a
 * click needs no lookup by name.
 */
#include "engine/ui/UiCalls.h"

#include <map>
#include <memory>

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<UiMethod>, std::less<>>& Table() {
    // Built on first use, so static initializers in other source files can call Add in whatever
    // order they run. The transparent std::less<> lets Find search by string_view without making a
    // string.
    static std::map<std::string, std::unique_ptr<UiMethod>, std::less<>> table;
    return table;
}
}  // namespace

void UiMethods::Add(std::string name, std::function<bool(GameObject&)> invoke,
                    std::function<bool(const GameObject&)> accepts) {
    // The name is copied here because the next line moves it into the key.
    auto method = std::make_unique<UiMethod>(UiMethod{name, std::move(invoke), std::move(accepts)});
    // Entries live on the heap, so pointers from Find survive the adding of other names. Adding
    // the same name again destroys the old entry and ends the life of pointers to it.
    Table()[std::move(name)] = std::move(method);
}

const UiMethod* UiMethods::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

std::vector<std::string> UiMethods::Names() {
    std::vector<std::string> names;
    for (auto& [name, method] : Table()) names.push_back(name);
    return names;
}

// The checks build on one another and rely on Fail not returning: the method is dereferenced
// further down without another test.
void FieldTraits<ButtonCall>::Read(ButtonCall& out, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_object())
        context.Fail(std::string("expected { \"target\": path, \"call\": \"Type.Method\" }, found ") +
                     detail::KindOf(value));
    // Extra keys are rejected by name, so a misspelled field is reported as such before the
    // missing one is.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "target" && it.key() != "call")
            context.At(it.key()).Fail("unknown field \"" + it.key() +
                                      "\" of a click call (it takes \"target\" and \"call\")");
    if (!value.contains("call")) context.Fail("a click call needs \"call\": \"Type.Method\"");
    if (!value.contains("target"))
        context.Fail("a click call needs \"target\": the path of the object to call");

    ReadContext callContext = context.At("call");
    const nlohmann::json& call = value["call"];
    if (!call.is_string())
        callContext.Fail(std::string("expected \"Type.Method\", found ") + detail::KindOf(call));
    out.method = UiMethods::Find(call.get<std::string>());
    if (!out.method) {
        // Lists the known names in the message, in the map's sorted order.
        std::string known;
        for (const std::string& name : UiMethods::Names()) known += (known.empty() ? "" : ", ") + name;
        callContext.Fail("\"" + call.get<std::string>() + "\" is not a method buttons can call (known: " +
                         (known.empty() ? "none" : known) + ")");
    }
    ReadContext targetContext = context.At("target");
    GameObject* target = detail::ReadObjectPath(value["target"], targetContext);
    // Asked while reading, so a target without the right component is reported with its path in
    // the content and not at the first click.
    if (!out.method->accepts(*target)) {
        const std::string& name = out.method->name;
        // The part before the dot names the component: "Door.Open" gives "Door". A name without a
        // dot is shown whole.
        targetContext.Fail("object \"" + value["target"].get<std::string>() + "\" has no " +
                           name.substr(0, name.find('.')) + " to call " + name + " on");
    }
    out.target = Ref<GameObject>(target);
}

}  // namespace engine
