// The colour-blind glyphs: every shipped colour has a symbol of its own, a palette that lacks one or
// shares one is reported once, naming the colour, and the glyphs on screen follow the mode, the
// colour flowing through a plug and the colour a target wants, at once when the switch is flipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/colors/ColorBlindMode.h"
#include "game/colors/ColorGlyphImage.h"
#include "game/colors/ColorGlyphRules.h"
#include "game/colors/ColorGlyphView.h"
#include "game/colors/ElectroColorInstaller.h"
#include "game/feedback/ui/ColorBlindToggle.h"
#include "tests/colors/ColorBoard.h"

namespace colors_test {
namespace {

// Runs the setup before the component is attached, so its fields are already filled when the
// object first calls it. AddComponent would attach it with defaults first. The object owns the
// result.
template <class T>
T* AddConfigured(engine::GameObject* object, const std::function<void(T&)>& setup) {
    auto component = std::make_unique<T>();
    setup(*component);
    T* raw = component.get();
    object->AttachComponent(std::move(component), engine::CallMaskOf<T>());
    return raw;
}

// Gives every colour of the board's palette a glyph picture and sprite named after it.
void AddGlyphs(Board& board) {
    // Ids are unique, so the pictures and sprites are too: Red gets "glyphs/Red" for both. That
    // makes a palette without faults, from which a test can spoil one thing.
    for (ElectroColorConfig* color : board.Palette().colors) {
        auto material = std::make_unique<engine::MaterialAsset>();
        material->shader = "Glyph";
        material->textures["_MainTex"].texture = "glyphs/" + color->Id();
        color->glyph = static_cast<engine::MaterialAsset*>(
            board.World().Content().AddAsset(std::move(material), "Glyph_" + color->Id()));
        color->glyphSprite = "glyphs/" + color->Id();
    }
}

// One message per line, and an empty string when there are none, so comparing with "" prints the
// faults themselves when it fails.
std::string Faults(const std::vector<engine::ContentError>& faults) {
    std::string text;
    for (const engine::ContentError& fault : faults) text += std::string(fault.what()) + "\n";
    return text;
}

TEST(ShippedGlyphs, EveryColourHasItsOwnGlyphWhosePicturesExist) {
    // Silences the console just for the loading of the whole content folder; it is switched back
    // on before the checks.
    engine::Log::SetConsoleEnabled(false);
    engine::ContentDatabase content(engine::build_tree::ContentDir());
    content.LoadAll();
    engine::Log::SetConsoleEnabled(true);
    auto* installer = content.Find<game::ElectroColorInstaller>("ElectroColorInstaller");
    // Fatal, because the palette reference below would otherwise be bound through a null pointer.
    ASSERT_TRUE(installer && installer->config);
    const game::ElectroColorsConfig& palette = *installer->config;
    EXPECT_EQ(Faults(game::CheckColorGlyphs(palette)), "");
    // A picture that is not there is drawn plain white: the symbol would be lost without a word.
    const std::filesystem::path root = engine::build_tree::ContentDir();
    for (const ElectroColorConfig* color : palette.colors) {
        // The fault check above has already reported a colour without a glyph, and that
        // expectation doesn't stop the test, so the null has to be skipped here.
        if (!color->glyph) continue;
        const std::string picture = color->glyph->textures.at("_MainTex").texture;
        EXPECT_TRUE(std::filesystem::exists(root / "textures" / (picture + ".png"))) << color->Id();
        EXPECT_TRUE(std::filesystem::exists(root / "sprites" / (color->glyphSprite + ".png"))) << color->Id();
    }
}

TEST(GlyphRules, AMissingOrSharedGlyphIsOneFaultNamingTheColour) {
    struct Case {
        const char* what;
        std::function<void(Board&)> spoil;
        const char* field;
        const char* message;
    };
    // When two colours share something, the fault names the one later in the palette. Red comes
    // before Blue in kPaletteIds, so giving Blue the glyph of Red is reported as Blue sharing with
    // Red. That case leaves Blue's sprite untouched, which keeps it to one fault.
    const std::vector<Case> cases = {
        {"no glyph", [](Board& b) { b.Color("Green")->glyph = nullptr; }, "/glyph",
         "colour Green has no glyph: the colour-blind mode cannot show it"},
        {"a glyph without a picture", [](Board& b) { b.Color("Cyan")->glyph->textures.clear(); }, "/glyph",
         "colour Cyan's glyph material Glyph_Cyan has no _MainTex picture"},
        {"a shared picture", [](Board& b) { b.Color("Blue")->glyph = b.Color("Red")->glyph; }, "/glyph",
         "colour Blue shares its glyph picture \"glyphs/Red\" with colour Red"},
        {"no sprite", [](Board& b) { b.Color("White")->glyphSprite.clear(); }, "/glyphSprite",
         "colour White has no glyphSprite: the mixing hint cannot show its glyph"},
        {"a shared sprite", [](Board& b) { b.Color("Yellow")->glyphSprite = "glyphs/Green"; }, "/glyphSprite",
         "colour Yellow shares its glyphSprite \"glyphs/Green\" with colour Green"},
    };
    for (const Case& c : cases) {
        // A new board for each case, so the damage done by one doesn't carry over to the next.
        Board board;
        AddGlyphs(board);
        // Proves the palette was faultless before the damage, so the single fault found afterwards
        // comes from it.
        ASSERT_EQ(Faults(game::CheckColorGlyphs(board.Palette())), "") << c.what;
        c.spoil(board);
        const auto faults = game::CheckColorGlyphs(board.Palette());
        // Fatal, since the lines below read the first fault.
        ASSERT_EQ(faults.size(), 1u) << c.what << ":\n" << Faults(faults);
        EXPECT_EQ(faults[0].Message(), c.message) << c.what;
        // Just the end of the pointer is compared, so the colour's place in the palette doesn't
        // matter. The slash and the end anchor still tell the fields apart: "/glyph" doesn't match
        // a pointer ending in "/glyphSprite".
        const std::string& at = faults[0].Where().pointer;
        EXPECT_TRUE(at.size() >= std::string(c.field).size() && at.ends_with(c.field))
            << c.what << ": " << at;
    }
}

// Each test gets its own board, with glyphs given to the palette before any view is created.
class GlyphViews : public ::testing::Test {
protected:
    void SetUp() override { AddGlyphs(board); }

