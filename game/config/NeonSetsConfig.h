#pragma once
// The neon sets: which signs belong together, the widget that lists a set in the collection window and
// the scene that shows a claimed or viewed set, and where that scene is placed.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"
#include "engine/math/Types.h"

namespace game {

class NeonConfig;

class NeonSetConfig : public engine::Asset {
public:
    std::string setId;  // part of the stored key "NeonSet_" + setId
    std::string setName;
    std::vector<NeonConfig*> neonsInSet;  // in icon order
    engine::TemplateRef uiWidget;         // root carries a NeonSetWidget
    engine::TemplateRef neonSetView;      // root carries a NeonSetView
    // Run-time state: the stored claim replaces whatever the asset says at the controller's first frame.
    bool claimed = false;

    void OnLoaded(const engine::ContentDatabase& content) override;
};

// The set's name in the player's language: the text "neonset." + setId where a table has it (as an
// argument that Localization resolves), else `setName`.
std::string SetNameArgument(const NeonSetConfig& set);

class NeonSetsConfig : public engine::Asset {
public:
    std::vector<NeonSetConfig*> neonSets;  // in display order
    engine::Vec3 neonSetSpawnPosition{0.0f};
    engine::Vec3 neonSetSpawnRotation{0.0f};  // Euler degrees

    void OnLoaded(const engine::ContentDatabase& content) override;
};

}  // namespace game
