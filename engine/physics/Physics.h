#pragma once
// Physics queries on the current World, and the project-wide table of which layers collide.
//
//     engine::RaycastHit hit;
//     if (engine::Physics::Raycast(origin, -forward, 0.3f, engine::Layers::Mask({"Obstacles", "Ground"}),
//     hit))
//         ...  // hit.collider, hit.point, hit.normal, hit.distance
#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                        RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        unsigned layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    // Layer collision table: by default every layer collides with every other. Colliders on an
    // ignored pair of layers pass through each other and give no trigger calls. Like the layer names
    // it belongs to the project (content/project.json "ignoreCollisions"), not to one World.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Everything collides again.
    static void ResetLayerCollisions();
    // The layers that colliders on `layer` collide with.
    static unsigned CollisionMask(int layer);
    // Bumped by every change of the table.
    static unsigned LayerCollisionVersion();
};

}  // namespace engine