    game::ColorGlyphView* Glyph(const std::string& name,
                                const std::function<void(game::ColorGlyphView&)>& setup) {
        engine::GameObject* object = board.World().World().CreateObject(name);
        // The renderer goes on before the view, so it is already there when the view is attached.
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->shape = engine::MeshShape::Quad;
        return AddConfigured<game::ColorGlyphView>(object, setup);
    }
    // Returns the picture's path, not the material's name. A missing material and a material
    // without a picture both give "(none)".
    static std::string MaterialOf(const game::ColorGlyphView* view) {
        const auto* renderer = view->GetGameObject().GetComponent<engine::MeshRenderer>();
        const engine::TextureProperty* picture =
            renderer->SharedMaterial(0) ? renderer->SharedMaterial(0)->GetTexture("_MainTex") : nullptr;
        return picture ? picture->texture : "(none)";
    }

    Board board;
};

TEST_F(GlyphViews, APlugShowsTheColourFlowingOnlyWhileTheModeIsOn) {
    ElectroColorConnector* plug = board.Connector("Plug");
    game::ColorGlyphView* glyph = Glyph("PlugGlyph", [&](auto& v) { v.attachedConnector = plug; });
    board.Frame();
    // Sets the colour on the connector directly, so no source, plugging or controller pass is
    // involved.
    plug->ApplyColor(board.Color("Red"));
    EXPECT_FALSE(glyph->IsShowing()) << "the mode is off on a fresh install";
    EXPECT_FALSE(board.World().Settings().HasKey("ColorBlindMode")) << "showing is not storing";

    // No frame is run between a switch and the checks after it, so a glyph that waited for the
    // next update would fail here.
    game::color_blind::Set(true);
    EXPECT_TRUE(glyph->IsShowing());
    EXPECT_EQ(MaterialOf(glyph), "glyphs/Red");
    // The default of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(board.World().Settings().GetInt("ColorBlindMode", -1), 1);

    plug->ApplyColor(board.Color("Purple"));
    EXPECT_EQ(MaterialOf(glyph), "glyphs/Purple");
    plug->ApplyColor(board.Color("Black"));
    EXPECT_EQ(MaterialOf(glyph), "glyphs/Black") << "an unpowered plug says so too";

    game::color_blind::Set(false);
    EXPECT_FALSE(glyph->IsShowing());
    EXPECT_EQ(board.World().Settings().GetInt("ColorBlindMode", -1), 0);
}

TEST_F(GlyphViews, ATargetShowsTheColourItWantsNotTheOneItGets) {
    // Written straight to the settings, before the view exists, instead of through Set, so the
    // view has to pick up the stored value without a change being announced.
    board.World().Settings().SetInt("ColorBlindMode", 1);
    game::ElectroColorTarget* target = board.Target("Yellow");
    game::ColorGlyphView* glyph = Glyph("TargetGlyph", [&](auto& v) { v.target = target; });
    board.Frame();
    EXPECT_TRUE(glyph->IsShowing()) << "the stored mode is read when the board is built";
    EXPECT_EQ(MaterialOf(glyph), "glyphs/Yellow");
    // Red arrives at the target's own connector, which sits on a child object; the glyph must
    // still show the expected Yellow.
    target->GetGameObject().GetComponentInChildren<ElectroColorConnector>()->ApplyColor(board.Color("Red"));
    EXPECT_EQ(MaterialOf(glyph), "glyphs/Yellow");
}

TEST_F(GlyphViews, TheSettingsSwitchFlipsTheModeAndEveryGlyphFollows) {
    ElectroColorConnector* plug = board.Connector("Plug");
    game::ColorGlyphView* glyph = Glyph("PlugGlyph", [&](auto& v) { v.attachedConnector = plug; });
    engine::GameObject* hintObject = board.World().World().CreateObject("HintSwatch");
    auto* hintImage = hintObject->AddComponent<engine::Image>();
    // Attached after the Image on the same object, whose sprite the checks below read.
    auto* hint =
        AddConfigured<game::ColorGlyphImage>(hintObject, [&](auto& v) { v.color = board.Color("Cyan"); });
    engine::GameObject* switchObject = board.World().World().CreateObject("ColorBlind");
    auto* button = switchObject->AddComponent<engine::Button>();
    auto* toggle = switchObject->AddComponent<game::ColorBlindToggle>();
    board.Frame();
    plug->ApplyColor(board.Color("Green"));
    // The sprite is filled in even while the mode is off; what the mode decides is whether the
    // hint shows.
    EXPECT_EQ(hintImage->sprite, "glyphs/Cyan");
    EXPECT_FALSE(toggle->CurrentlyActive());
    EXPECT_FALSE(hint->IsShowing());

    // Raises the click directly, with no pointer input and no frame afterwards, so the toggle,
    // both glyphs and the stored value have to change within the call.
    button->OnClick.Raise();
    EXPECT_TRUE(toggle->CurrentlyActive());
    EXPECT_TRUE(glyph->IsShowing());
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_EQ(board.World().Settings().GetInt("ColorBlindMode", -1), 1);

    // The second click has to bring everything back, and the setting is stored as 0, not removed.
    button->OnClick.Raise();
    EXPECT_FALSE(toggle->CurrentlyActive());
    EXPECT_FALSE(glyph->IsShowing());
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_EQ(board.World().Settings().GetInt("ColorBlindMode", -1), 0);
}

}  // namespace
}  // namespace colors_test
