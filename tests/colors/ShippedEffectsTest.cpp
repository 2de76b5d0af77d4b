// The shipped effects as the views rely on them: every plug and socket point bursts, every power-box
// model has an effect for each colour a box can come to expect (authored, or given by a stored
// override), opens on "Open" and lights up on "LitUp", and the gameplay window carries the mixing hint.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/loop/Engine.h"
#include "game/config/ElectroColorsConfig.h"

namespace colors_test {
namespace {

// Checks the content as data: the templates are loaded once for the suite and searched as node
// specs, and no game object is created from them. The tests share the one database and only read
// it, so their order does not matter.
class ShippedEffects : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new engine::ContentDatabase(engine::EngineOptions{}.contentRoot);
        content->LoadAll();
    }
    // Clearing the pointer leaves nothing dangling after the suite; a repeated run loads the
    // content afresh.
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }

    // Visits a node before its children, depth first. The tests start with an empty path, so the
    // root's own name never shows up: a "Lid" below "Body" is reported as "Body/Lid", and the root
    // itself as "".
    static void Walk(const engine::NodeSpec& node, const std::string& path,
                     const std::function<void(const engine::NodeSpec&, const std::string&)>& visit) {
        visit(node, path);
        for (const engine::NodeSpec& child : node.children)
            Walk(child, path.empty() ? child.name : path + "/" + child.name, visit);
    }
    // Looks at this node alone, not at its children, and gives the first component of the type or
    // null. The pointer leads into the loaded template, so it must not outlive the content.
    static const engine::ComponentSpec* Component(const engine::NodeSpec& node, const std::string& type) {
        for (const engine::ComponentSpec& component : node.components)
            if (component.type == type) return &component;
        return nullptr;
    }
    // A missing field comes back as JSON null. Callers build on that: null is not a string, counts
    // as empty and loops zero times, but get<std::string>() on it throws and so fails the test.
    static nlohmann::json Field(const engine::ComponentSpec& component, const std::string& name) {
        for (const engine::FieldSpec& field : component.fields)
            if (field.name == name) return field.value;
        return nullptr;
    }
    // A parameter that names no kind counts as "Bool", so it can satisfy a search for "Bool" but
    // not one for "Trigger".
    static bool HasParameter(const engine::ComponentSpec& animator, const std::string& name,
                             const std::string& kind) {
        for (const nlohmann::json& parameter : Field(animator, "parameters"))
            if (parameter.value("name", "") == name && parameter.value("kind", "Bool") == kind) return true;
        return false;
    }
    static std::vector<std::string> SkinModels() {
        std::vector<std::string> paths;
        // rfind with position 0 is a prefix test. The view has to sit on the template's root; one
        // on a child does not make the template a model here.
        for (const std::string& path : content->TemplatePaths())
            if (path.rfind("skins/", 0) == 0 && Component(content->Template(path).root, "SkinPowerBoxView"))
                paths.push_back(path);
        return paths;
    }

    static inline engine::ContentDatabase* content = nullptr;
};

TEST_F(ShippedEffects, EveryPlugAndSocketPointBursts) {
    for (const std::string path : {"cables/Plug", "boxes/Socket", "cables/PlugSocket"}) {
        int points = 0;
        Walk(content->Template(path).root, "", [&](const engine::NodeSpec& node, const std::string& at) {
            if (!Component(node, "AttachementPoint")) return;
            ++points;
            // Both components must be on the same direct child of the point. A particle system
            // deeper down, or split from its view, does not count.
            bool bursts = false;
            for (const engine::NodeSpec& child : node.children)
                bursts = bursts || (Component(child, "ElectroColorConnectorParticleSystemView") &&
                                    Component(child, "ParticleSystem"));
            EXPECT_TRUE(bursts) << path << " " << at;
        });
        // Also keeps the test from passing on nothing: without a point, the check above would
        // never run.
        EXPECT_EQ(points, 1) << path;
    }
}

TEST_F(ShippedEffects, EveryPowerBoxModelHasAnEffectPerExpectableColourAndBothAnimations) {
    // Colours a target may expect: any authored one, and any a stored override can give (indices 1 to
    // count - 2 of the palette).
    std::set<std::string> expectable;
    const auto palettes = content->AssetsOfType<game::ElectroColorsConfig>();
    // Stops here unless there is exactly one palette, since the next line indexes the first.
    ASSERT_EQ(palettes.size(), 1u);
    const auto& colors = palettes[0]->colors;
    // Comparing i + 1 with the size avoids size() - 1, which would wrap around for an empty
    // palette. With six colours the loop takes indices 1 to 4.
    for (std::size_t i = 1; i + 1 < colors.size(); ++i) expectable.insert(colors[i]->Id());
    for (const std::string& path : content->TemplatePaths())
        Walk(content->Template(path).root, "", [&](const engine::NodeSpec& node, const std::string&) {
            if (const engine::ComponentSpec* target = Component(node, "ElectroColorTarget")) {
                // A target without an authored colour yields null here and adds nothing.
                const nlohmann::json expected = Field(*target, "expectedColor");
                if (expected.is_string()) expectable.insert(expected.get<std::string>());
            }
        });

    const std::vector<std::string> models = SkinModels();
    ASSERT_FALSE(models.empty());
    for (const std::string& path : models) {
        SCOPED_TRACE(path);
        const engine::NodeSpec& root = content->Template(path).root;
        // A multiset keeps duplicates, so two effects for one colour show up as a count of 2 and
        // fail the check for exactly one.
        std::multiset<std::string> effects;
        bool opens = false;
        Walk(root, "", [&](const engine::NodeSpec& node, const std::string& at) {
            if (const engine::ComponentSpec* effect =
                    Component(node, "ElectroColorTargetParticleSystemController")) {
                EXPECT_TRUE(Component(node, "ParticleSystem")) << at;
                effects.insert(Field(*effect, "assosiatedColor").get<std::string>());
            }
            if (Component(node, "ElectroColorTargetAnimationController")) {
                const engine::ComponentSpec* animator = Component(node, "Animator");
                // Holds the result of the last controller visited; each one is checked on the spot
                // as well. The check after the walk is there for a model with no controller at
                // all, where this stays false.
                opens = animator && HasParameter(*animator, "Open", "Trigger");
                EXPECT_TRUE(opens) << at << ": no animator with the trigger \"Open\"";
            }
        });
        // Effects for colours outside the expectable set are not looked at, so a model may carry
        // extra ones.
        for (const std::string& color : expectable) EXPECT_EQ(effects.count(color), 1u) << color;
        EXPECT_TRUE(opens);
        // This animator must be on the model's root, unlike the one with "Open", which is looked
        // for beside its controller on whichever node has it.
        const engine::ComponentSpec* animator = Component(root, "Animator");
        EXPECT_TRUE(Component(root, "SkinPowerBoxAnimationController"));
        EXPECT_TRUE(animator && HasParameter(*animator, "LitUp", "Bool"));
    }
}

TEST_F(ShippedEffects, TheGameplayWindowShowsTheMixingHint) {
    int hints = 0;
    Walk(content->Template("ui/windows/GameplayWindow").root, "",
         [&](const engine::NodeSpec& node, const std::string&) {
             if (const engine::ComponentSpec* hint = Component(node, "ElectroColorsMixerWidget")) {
                 ++hints;
                 EXPECT_TRUE(Component(node, "CanvasGroup"));
                 // A missing field is null, which counts as empty, so it fails here just like an
                 // empty list.
                 EXPECT_FALSE(Field(*hint, "colorImagePairs").empty());
             }
         });
    EXPECT_EQ(hints, 1);
}

}  // namespace
}  // namespace colors_test
