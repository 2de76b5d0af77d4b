/*
 * Builds live objects from template and scene specs in two passes inside one world batch. The
 * first pass creates the object tree with its components and queues each component with its spec;
 * the second reads the queued fields, when the whole tree exists and paths can point forward as
 * well as back. Success ends the batch and returns the objects, while an exception or a run
 * without handlers aborts it and destroys what was built. One Builder serves one instantiation and
 * holds the state both passes share.
 */
#include "engine/content/Instantiate.h"

#include "engine/container/Container.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Both pointers are borrowed: desc points into the NodeSpec tree, which must stay alive and
// unmoved until ReadFields is done.
struct PendingComponent {
    Component* component;
    const ComponentSpec* desc;
};

class Builder {
public:
    // Scopes are numbered from 0 to scopeCount - 1, and a slot stays null until Build meets the
    // node that marks it.
    Builder(World& world, const ContentDatabase& content, int scopeCount)
        : _world(world), _content(content), _scopeRoots(static_cast<std::size_t>(scopeCount), nullptr) {}

    GameObject* Build(const NodeSpec& node, Transform* parent) {
        GameObject* object = _world.CreateObject(node.name, parent);
        // Recorded at once, so that an exception later in Build still leaves the object on the
        // list for DestroyCreated.
        _created.push_back(object);
        if (node.tag) object->SetTag(*node.tag);
        object->SetLayer(node.layer);
        Transform& t = object->GetTransform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        if (!node.active) object->SetActive(false);
        // One node may be the root of several scopes. Numbers out of range are skipped, and if two
        // nodes mark the same scope the one built later wins.
        for (int scope : node.scopeRoots)
            if (scope >= 0 && scope < static_cast<int>(_scopeRoots.size())) _scopeRoots[scope] = object;
        for (const auto& desc : node.components) {
            const TypeInfo* info = TypeRegistry::Instance().Find(desc.type);
            if (!info || !info->createComponent)
                throw ContentError(desc.origin, "cannot create component \"" + desc.type + "\"");
            auto component = info->createComponent();
            Component* raw = component.get();
            object->AttachComponent(std::move(component), info->callMask, /*deferCreation=*/true);
            _pending.push_back({raw, &desc});
        }
        for (const auto& child : node.children) Build(child, &t);
        return object;
    }

    // Scene files resolve their own paths from the list of root objects.
    void SetSceneRoots(std::vector<GameObject*> roots) { _sceneRoots = std::move(roots); }

    // In a scene, scope 0 has many roots, so the first part of the path picks one: "House/Door"
    // looks for Door under the root House. If it is not there, the search goes on to the next root
    // called House. Other scopes search below their single root.
    GameObject* Resolve(int scope, std::string_view path) const {
        if (scope == 0 && !_sceneRoots.empty()) {
            const auto slash = path.find('/');
            const std::string_view head = path.substr(0, slash);
            for (GameObject* root : _sceneRoots) {
                if (root->Name() != head) continue;
                if (slash == std::string_view::npos) return root;
                if (Transform* found = root->GetTransform().Find(path.substr(slash + 1)))
                    return &found->GetGameObject();
            }
            return nullptr;
        }
        if (scope < 0 || scope >= static_cast<int>(_scopeRoots.size()) || !_scopeRoots[scope]) return nullptr;
        Transform* found = _scopeRoots[scope]->GetTransform().Find(path);
        return found ? &found->GetGameObject() : nullptr;
    }

    void ReadFields(const Container* checkInjection) {
        for (const auto& [component, desc] : _pending) {
            // Not tested for null, because Build has already thrown for a type the registry does
            // not know.
            const TypeInfo* info = TypeRegistry::Instance().Find(desc->type);
            for (const auto& field : desc->fields) {
                const FieldInfo* reader = info->FindField(field.name);
                ReadContext context;
                context.origin = field.origin;
                context.content = &_content;
                // The scope belongs to the field, not the component, so two fields of one
                // component may resolve their paths from different roots.
                const int scope = field.scope;
                context.resolveObject = [this, scope](std::string_view path) { return Resolve(scope, path); };
                if (!reader) context.Fail("unknown field \"" + field.name + "\" of " + desc->type);
                reader->read(static_cast<Object*>(component), field.value, context);
            }
            if (checkInjection) {
                const std::string missing = checkInjection->MissingFor(*component);
                if (!missing.empty()) throw ContentError(desc->origin, missing);
            }
        }
    }

