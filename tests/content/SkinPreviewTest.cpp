// The shop's pictures of skins, headless: every shown entry names a rendered picture of its own skin,
// asked for when its tab is first on screen and only once (reopening the shop asks for nothing new),
// and each picture's scene holds that skin's look, framed by its camera.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBakes.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/colors/SkinPowerBoxView.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/economy/ui/SkinPreview.h"
#include "game/economy/ui/SkinWidget.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

using game::SkinType;

// Whether every entry of the kind names its own picture, shown untinted.
void ExpectPictures(ShippedGame& game, SkinType type) {
    int entries = 0;
    // The true argument includes inactive objects, so entries of a tab that is not open are found
    // as well; the type check below then drops those of the other kind.
    for (game::SkinWidget* widget : game.World().FindAll<game::SkinWidget>(true)) {
        if (widget->GetAssosiatedSkinType() != type) continue;
        ++entries;
        const std::string picture = game::SkinPreviewSprite(type, widget->GetAssosiatedSkinId());
        EXPECT_TRUE(engine::SpriteBakes::WasRequested(picture)) << picture;
        for (engine::Image* icon : {widget->unlockedCableIcon.Get(), widget->selectedCableIcon.Get()}) {
            // A failed ASSERT leaves only this helper, so the calling test carries on with its
            // next step.
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->sprite, picture);
            EXPECT_EQ(icon->color, engine::Color::White()) << picture << ": a picture is shown untinted";
        }
    }
    // Without this count the loop would pass when no entry of the kind exists at all.
    EXPECT_GT(entries, 0);
}

TEST(SkinPreview, EachTabAsksForItsPicturesWhenFirstShownAndOnlyOnce) {
    // The record of requested pictures is static and outlives a single game, so it is cleared
    // before this one starts; requests left by an earlier test in the same process would spoil the
    // counts below.
    engine::SpriteBakes::Reset();
    // Stage 1 is stored because a fresh install goes straight into stage 0, while this test needs
    // the main menu to tap on.
    ShippedGame game({{"Stage", 1}, {"UnlockedCableSkins", 4}, {"UnlockedPowerBoxSkins", 3}});
    game.StartFromLoader();
    game.Seconds(0.5f);
    // A reading mark shared by the checks below: Since reports what was requested after it and
    // moves it on. That is why the boxes tab is expected to give 3 and not 4 + 3 = 7.
    std::size_t seen = 0;
    EXPECT_TRUE(engine::SpriteBakes::Since(seen).empty()) << "nothing is rendered for a shop not opened";

    game.Tap("MainMenu/SkinsShopButton");
    game.Seconds(0.6f);
    EXPECT_EQ(engine::SpriteBakes::Since(seen).size(), 4u) << "the open cables tab: one per cable skin";
    ExpectPictures(game, SkinType::Cable);

    game.Tap("Skins/Panel/PowerBoxesTabButton");
    game.Seconds(0.4f);
    EXPECT_EQ(engine::SpriteBakes::Since(seen).size(), 3u) << "the boxes tab: one per power-box skin";
    ExpectPictures(game, SkinType::PowerBox);

    game.KeyTap(engine::KeyCode::Escape);
    game.Seconds(0.6f);
    game.Tap("MainMenu/SkinsShopButton");
    game.Seconds(0.6f);
    // Tapping the cables tab explicitly covers both ways of asking again, reopening the window and
    // changing tabs, whichever tab the shop comes back on.
    game.Tap("Skins/Panel/CablesTabButton");
    game.Seconds(0.4f);
    EXPECT_TRUE(engine::SpriteBakes::Since(seen).empty()) << "reopening the shop reuses the pictures";
}

