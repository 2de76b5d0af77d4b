#pragma once
// A template or scene after its nested template instances and overrides are expanded: a plain tree
// of objects and components with the JSON of every field and where it was written.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/math/Types.h"

namespace engine {

// Paths inside a value resolve against a scope: the root of the template (or scene) that wrote it.
// Scope ids are unique inside one expanded tree; scope 0 is the tree's own root.
struct FieldSpec {
    std::string name;
    nlohmann::json value;
    Origin origin;
    int scope = 0;
};

struct ComponentSpec {
    std::string type;
    Origin origin;
    std::vector<FieldSpec> fields;

    FieldSpec* FindField(const std::string& name);
};

struct NodeSpec {
    std::string name;
    Origin origin;
    std::optional<std::string> tag;
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
    // The scopes this node is the root of (an instance root is the root of its template's scope).
    std::vector<int> scopeRoots;

    // A descendant by a path of child names; "" is this node.
    NodeSpec* Find(const std::string& path);
};

struct TemplateSpec {
    std::string path;  // "boxes/SourceBox"
    NodeSpec root;
    int scopeCount = 1;
};

struct SceneSpec {
    std::string name;
    Origin origin;
    std::vector<std::string> installers;
    // Scene objects resolve paths from a virtual root whose children are the root objects (scope 0).
    std::vector<NodeSpec> roots;
    int scopeCount = 1;
};

}  // namespace engine