    // Throws away everything built so far (a failed or check-only instantiation).
    void DestroyCreated() {
        // Keeps only the objects whose parent was not built here. A parent passed in by the caller
        // is not in _created, so the tree hung under it counts as a root and the parent itself
        // stays. The list is finished before anything is destroyed, since the loop reads the
        // transform of every built object.
        std::vector<GameObject*> roots;
        for (GameObject* object : _created) {
            const Transform* parent = object->GetTransform().Parent();
            bool parentBuilt = false;
            for (GameObject* other : _created) parentBuilt |= parent == &other->GetTransform();
            if (!parentBuilt) roots.push_back(object);
        }
        for (GameObject* root : roots) _world.DestroyImmediate(root);
        _created.clear();
    }

private:
    World& _world;
    const ContentDatabase& _content;
    std::vector<GameObject*> _scopeRoots;
    std::vector<GameObject*> _sceneRoots;
    std::vector<GameObject*> _created;
    std::vector<PendingComponent> _pending;
};

}  // namespace

GameObject* InstantiateSpec(World& world, const ContentDatabase& content, const NodeSpec& root,
                            int scopeCount, Transform* parent, const InstantiateOptions& options) {
    Builder builder(world, content, scopeCount);
    world.BeginBatch();
    GameObject* object = nullptr;
    try {
        object = builder.Build(root, parent);
        // Set after Build, so that they replace the position and rotation written in the template.
        if (options.position) object->GetTransform().SetPosition(*options.position);
        if (options.rotation) object->GetTransform().SetRotation(*options.rotation);
        builder.ReadFields(options.checkInjection);
    } catch (...) {
        world.AbortBatch();
        builder.DestroyCreated();
        throw;
    }
    // A check-only run ends here: building and reading have already thrown for any fault they met,
    // so the objects are dropped and the caller gets null.
    if (!options.runHandlers) {
        world.AbortBatch();
        builder.DestroyCreated();
        return nullptr;
    }
    world.EndBatch();
    return object;
}

std::vector<GameObject*> InstantiateScene(World& world, const ContentDatabase& content,
                                          const SceneSpec& scene, const InstantiateOptions& options) {
    Builder builder(world, content, scene.scopeCount);
    std::vector<GameObject*> roots;
    world.BeginBatch();
    try {
        for (const auto& node : scene.roots) roots.push_back(builder.Build(node, nullptr));
        // Must come before ReadFields, which resolves the paths of scope 0 through this list.
        builder.SetSceneRoots(roots);
        builder.ReadFields(options.checkInjection);
    } catch (...) {
        world.AbortBatch();
        builder.DestroyCreated();
        throw;
    }
    if (!options.runHandlers) {
        world.AbortBatch();
        builder.DestroyCreated();
        return {};
    }
    world.EndBatch();
    return roots;
}

GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
    const ContentDatabase& content = ContentDatabase::Current();
    const TemplateSpec& desc = content.Template(templatePath);
    return InstantiateSpec(World::Current(), content, desc.root, desc.scopeCount, parent);
}

GameObject* Instantiate(std::string_view templatePath, Transform* parent, const Vec3& position,
                        const Quat& rotation) {
    const ContentDatabase& content = ContentDatabase::Current();
    const TemplateSpec& desc = content.Template(templatePath);
    InstantiateOptions options;
    options.position = position;
    options.rotation = rotation;
    return InstantiateSpec(World::Current(), content, desc.root, desc.scopeCount, parent, options);
}

}  // namespace engine