// The scene of a picture, built the way the front end builds it before it renders it.
class PreviewScene : public ::testing::Test {
protected:
    void SetUp() override {
        _game.StartFromLoader();
        _game.Seconds(0.2f);
    }
    // The picture is square, so size serves as both width and height. The depth check is needed
    // because a point behind the camera can still project to coordinates inside the square. With
    // size 160, a point at x = 160 already counts as outside.
    static bool InView(const engine::Camera& camera, const engine::Vec3& point, int size) {
        const engine::Vec3 screen = camera.WorldToScreenPoint(point, size, size);
        return screen.z > 0 && screen.x > 0 && screen.x < size && screen.y > 0 && screen.y < size;
    }
    ShippedGame _game{{{"Stage", 1}}};
    // Not made current, so building the picture's scene does not take the place of the running
    // game's world. It is declared after _game and therefore destroyed before it, while the engine
    // and its content still exist.
    engine::World _scene{/*makeCurrent=*/false};
};

TEST_F(PreviewScene, ACableShowsTheSkinsMaterialOfItsColourInFullView) {
    const game::SkinPreviewLook look{"Skins", "Cyan", {0.1f, 0.1f, 0.2f, 1.0f}, 160};
    engine::Camera* camera = game::BuildSkinPreview(_scene, SkinType::Cable, 0, look);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->Enabled()) << "never the game's camera";
    EXPECT_EQ(camera->backgroundColor, look.background);
    const auto tubes = _scene.FindAll<engine::TubeRenderer>();
    ASSERT_EQ(tubes.size(), 1u);
    const auto* cyan = _game.Engine().Content().Find<game::ElectroColorConfig>("Cyan");
    ASSERT_NE(cyan, nullptr);
    ASSERT_NE(tubes[0]->SharedMaterial(0), nullptr);
    // The expected material is looked up in the same colour config the game uses, not written out
    // here, so the test survives a change of material. Names are compared, so two material objects
    // with the same name count as equal.
    EXPECT_EQ(tubes[0]->SharedMaterial(0)->Name(), cyan->GetMaterialForCableSkin(0)->Shared()->Name());
    for (const engine::Transform* bone : tubes[0]->bones)
        EXPECT_TRUE(InView(*camera, bone->Position(), look.size)) << bone->GetGameObject().Name();
}

TEST_F(PreviewScene, APowerBoxIsItsSkinsModelInItsColour) {
    // Skin 1 is used here where the cable test uses 0, so a builder that ignored the requested id
    // and left it at 0 would be noticed.
    const game::SkinPreviewLook look{"Skins", "Magenta", {0.1f, 0.1f, 0.2f, 1.0f}, 160};
    engine::Camera* camera = game::BuildSkinPreview(_scene, SkinType::PowerBox, 1, look);
    ASSERT_NE(camera, nullptr);
    const auto views = _scene.FindAll<game::SkinPowerBoxView>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->skinId, 1);
    EXPECT_TRUE(InView(*camera, views[0]->GetTransform().Position(), look.size));
    const auto* magenta = _game.Engine().Content().Find<game::ElectroColorConfig>("Magenta");
    ASSERT_NE(magenta, nullptr);
    // A slot points at one material of one renderer: materialIndex is the position on the mesh,
    // configIndex selects which of the colour's materials for this skin belongs there. The two
    // need not be equal, so each goes to its own lookup.
    for (const game::ElectroMaterialSlots& slot : views[0]->defaultMaterialSlots) {
        ASSERT_NE(slot.meshRenderer, nullptr);
        const auto& material = slot.meshRenderer->SharedMaterial(slot.materialIndex);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->Name(), magenta->GetMaterialForPowerBox(1, slot.configIndex)->Shared()->Name());
    }
}

TEST_F(PreviewScene, MissingColourOrKindGivesNoPicture) {
    // The look names only its first two fields; the rest keep their defaults. An unknown colour
    // and a kind without a picture both yield a null camera, so callers have to check the result
    // before rendering.
    EXPECT_EQ(game::BuildSkinPreview(_scene, SkinType::Cable, 0, {"Skins", "NoSuchColour"}), nullptr);
    EXPECT_EQ(game::BuildSkinPreview(_scene, SkinType::None, 0, {"Skins", "Cyan"}), nullptr);
    EXPECT_EQ(game::SkinPreviewSprite(SkinType::None, 0), "");
}

}  // namespace
}  // namespace content_test
