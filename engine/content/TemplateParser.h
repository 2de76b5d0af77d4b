#pragma once
// Turns the JSON of a scene or template into an expanded NodeSpec tree.
//
// An object:   { "name": "Box", "tag": "Obstacle", "layer": "Ground", "active": true,
//                "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                "components": [ { "type": "ElectroColorSource", "color": "Red" } ],
//                "children": [ ... ] }
// An instance: { "template": "boxes/SourceBox", "name": "Source", "position": [1, 0, 0],
//                "set": { "": { "ElectroColorSource": { "color": "Blue" } },
//                         "Socket": { "active": false } },
//                "children": [ ... ], "components": [ ... ] }
// In "set", each key is a path inside the instance ("" is its root); a patch may set the object's own
// properties, add "components" and "children", and override fields of a component by its type
// ("Type", or "Type#1" for the second of that type). Object paths written in a value resolve against
// the root of the file that wrote the value.
#include <nlohmann/json.hpp>

#include "engine/content/NodeSpec.h"

namespace engine {

class ContentDatabase;

class TemplateParser {
public:
    TemplateParser(const ContentDatabase& content, int firstFreeScope)
        : _content(content), _nextScope(firstFreeScope) {}

    NodeSpec ParseNode(const nlohmann::json& json, const Origin& origin, int scope);
    int ScopeCount() const { return _nextScope; }

private:
    ComponentSpec ParseComponent(const nlohmann::json& json, const Origin& origin, int scope);
    void ApplyProperty(NodeSpec& node, const std::string& key, const nlohmann::json& value,
                       const Origin& origin);
    void ApplyPatch(NodeSpec& node, const nlohmann::json& patch, const Origin& origin, int scope);
    void AppendComponents(NodeSpec& node, const nlohmann::json& list, const Origin& origin, int scope);
    void AppendChildren(NodeSpec& node, const nlohmann::json& list, const Origin& origin, int scope);

    const ContentDatabase& _content;
    int _nextScope;
};

}  // namespace engine
