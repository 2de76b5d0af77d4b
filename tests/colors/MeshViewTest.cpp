/*
 * Checks that a mesh view gives its renderer the material of its connector's colour, and that a
 * view without a connector leaves the renderer as it was. The palette is bound in the container
 * before the objects are made. Both children of the box start with the same authored material, so
 * a difference after ApplyColor is the work of the view. At the end the box is destroyed together
 * with its children.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Renderer.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorMeshRendererView.h"
#include "game/config/ElectroColorsConfig.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ElectroColorMeshRendererViewTest, TakesTheMaterialOfItsConnectorsColourAndKeepsItsLookWithoutOne) {
    testing_support::TestWorld world;
    auto& content = world.Content();
    auto* glow = static_cast<engine::MaterialAsset*>(
        content.AddAsset(std::make_unique<engine::MaterialAsset>(), "Output_Red"));
    auto* red = static_cast<game::ElectroColorConfig*>(
        content.AddAsset(std::make_unique<game::ElectroColorConfig>(), "Red"));
    red->output = glow;
    auto* colours = static_cast<game::ElectroColorsConfig*>(
        content.AddAsset(std::make_unique<game::ElectroColorsConfig>(), "Colours"));
    world.Container().Bind<game::ElectroColorsConfig>(colours);

    auto* box = world.World().CreateObject("Box");
    auto* connector = box->AddComponent<game::ElectroColorConnector>();
    auto authored = std::make_shared<engine::Material>("Standard");

    auto* lit = world.World().CreateObject("Lamp", &box->GetTransform());
    lit->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(authored);
    // The component is built by hand so that its connector and type are set before it is attached.
    // The raw pointer owns nothing for a moment, until AttachComponent takes it over.
    auto* view = std::make_unique<game::ElectroColorMeshRendererView>().release();
    view->attachedConnector = connector;
    view->type = game::ElectroColorType::Output;
    lit->AttachComponent(std::unique_ptr<engine::Component>(view),
                         engine::CallMaskOf<game::ElectroColorMeshRendererView>());

    auto* plain = world.World().CreateObject("Plain", &box->GetTransform());
    plain->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(authored);
    plain->AddComponent<game::ElectroColorMeshRendererView>();

    connector->ApplyColor(red);
    // Compares pointers: the renderer shares the asset's material instead of holding a copy.
    EXPECT_EQ(lit->GetComponent<engine::MeshRenderer>()->SharedMaterial().get(), glow->Shared().get());
    EXPECT_EQ(plain->GetComponent<engine::MeshRenderer>()->SharedMaterial().get(), authored.get());

    // Destroying the connector's object first must leave the view safe to destroy afterwards.
    engine::Destroy(box);
    world.Frames(1);
    EXPECT_EQ(world.World().ObjectCount(), 0u);
}

}  // namespace
