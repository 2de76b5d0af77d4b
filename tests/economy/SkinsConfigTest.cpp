// The skins catalogue: the power-box model lookup with its fallback to a shape's default model, the
// cable tilings by length, and models authored as templates whose shape and skin come from the
// template's own SkinPowerBoxView.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "game/config/SkinsConfig.h"

namespace economy_test {
namespace {

using game::ColorTargetType;
using game::PowerBoxSkinModel;

TEST(PowerBoxSkinViewLookup, ExactModelElseTheShapesSkinZeroElseNothing) {
    game::SkinsConfig config;
    // Tiny0 is listed before Square0 on purpose. For (Square, 4) a fallback that took the first
    // entry with skin 0, whatever its shape, would return Tiny0 and fail.
    config.powerBoxesSkinViews = {
        {{"Square1"}, ColorTargetType::Square, 1},   {{"Tiny0"}, ColorTargetType::Tiny, 0},
        {{"Square0"}, ColorTargetType::Square, 0},   {{"Square1Again"}, ColorTargetType::Square, 1},
        {{"Hexagon2"}, ColorTargetType::Hexagon, 2},
    };
    struct Case {
        ColorTargetType type;
        int skinId;
        std::string model;  // empty: nothing
    };
    const std::vector<Case> cases = {
        {ColorTargetType::Square, 1, "Square1"},  // the first of two matches
        {ColorTargetType::Square, 4, "Square0"},  // no (Square, 4): the default model, wherever it is listed
        {ColorTargetType::Tiny, 1, "Tiny0"},     {ColorTargetType::Hexagon, 2, "Hexagon2"},
        {ColorTargetType::Hexagon, 0, ""},  // a shape without a default model
        {ColorTargetType::Floor, 0, ""},
    };
    for (const Case& c : cases) {
        // The trace packs both inputs into one number: a shape whose enum value is 3 with skin 4
        // would read 304. It stays unambiguous while skin ids are below 100.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.skinId);
        // The result is a pointer that may be null, so the last comparison substitutes the word
        // "nothing" for a missing model. A failed lookup then shows as a readable mismatch instead
        // of a null dereference.
        const PowerBoxSkinModel* found = config.GetPowerBoxSkinView(c.type, c.skinId);
        if (c.model.empty())
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(found ? found->model.path : "nothing", c.model);
    }
}

// Every tiling gets its own x from 1 to 5 and a common y, so a length wired to the wrong field
// shows up by its number. None has no field of its own and must give Short's 3.
TEST(CableTiling, EachLengthHasItsOwnAndShortCoversTheRest) {
    game::SkinsConfig config;
    config.microCableTailing = {1, 1};
    config.tinyCableTailing = {2, 1};
    config.shortCableTailing = {3, 1};
    config.mediumCableTailing = {4, 1};
    config.longCableTailing = {5, 1};
    const std::vector<std::pair<game::CableLengthType, float>> cases = {
        {game::CableLengthType::Micro, 1},  {game::CableLengthType::Tiny, 2},
        {game::CableLengthType::Short, 3},  {game::CableLengthType::None, 3},
        {game::CableLengthType::Medium, 4}, {game::CableLengthType::Long, 5},
    };
    for (const auto& [type, x] : cases)
        EXPECT_EQ(config.GetTextureTailingForLengthType(type), engine::Vec2(x, 1)) << static_cast<int>(type);
}

// A content folder on disk, for what only loading can show.
class ContentFolder {
public:
    // The process id keeps test processes that run at the same time apart. Within one process the
    // path is the same for every instance, so two of them must not be alive together: the second
    // would wipe the first one's files. Clearing up front removes what an aborted run with the
    // same id left behind.
    ContentFolder()
        : _root(std::filesystem::temp_directory_path() / ("plugline-skins-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_root);
    }
    // The overload with an error code is used because an exception leaving a destructor would end
    // the whole test program.
    ~ContentFolder() {
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, and a
    // load that follows sees the full text.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = _root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

// Each row is a path under the content root and the JSON for it. Plain leaves out skinId and is
// expected to read as 0. NestedGold overrides only skinId, so its Tiny shape has to come through
// from Nested.
const char* kModelTemplates[][2] = {
    {"templates/skins/Plain.json",
     R"({ "name": "Plain", "components": [ { "type": "SkinPowerBoxView", "targetType": "Rectangle" } ] })"},
    // The view on a child, and a copy of it with its skin overridden.
    {"templates/skins/Nested.json",
     R"({ "name": "Nested", "children": [ { "name": "Body",
          "components": [ { "type": "SkinPowerBoxView", "targetType": "Tiny", "skinId": 2 } ] } ] })"},
    {"templates/skins/NestedGold.json",
     R"({ "template": "skins/Nested", "name": "NestedGold", "set": { "Body": { "SkinPowerBoxView": { "skinId": 5 } } } })"},
    {"templates/skins/NoView.json", R"({ "name": "NoView", "components": [ { "type": "MeshRenderer" } ] })"},
};

TEST(PowerBoxModels, ShapeAndSkinAreReadFromTheTemplatesView) {
    ContentFolder folder;
    for (const auto& [file, text] : kModelTemplates) folder.Write(file, text);
    folder.Write("config/Skins.json", R"({ "type": "SkinsConfig",
        "powerBoxesSkinViews": ["skins/Plain", "skins/Nested", "skins/NestedGold"] })");
    engine::ContentDatabase content(folder.Root());
    content.LoadAll();
    const auto* config = content.Find<game::SkinsConfig>("Skins");
    ASSERT_NE(config, nullptr);
    // This has to be an ASSERT, since the loop below indexes the list up to three entries and
    // would read past the end of a shorter one.
    ASSERT_EQ(config->powerBoxesSkinViews.size(), 3u);
    const std::vector<std::tuple<std::string, ColorTargetType, int>> expected = {
        {"skins/Plain", ColorTargetType::Rectangle, 0},
        {"skins/Nested", ColorTargetType::Tiny, 2},
        {"skins/NestedGold", ColorTargetType::Tiny, 5},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PowerBoxSkinModel& model = config->powerBoxesSkinViews[i];
        EXPECT_EQ(model.model.path, std::get<0>(expected[i]));
        EXPECT_EQ(model.type, std::get<1>(expected[i])) << model.model.path;
        EXPECT_EQ(model.skinId, std::get<2>(expected[i])) << model.model.path;
    }
}

TEST(PowerBoxModels, AModelThatIsNoPowerBoxOrNoTemplateIsAFaultNamingItsPlace) {
    // The first item is raw JSON, which is why template paths carry their own quotes and null does
    // not.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"skins/NoView\"", "has no SkinPowerBoxView"},
        {"\"skins/Missing\"", "no template \"skins/Missing\""},
        {"null", "needs a template path"},
    };
    for (const auto& [value, message] : cases) {
        SCOPED_TRACE(value);
        // Declared inside the loop so that each case starts from an emptied folder and deletes it
        // before the next case creates its own.
        ContentFolder folder;
        for (const auto& [file, text] : kModelTemplates) folder.Write(file, text);
        // The bad entry is placed second, after a valid one, so the expected pointer ending in /1
        // proves that the fault names the failing entry and not just the list.
        folder.Write("config/Skins.json",
                     R"({ "type": "SkinsConfig", "powerBoxesSkinViews": ["skins/Plain", )" + value + "] }");
        engine::ContentDatabase content(folder.Root());
        try {
            content.LoadAll();
            // Reached only when LoadAll returns normally; without it a load that accepted the bad
            // entry would pass unnoticed.
            ADD_FAILURE() << "loaded without a fault";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(error.Message().find(message), std::string::npos) << error.what();
            EXPECT_EQ(error.Where().pointer, "/powerBoxesSkinViews/1") << error.what();
            EXPECT_NE(error.Where().file.find("Skins.json"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace economy_test
