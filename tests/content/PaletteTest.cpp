// The shipped palette: colours mix the way players expect, every colour dresses every kind of thing
// with a material of the shader that reads what the game writes on it, and switching sources blink
// within their period.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>

#include "engine/content/ContentDatabase.h"
#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "game/colors/ElectroColorInstaller.h"
#include "game/config/ElectroColorsConfig.h"

namespace content_test {
namespace {

// Checks the palette as plain data, with no game running. The content database is loaded once for
// the suite and shared through a static pointer; the tests only read it, so their order does not
// matter. Palette goes through the installer to the config it binds, and Color looks ids up in
// that config. Both dereference the shared pointer, so they work only between suite set-up and
// tear-down.
class ShippedPalette : public ::testing::Test {
protected:
    // Runs once before the first test, as loading all content for each test would repeat the same
    // work. Console logging is off only during the load and must be switched on again afterwards.
    static void SetUpTestSuite() {
        engine::Log::SetConsoleEnabled(false);
        _content = new engine::ContentDatabase(engine::build_tree::ContentDir());
        _content->LoadAll();
        engine::Log::SetConsoleEnabled(true);
    }
    static void TearDownTestSuite() {
        delete _content;
        _content = nullptr;
    }

    // The palette the game gets: the one its installer binds.
    static const game::ElectroColorsConfig& Palette() {
        // Throws because the fatal ASSERT macros need a function returning void, and this one
        // returns a reference. GoogleTest reports the exception as a failure of the running test.
        auto* installer = _content->Find<game::ElectroColorInstaller>("ElectroColorInstaller");
        if (!installer || !installer->config) throw std::runtime_error("no palette installer");
        return *installer->config;
    }
    static const game::ElectroColorConfig* Color(const std::string& id) { return Palette().GetColorById(id); }

