#pragma once
// The neon signs: one record per sign (its identity, its picture for collection displays and the
// template placed on the stage), and the tuning shared by every sign: where a sign stands, how its parts
// fade in, how the neon connection cables run, and the timing of a lit sign's companions.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"
#include "engine/math/Curve.h"
#include "engine/math/Types.h"

namespace game {

class NeonConfig : public engine::Asset {
public:
    std::string id;                // what the collection and the debug panel know the sign by: the asset id
    std::string collectionSprite;  // picture of the sign for collection displays
    engine::TemplateRef view;      // the NeonView template copied onto the stage

    void OnLoaded(const engine::ContentDatabase& content) override;
};

class NeonsConfig : public engine::Asset {
public:
    std::vector<NeonConfig*> neons;  // stage i shows entry (i mod count)
    engine::Vec3 spawnPosition{0.0f};
    engine::Vec3 spawnRotation{0.0f};  // Euler degrees
    engine::Vec3 spawnScale{1.0f};
    float hideNeonDelay = 2.0f;
    engine::Curve lightUpAnimation;      // brightness of a part over its normalised fade-in
    float lightUpAnimationSpeed = 0.5f;  // fade-in progress per second
    float lightUpDelayMin = 1.0f;
    float lightUpDelayMax = 2.0f;
    float electricityMoveTime = 0.75f;
    float electricityMoveDelayMin = 1.0f;
    float electricityMoveDelayMax = 2.0f;
    float shutDownPhysicsTime = 3.0f;
    float litUpSpeed = 3.0f;
    float segmentCableMoveSpeed = 3.0f;
    float segmentCableRotateSpeed = 5.0f;
    float animationDelay = 3.0f;   // wait before the animator speed ramp starts
    engine::Curve animationSpeed;  // animator speed over time since the ramp started
    float particlesDelayMin = 2.0f;
    float particlesDelayMax = 3.0f;

    // Every stage needs a sign, and a random range needs its ends in order.
    void OnLoaded(const engine::ContentDatabase& content) override;
};

}  // namespace game
