#pragma once
// Creating objects from templates and scenes. Every component of one instantiation is injected and
// has its fields and references set before any creation handler of the batch runs.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/NodeSpec.h"
#include "engine/math/Types.h"

namespace engine {

class Container;
class ContentDatabase;
class GameObject;
class Transform;
class World;

struct InstantiateOptions {
    // False for content checks: build, read and check, then throw the objects away untouched.
    bool runHandlers = true;
    // When set, every injected field must have a binding here (checked, not injected).
    const Container* checkInjection = nullptr;
    // World pose of the new root; otherwise the template's own pose, local to the parent.
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

// From the current content database into the current World.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templatePath, Transform* parent, const Vec3& position,
                        const Quat& rotation);

GameObject* InstantiateSpec(World& world, const ContentDatabase& content, const NodeSpec& root,
                            int scopeCount, Transform* parent, const InstantiateOptions& options = {});
std::vector<GameObject*> InstantiateScene(World& world, const ContentDatabase& content,
                                          const SceneSpec& scene, const InstantiateOptions& options = {});

}  // namespace engine