    static inline engine::ContentDatabase* _content = nullptr;
};

TEST_F(ShippedPalette, HoldsTheFixedColoursAndThePrimariesAndSecondaries) {
    for (const char* id : {"Black", "White", "Red", "Green", "Blue", "Yellow", "Cyan", "Magenta"})
        EXPECT_NE(Color(id), nullptr) << id;
    EXPECT_EQ(Palette().colors.front(), Color("Black"))
        << "palette entry 0 is never a loading colour; the unpowered colour belongs there";
}

TEST_F(ShippedPalette, ColoursMixLikeLight) {
    struct Mix {
        const char* a;
        const char* b;
        const char* result;
    };
    // Two primaries give the secondary between them; a colour meeting one it already contains keeps
    // its colour; complements and two secondaries give white.
    const std::vector<Mix> mixes = {
        {"Red", "Green", "Yellow"},     {"Red", "Blue", "Magenta"},     {"Green", "Blue", "Cyan"},
        {"Red", "Yellow", "Yellow"},    {"Green", "Yellow", "Yellow"},  {"Red", "Magenta", "Magenta"},
        {"Blue", "Magenta", "Magenta"}, {"Green", "Cyan", "Cyan"},      {"Blue", "Cyan", "Cyan"},
        {"Red", "Cyan", "White"},       {"Green", "Magenta", "White"},  {"Blue", "Yellow", "White"},
        {"Yellow", "Cyan", "White"},    {"Yellow", "Magenta", "White"}, {"Cyan", "Magenta", "White"},
        {"White", "Red", "White"},
    };
    // Each row is tried both ways round, since a combination stores its inputs as a list while
    // mixing must not depend on order: Red + Green and Green + Red both give Yellow. The 16 rows
    // make 32 lookups.
    for (const Mix& mix : mixes) {
        SCOPED_TRACE(std::string(mix.a) + " + " + mix.b);
        EXPECT_EQ(Palette().GetMixedColor(Color(mix.a), Color(mix.b)), Color(mix.result));
        EXPECT_EQ(Palette().GetMixedColor(Color(mix.b), Color(mix.a)), Color(mix.result));
    }
    // Covers every authored combination, including ones the table above leaves out. The size is
    // asserted first because the next check indexes both inputs.
    for (const game::ColorCombination& combination : Palette().combinations) {
        ASSERT_EQ(combination.input.size(), 2u);
        EXPECT_NE(combination.input[0], combination.input[1]);
        EXPECT_NE(combination.output, nullptr);
    }
}

TEST_F(ShippedPalette, EveryColourHasAMaterialOfTheRightShaderForEveryKind) {
    // The shader must read what the game writes: cables get "_Animate" and the warning blink, boxes
    // "_Pos", "_Animate", "_AnimSpeed" and a switching source's "_Master", neon cables "_Distance".
    const std::vector<std::pair<game::ElectroColorType, std::string>> kinds = {
        {game::ElectroColorType::Cable, "Cable"},
        {game::ElectroColorType::NeonCable, "NeonCable"},
        {game::ElectroColorType::Output, "PowerBox"},
        {game::ElectroColorType::Input, "PowerBox"},
        {game::ElectroColorType::NeonSpatial, "NeonSpatial"},
        {game::ElectroColorType::NeonFlat, "NeonFlat"},
    };
    // Main colours of the cable materials seen so far. A tuple gives the set the ordering it
    // needs; alpha is left out, so two cables differing only in alpha count as the same colour.
    std::set<std::tuple<float, float, float>> cableColours;
    for (const game::ElectroColorConfig* color : Palette().colors) {
        ASSERT_NE(color, nullptr);
        SCOPED_TRACE(color->Id());
        // Output and Input are separate kinds that expect the same shader, so a colour must answer
        // for both even if it uses one material twice.
        for (const auto& [kind, shader] : kinds) {
            engine::MaterialAsset* material = color->GetMaterialForType(kind);
            ASSERT_NE(material, nullptr) << "kind " << static_cast<int>(kind);
            EXPECT_EQ(material->shader, shader) << material->Id();
        }
        // Exactly one skin, and skin 0 is the very material the Cable kind gives, so both lookups
        // dress a cable alike.
        EXPECT_EQ(color->cableSkins.size(), 1u);
        EXPECT_EQ(color->GetMaterialForCableSkin(0),
                  color->GetMaterialForType(game::ElectroColorType::Cable));
        EXPECT_GT(color->particlesColor.a, 0.0f);
        EXPECT_GT(color->userInterfaceWidgetColor.a, 0.0f);
        const engine::Color cable =
            color->GetMaterialForType(game::ElectroColorType::Cable)->Shared()->MainColor();
        // insert returns false in second when the value is already there, which makes the later of
        // two matching colours fail, named by the trace above.
        EXPECT_TRUE(cableColours.insert({cable.r, cable.g, cable.b}).second) << "a cable colour used twice";
    }
}

TEST_F(ShippedPalette, SwitchingSourcesBlinkWithinTheirPeriod) {
    EXPECT_GT(Palette().switchTime, 0.5f);
    EXPECT_FALSE(Palette().blinkAnimation.Empty());
    // Starts at the opposite ends of the range, so the first sample replaces both unless it
    // already sits at a limit.
    float low = 1.0f, high = 0.0f;
    // Takes 101 samples from 0.00 to 1.00 in steps of 0.01, both ends included; i = 25 reads the
    // curve at 0.25.
    for (int i = 0; i <= 100; ++i) {
        const float brightness = Palette().blinkAnimation.Evaluate(static_cast<float>(i) / 100.0f);
        EXPECT_GE(brightness, 0.0f);
        EXPECT_LE(brightness, 1.0f);
        low = std::min(low, brightness);
        high = std::max(high, brightness);
    }
    // An exact comparison: no sample may exceed 1, and at least one must reach it. A curve peaking
    // at 0.99 fails.
    EXPECT_EQ(high, 1.0f) << "the source is fully lit for part of each period";
    EXPECT_LT(low, 0.5f) << "and visibly dims around the switch";
}

}  // namespace
}  // namespace content_test
