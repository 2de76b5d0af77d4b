// The palette's lookups: mixing by the table, colours by id, and the materials of a colour with their
// fall-backs to entry 0.
#include <gtest/gtest.h>

#include "tests/colors/ColorBoard.h"

namespace colors_test {
namespace {

using game::ElectroColorType;

TEST(PaletteTest, MixingFollowsTheTableInEitherOrder) {
    Board board;
    struct Case {
        std::string a, b, expected;
    };
    // The mixed pair is looked up without regard to order, and a pair missing from the table gives
    // White. Yellow is itself a mixture, but it is treated like any other colour: with Red it has
    // no entry, so the result is White.
    const std::vector<Case> cases = {
        {"Red", "Blue", "Purple"},   {"Blue", "Red", "Purple"},  // the later Blue+Red entry never wins
        {"Green", "Blue", "Cyan"},   {"Blue", "Green", "Cyan"},  {"Green", "Red", "Yellow"},
        {"Red", "Yellow", "White"},  {"Yellow", "Red", "White"},  // no combination
        {"Purple", "Cyan", "White"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " + " + c.b);
        EXPECT_EQ(IdOf(board.Palette().GetMixedColor(board.Color(c.a), board.Color(c.b))), c.expected);
    }
}

TEST(PaletteTest, ColoursMatchAsTheSameAssetNotByName) {
    Board board;
    // A second asset that happens to be called "Red" is not the palette's red.
    auto impostor = std::make_unique<ElectroColorConfig>();
    // The id is all the two assets have in common. A lookup that compared ids would find Red +
    // Blue here and answer Purple instead of White.
    impostor->SetId("Red");
    EXPECT_EQ(IdOf(board.Palette().GetMixedColor(impostor.get(), board.Color("Blue"))), "White");
    EXPECT_EQ(board.Palette().GetMixedColor(board.Color("Red"), board.Color("Blue")), board.Color("Purple"));
}

TEST(PaletteTest, CombinationsWithFewerThanTwoInputsAreSkipped) {
    // Starts with an empty table, so the two entries added below are the only ones. The entry with
    // a single input comes first, which means the search has to step over it, without reading a
    // second input, to reach Purple.
    Board board(std::vector<Mix>{});
    board.Palette().combinations.push_back({{board.Color("Red")}, board.Color("Orange")});
    board.Palette().combinations.push_back(
        {{board.Color("Red"), board.Color("Blue")}, board.Color("Purple")});
    EXPECT_EQ(IdOf(board.Palette().GetMixedColor(board.Color("Red"), board.Color("Blue"))), "Purple");
}

TEST(PaletteTest, ColoursByIdAndTheEmptyColour) {
    Board board;
    // Compares pointers, so the lookup must return the palette's own asset. An unknown id gives
    // null and not the empty colour, so callers have to tell the two apart.
    EXPECT_EQ(board.Palette().GetColorById("Green"), board.Palette().colors[3]);
    EXPECT_EQ(board.Palette().GetColorById("green"), nullptr);  // exact, case included
    EXPECT_EQ(board.Palette().GetColorById("Nope"), nullptr);
    EXPECT_EQ(IdOf(board.Palette().GetEmptyColor()), "Black");
}

TEST(PaletteTest, MaterialForEachType) {
    Board board;
    ElectroColorConfig* red = board.Color("Red");
    // None is answered like Cable, with the first cable skin. Input has no field of its own and
    // takes entry 0 of the first power box skin.
    const std::vector<std::pair<ElectroColorType, std::string>> cases = {
        {ElectroColorType::None, "Red_cable0"},         {ElectroColorType::Cable, "Red_cable0"},
        {ElectroColorType::NeonCable, "Red_neonCable"}, {ElectroColorType::Output, "Red_output"},
        {ElectroColorType::Input, "Red_box0_0"},        {ElectroColorType::NeonSpatial, "Red_neonSpatial"},
        {ElectroColorType::NeonFlat, "Red_neonFlat"},
    };
    for (auto& [type, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(red->GetMaterialForType(type), board.Material(expected));
    }
}

TEST(PaletteTest, SkinMaterialsFallBackToEntryZero) {
    Board board;
    ElectroColorConfig* red = board.Color("Red");
    // Red has cable skins 0 and 1, so 2 is the first index past the end. Negative indices fall
    // back in the same way.
    for (auto [skin, expected] : std::vector<std::pair<int, std::string>>{{0, "Red_cable0"},
                                                                          {1, "Red_cable1"},
                                                                          {2, "Red_cable0"},
                                                                          {7, "Red_cable0"},
                                                                          {-1, "Red_cable0"}}) {
        SCOPED_TRACE("cable skin " + std::to_string(skin));
        EXPECT_EQ(red->GetMaterialForCableSkin(skin), board.Material(expected));
    }
    struct Case {
        int skin, index;
        std::string expected;
    };
    // The skin is settled before the index. When the skin falls back, the index is dropped with
    // it: skin 2 with index 1 gives Red_box0_0, not entry 1 of skin 0.
    for (const Case& c : std::vector<Case>{{0, 0, "Red_box0_0"},
                                           {1, 1, "Red_box1_1"},
                                           {1, 2, "Red_box1_0"},  // index past the skin's list: its entry 0
                                           {1, -1, "Red_box1_0"},
                                           {2, 1, "Red_box0_0"},  // skin past the list: skin 0, entry 0
                                           {-3, 1, "Red_box0_0"}}) {
        SCOPED_TRACE("power box " + std::to_string(c.skin) + "/" + std::to_string(c.index));
        EXPECT_EQ(red->GetMaterialForPowerBox(c.skin, c.index), board.Material(c.expected));
    }
    // A colour with no materials has no entry 0 to fall back to, so these lookups give null, which
    // callers must expect.
    ElectroColorConfig bare;
    EXPECT_EQ(bare.GetMaterialForCableSkin(0), nullptr);
    EXPECT_EQ(bare.GetMaterialForPowerBox(0, 0), nullptr);
    EXPECT_EQ(bare.GetMaterialForType(ElectroColorType::Input), nullptr);
}

}  // namespace
}  // namespace colors_test
