/*
 * Expands scene or template JSON into a NodeSpec tree, checking structure, component types and
 * field names on the way but leaving component field values as JSON. ParseNode drives it: it
 * starts from a blank node or a copy of a template, then applies the object's keys, recursing
 * through AppendChildren for nested objects and going through ApplyPatch for overrides. The
 * caller's scope number travels down with the calls and is stamped on the fields, while _nextScope
 * supplies fresh numbers for template instances. A problem ends parsing with a ContentError
 * carrying the Origin of the offending JSON.
 */
#include "engine/content/TemplateParser.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const Origin& origin, const std::string& message) {
    throw ContentError(origin, message);
}

// ApplyProperty has a branch for each of these keys and silently ignores others, so a key added
// here needs a branch there too.
bool IsProperty(const std::string& key) {
    return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
           key == "rotation" || key == "scale";
}

// Shifts scope roots and field scopes by the same amount, so a field still matches the root it was
// written against once a template is copied into a larger tree.
void OffsetScopes(NodeSpec& node, int offset) {
    for (int& s : node.scopeRoots) s += offset;
    for (auto& component : node.components)
        for (auto& field : component.fields) field.scope += offset;
    for (auto& child : node.children) OffsetScopes(child, offset);
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

FieldSpec* ComponentSpec::FindField(const std::string& field) {
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// Walks down one name at a time. Empty segments and "." are skipped, so "A//B" equals "A/B" and
// "." gives this node. Among siblings with the same name the first wins. The pointer goes stale if
// the children vector holding the result grows.
NodeSpec* NodeSpec::Find(const std::string& path) {
    NodeSpec* current = this;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string name = path.substr(start, slash - start);
        // After the last segment this lands past the end and stops the loop: for "A", slash is 1
        // and start becomes 2.
        start = slash + 1;
        if (name.empty() || name == ".") continue;
        NodeSpec* next = nullptr;
        for (auto& child : current->children)
            if (child.name == name) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

void TemplateParser::ApplyProperty(NodeSpec& node, const std::string& key, const nlohmann::json& value,
                                   const Origin& origin) {
    ReadContext context{origin, {}, &_content};
    if (key == "name") {
        FieldTraits<std::string>::Read(node.name, value, context);
    } else if (key == "tag") {
        // Read into a local because an unset optional has no string to fill; if reading throws,
        // the node's tag is untouched.
        std::string tag;
        FieldTraits<std::string>::Read(tag, value, context);
        node.tag = tag;
    } else if (key == "layer") {
        std::string layer;
        FieldTraits<std::string>::Read(layer, value, context);
        node.layer = Layers::NameToLayer(layer);
        if (node.layer < 0)
            Fail(origin, "unknown layer \"" + layer + "\" (layers: " + JoinNames(Layers::Names()) + ")");
    } else if (key == "active") {
        FieldTraits<bool>::Read(node.active, value, context);
    } else if (key == "position") {
        FieldTraits<Vec3>::Read(node.position, value, context);
    } else if (key == "rotation") {
        FieldTraits<Quat>::Read(node.rotation, value, context);
    } else if (key == "scale") {
        // A bare number is shorthand for uniform scale: 2 means 2 on every axis.
        if (value.is_number())
            node.scale = Vec3(detail::ReadNumber(value, context));
        else
            FieldTraits<Vec3>::Read(node.scale, value, context);
    }
}

// Checks the type and the field names against the registry. Values are stored unconverted, so one
// of the wrong kind passes here. The "type" key picks the component and is never stored as a
// field.
ComponentSpec TemplateParser::ParseComponent(const nlohmann::json& json, const Origin& origin, int scope) {
    if (!json.is_object())
        Fail(origin, std::string("expected a component object, found ") + detail::KindOf(json));
    auto typeIt = json.find("type");
    if (typeIt == json.end() || !typeIt->is_string()) Fail(origin, "a component needs a \"type\"");
    ComponentSpec desc;
    desc.type = typeIt->get<std::string>();
    desc.origin = origin;
    const TypeInfo* info = TypeRegistry::Instance().Find(desc.type);
    if (!info || info->kind != TypeKind::Component)
        Fail(origin.Child("type"), "unknown component type \"" + desc.type + "\"");
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "type") continue;
        if (!info->FindField(it.key()))
            Fail(origin.Child(it.key()),
                 "unknown field \"" + it.key() + "\" of " + desc.type +
                     (info->FieldNames().empty() ? " (it has no fields)"
                                                 : " (fields: " + JoinNames(info->FieldNames()) + ")"));
        desc.fields.push_back({it.key(), it.value(), origin.Child(it.key()), scope});
    }
    return desc;
}

void TemplateParser::AppendComponents(NodeSpec& node, const nlohmann::json& list, const Origin& origin,
                                      int scope) {
    if (!list.is_array())
        Fail(origin, std::string("expected a list of components, found ") + detail::KindOf(list));
    for (std::size_t i = 0; i < list.size(); ++i)
        node.components.push_back(ParseComponent(list[i], origin.Child(i), scope));
}

void TemplateParser::AppendChildren(NodeSpec& node, const nlohmann::json& list, const Origin& origin,
                                    int scope) {
    if (!list.is_array())
        Fail(origin, std::string("expected a list of objects, found ") + detail::KindOf(list));
    for (std::size_t i = 0; i < list.size(); ++i)
        node.children.push_back(ParseNode(list[i], origin.Child(i), scope));
}

// The scope is that of the file being parsed and goes unchanged to nested objects, since the same
// file wrote them. A template's own contents get new scope numbers instead.
NodeSpec TemplateParser::ParseNode(const nlohmann::json& json, const Origin& origin, int scope) {
    if (!json.is_object()) Fail(origin, std::string("expected an object, found ") + detail::KindOf(json));
    NodeSpec node;
    auto templateIt = json.find("template");
    if (templateIt != json.end()) {
        if (!templateIt->is_string()) Fail(origin.Child("template"), "expected a template path");
        const std::string path = templateIt->get<std::string>();
        if (!_content.HasTemplate(path)) Fail(origin.Child("template"), "no template \"" + path + "\"");
        const TemplateSpec& inner = _content.Template(path);
        // Works on a copy, leaving the shared template as it is. Its scopes start at 0 and are
        // moved to the next free block: with _nextScope at 1 and an inner scopeCount of 2, scopes
        // 0 and 1 become 1 and 2, and the next instance starts at 3.
        node = inner.root;
        OffsetScopes(node, _nextScope);
        _nextScope += inner.scopeCount;
    } else {
        node.name = "Object";
    }
    // Errors about the instance root should lead to where it was placed, not to the template;
    // components copied from the template keep their own origins.
    node.origin = origin;

    // The template is already in place, so these keys override it. nlohmann::json iterates keys in
    // sorted order, not file order: "children", "components" and "name" are handled before "set",
    // so a "set" path can reach children added by this same object.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Origin at = origin.Child(key);
        if (IsProperty(key)) {
            ApplyProperty(node, key, it.value(), at);
        } else if (key == "components") {
            AppendComponents(node, it.value(), at, scope);
        } else if (key == "children") {
            AppendChildren(node, it.value(), at, scope);
        } else if (key == "template") {
            continue;
        } else if (key == "set") {
            if (templateIt == json.end()) Fail(at, "\"set\" overrides only apply to a template instance");
            if (!it->is_object()) Fail(at, "expected an object of overrides by path");
            for (auto patch = it->begin(); patch != it->end(); ++patch) {
                // Looked up afresh for each patch, because an earlier patch may have added
                // children and moved the nodes.
                NodeSpec* target = node.Find(patch.key());
                if (!target)
                    Fail(at.Child(patch.key()), "no object \"" + patch.key() + "\" inside template \"" +
                                                    templateIt->get<std::string>() + "\"");
                // Passes the scope of the file that wrote "set", not the instance's, so object
                // paths in overriding values resolve from the outer root.
                ApplyPatch(*target, patch.value(), at.Child(patch.key()), scope);
            }
        } else {
            Fail(at, "unknown key \"" + key +
                         "\" (an object takes name, tag, layer, active, position, rotation, "
                         "scale, components, children, template, set)");
        }
    }
    return node;
}

// Changes a node that already exists: "components" and "children" add to its lists rather than
// replace them, and a key that is neither these nor a property is taken as a component type.
void TemplateParser::ApplyPatch(NodeSpec& node, const nlohmann::json& patch, const Origin& origin,
                                int scope) {
    if (!patch.is_object()) Fail(origin, std::string("expected an object, found ") + detail::KindOf(patch));
    // Sorted key order puts a capitalised type name ahead of "components", so such an override
    // sees the components present before this patch, not those it adds.
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        const std::string& key = it.key();
        const Origin at = origin.Child(key);
        if (IsProperty(key)) {
            ApplyProperty(node, key, it.value(), at);
            continue;
        }
        if (key == "components") {
            AppendComponents(node, it.value(), at, scope);
            continue;
        }
        if (key == "children") {
            AppendChildren(node, it.value(), at, scope);
            continue;
        }
        // "Type" or "Type#n": the n-th component of that type on the object.
        std::string type = key;
        // Without a "#" the first component of the type is meant.
        int index = 0;
        if (const auto hash = key.find('#'); hash != std::string::npos) {
            type = key.substr(0, hash);
            try {
                index = std::stoi(key.substr(hash + 1));
            } catch (...) {
                Fail(at, "expected \"Type#number\"");
            }
        }
        ComponentSpec* target = nullptr;
        int seen = 0;
        // The && keeps seen from advancing on other types. With components A, B, A and key "A#1",
        // the first A compares 0 with 1, B is passed over, and the second A matches.
        for (auto& component : node.components)
            if (component.type == type && seen++ == index) {
                target = &component;
                break;
            }
        if (!target) Fail(at, "object \"" + node.name + "\" has no " + key + " to override");
        if (!it->is_object()) Fail(at, "expected an object of field values");
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        for (auto field = it->begin(); field != it->end(); ++field) {
            const Origin fieldAt = at.Child(field.key());
            if (!info || !info->FindField(field.key()))
                Fail(fieldAt, "unknown field \"" + field.key() + "\" of " + type);
            // An override replaces value, origin and scope together. Keeping the old scope would
            // resolve the new value's paths from the template's root.
            if (FieldSpec* existing = target->FindField(field.key()))
                *existing = {field.key(), field.value(), fieldAt, scope};
            else
                target->fields.push_back({field.key(), field.value(), fieldAt, scope});
        }
    }
}

}  // namespace engine
