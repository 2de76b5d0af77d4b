// The testers' live editor lists and sets the fields of configuration assets through the content
// registry: a field the registry knows appears without code of its own, and text that does not
// convert leaves the field as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/config/ScriptableInspectorConfig.h"
#include "game/debug/ScriptableInspectorFieldWidget.h"
#include "game/debug/ScriptableInspectorList.h"
#include "game/debug/ScriptableInspectorNameWidget.h"
#include "tests/support/TestWorld.h"

namespace debug_test {
namespace {

// The two registered names are the texts a mood row accepts; the edit test uses "Sleepy" as one
// that is not among them.
enum class Mood { Calm, Wild };

// Holds one field for each kind of value the tests edit. The list test compares the rows with
// these exact defaults, so changing one here means changing its expected text there.
class TuningAsset : public engine::Asset {
public:
    float speed = 1.5f;
    int count = 3;
    bool enabled = true;
    std::string title = "plain";
    Mood mood = Mood::Calm;
    engine::Vec3 offset{1.0f, 2.0f, 3.0f};
    // Opaque red, which its row shows as #FF0000, without alpha digits.
    engine::Color tint{1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<int> steps{1, 2};
    // A plain pointer to another asset: null is shown as "-", and typing an asset's id sets it.
    TuningAsset* other = nullptr;
};

// The initialiser runs before the tests start, so the registry knows both types by the time a list
// is spawned. The order of the Field calls is the order of the rows: speed is row 1 under its
// heading and other is row 9.
const bool registered = [] {
    engine::RegisterEnum<Mood>("TestMood", {{"Calm", Mood::Calm}, {"Wild", Mood::Wild}});
    engine::RegisterAsset<TuningAsset>("TestTuningAsset")
        .Field("speed", &TuningAsset::speed)
        .Field("count", &TuningAsset::count)
        .Field("enabled", &TuningAsset::enabled)
        .Field("title", &TuningAsset::title)
        .Field("mood", &TuningAsset::mood)
        .Field("offset", &TuningAsset::offset)
        .Field("tint", &TuningAsset::tint)
        .Field("steps", &TuningAsset::steps)
        .Field("other", &TuningAsset::other);
    // The value is of no interest; it only gives the initialiser something to store.
    return true;
}();

// gtest builds a new fixture for each test, so edits to the two assets do not carry over from one
// test to the next.
class LiveEditor : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // Ownership moves to the world's content, and the pointer returned is only borrowed. The
        // id matters twice: headings show it, and reference fields are set by it.
        auto make = [&](const std::string& id) {
            auto asset = std::make_unique<TuningAsset>();
            return static_cast<TuningAsset*>(world.Content().AddAsset(std::move(asset), id));
        };
        first = make("TuningA");
        second = make("TuningB");
        world.AddTemplate(
            "test/NameRow",
            R"({"name": "NameRow", "components": [{"type": "ScriptableInspectorNameWidget", "nameLabel": "Name"}],
            "children": [{"name": "Name", "components": [{"type": "Label"}]}]})");
        // The value label sits under the button, so the tests read a row's value at Value/Text and
        // its field name at Name.
        world.AddTemplate("test/FieldRow", R"({"name": "FieldRow",
            "components": [{"type": "ScriptableInspectorFieldWidget", "nameLabel": "Name", "valueLabel": "Value/Text", "valueButton": "Value"}],
            "children": [{"name": "Name", "components": [{"type": "Label"}]},
                         {"name": "Value", "components": [{"type": "Button"}], "children": [{"name": "Text", "components": [{"type": "Label"}]}]}]})");
        world.AddTemplate("test/List", R"({"name": "List", "components": [{"type": "ScriptableInspectorList",
            "nameWidget": "test/NameRow", "fieldWidget": "test/FieldRow"}]})");
        // The order here decides the order of the rows: TuningA takes rows 0 to 9 and TuningB rows
        // 10 to 19.
        config.configs = {first, second};
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // The rows under the list, after its first frame.
    engine::GameObject* SpawnList() {
        engine::GameObject* list = world.Spawn("test/List");
        // The config has to be in place before the frame below, after which the rows are expected
        // to exist.
        list->GetComponent<game::ScriptableInspectorList>()->config = &config;
        world.Frames(1);
        return list;
    }
    // The index counts headings too. Rows 0 and 10 are headings without a field widget, so only 1
    // to 9 and 11 to 19 are of use here.
    game::ScriptableInspectorFieldWidget* Row(engine::GameObject* list, int index) {
        return list->GetTransform()
            .Children()[static_cast<std::size_t>(index)]
            ->GetGameObject()
            .GetComponent<game::ScriptableInspectorFieldWidget>();
    }
    // The path must lead to an object with a Label, since nothing is checked for null on the way.
    static std::string Text(engine::GameObject& row, const std::string& path) {
        return row.GetTransform().Find(path)->GetGameObject().GetComponent<engine::Label>()->text;
    }

    testing_support::TestWorld world;
    game::ScriptableInspectorConfig config;
    TuningAsset* first = nullptr;
    TuningAsset* second = nullptr;
};

TEST_F(LiveEditor, ListsEveryAssetThenEveryRegisteredFieldInOrder) {
    engine::GameObject* list = SpawnList();
    const auto& rows = list->GetTransform().Children();
    const std::vector<std::string> fields = {"speed",  "count", "enabled", "title", "mood",
                                             "offset", "tint",  "steps",   "other"};
    // Two assets with one heading and nine fields each make 20 rows.
    ASSERT_EQ(rows.size(), 2 * (1 + fields.size()));
    for (int asset = 0; asset < 2; ++asset) {
        // Each asset spans ten rows, so the headings are rows 0 and 10, and field f of the second
        // asset is row 11 + f.
        engine::GameObject& heading = rows[asset * (1 + fields.size())]->GetGameObject();
        EXPECT_EQ(Text(heading, "Name"),
                  std::string(asset == 0 ? "TuningA" : "TuningB") + " (TestTuningAsset)");
        for (std::size_t f = 0; f < fields.size(); ++f)
            EXPECT_EQ(Text(rows[asset * (1 + fields.size()) + 1 + f]->GetGameObject(), "Name"), fields[f]);
    }
    struct Shown {
        int row;
        const char* text;
    };
    // Only the first asset's rows are compared. Floats keep a decimal even when whole, as in 1.0,
    // while integers show none, and strings appear without quotes.
    for (const Shown& s :
         {Shown{1, "1.5"}, Shown{2, "3"}, Shown{3, "true"}, Shown{4, "plain"}, Shown{5, "Calm"},
          Shown{6, "[1.0,2.0,3.0]"}, Shown{7, "#FF0000"}, Shown{8, "[1,2]"}, Shown{9, "-"}}) {
        SCOPED_TRACE(s.row);
        EXPECT_EQ(Text(Row(list, s.row)->GetGameObject(), "Value/Text"), s.text);
    }
}

// The cases run in order on one asset and build on each other: a refused text is checked against
// the value the last accepted one left, so "fast" must leave the 2.25 written just before it.
// Reordering the table breaks this.
TEST_F(LiveEditor, TextThatConvertsIsWrittenAndTextThatDoesNotIsIgnored) {
    engine::GameObject* list = SpawnList();
    second->other = nullptr;
    struct Case {
        int row;
        const char* text;
        bool written;
        // Called after the edit, so it reads the field as it is then.
        std::function<bool()> holds;
    };
    // Conversion is strict: 7.5 is refused for an integer instead of being cut to 7, 1 is not a
    // bool, and a vector needs all three numbers. A string takes any of these as it stands, so
    // "42" becomes the title.
    const std::vector<Case> cases = {
        {1, "2.25", true, [&] { return first->speed == 2.25f; }},
        {1, "fast", false, [&] { return first->speed == 2.25f; }},
        {2, "7", true, [&] { return first->count == 7; }},
        {2, "7.5", false, [&] { return first->count == 7; }},
        {3, "false", true, [&] { return !first->enabled; }},
        {3, "1", false, [&] { return !first->enabled; }},
        {4, "42", true, [&] { return first->title == "42"; }},
        {5, "Wild", true, [&] { return first->mood == Mood::Wild; }},
        {5, "Sleepy", false, [&] { return first->mood == Mood::Wild; }},
        {6, "[0, 0.5, -1]", true, [&] { return first->offset == engine::Vec3(0.0f, 0.5f, -1.0f); }},
        {6, "[1, 2]", false, [&] { return first->offset == engine::Vec3(0.0f, 0.5f, -1.0f); }},
        {7, "#00FF00", true, [&] { return first->tint == engine::Color(0, 1, 0, 1); }},
        {8, "[4, 5, 6]", true,
         [&] {
             return first->steps == std::vector<int>{4, 5, 6};
         }},
        {8, "[4, \"x\"]", false,
         [&] {
             // The 4 converts and the "x" does not; the old three steps must remain, with no
             // half-written list.
             return first->steps == std::vector<int>{4, 5, 6};
         }},
        {9, "TuningB", true, [&] { return first->other == second; }},
        {9, "NoSuchAsset", false, [&] { return first->other == second; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.text);
        // A fresh capture for each case, so the count covers this one edit: one message when the
        // text is refused, none when it is written.
        engine::LogCapture log;
        EXPECT_EQ(Row(list, c.row)->OnTextEdited(c.text), c.written);
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(log.Count("Live editor: "), c.written ? 0 : 1);
        // The row shows what the field holds now.
        EXPECT_EQ(Text(Row(list, c.row)->GetGameObject(), "Value/Text"), Row(list, c.row)->ValueText());
    }
    EXPECT_EQ(second->speed, 1.5f);  // the other asset is untouched
}

TEST_F(LiveEditor, TypingIntoAValueSetsItOnReturnAndEscapeLeavesItAlone) {
    engine::GameObject* list = SpawnList();
    game::ScriptableInspectorFieldWidget* speed = Row(list, 1);
    auto* input = &world.World().EnsureSystem<engine::InputSystem>();
    // Press and release each get a frame of their own, so three calls in a row count as three
    // separate key presses.
    auto key = [&](engine::KeyCode code) {
        input->FeedKey(code, true);
        world.Frames(1);
        input->FeedKey(code, false);
        world.Frames(1);
    };
    // Editing starts from the text shown, "1.5", so it takes three backspaces to empty it.
    speed->valueButton->Click();
    EXPECT_TRUE(speed->IsEditing());
    key(engine::KeyCode::Backspace);
    key(engine::KeyCode::Backspace);
    key(engine::KeyCode::Backspace);
    input->FeedText("4");
    world.Frames(1);
    // The bar is part of the label only while editing. Had the old text not been erased, this
    // would read 1.54 and the bar.
    EXPECT_EQ(Text(speed->GetGameObject(), "Value/Text"), "4|");
    key(engine::KeyCode::Return);
    EXPECT_FALSE(speed->IsEditing());
    EXPECT_EQ(first->speed, 4.0f);

    speed->valueButton->Click();
    // Typed after the existing "4.0" this makes 4.099, which would convert, so the field stays at
    // 4 only because Escape drops the text.
    input->FeedText("99");
    world.Frames(1);
    key(engine::KeyCode::Escape);
    EXPECT_FALSE(speed->IsEditing());
    EXPECT_EQ(first->speed, 4.0f);
    EXPECT_EQ(Text(speed->GetGameObject(), "Value/Text"), "4.0");

    // Only one value is edited at a time.
    game::ScriptableInspectorFieldWidget* count = Row(list, 2);
    speed->valueButton->Click();
    // No frame runs between the two clicks, so the second click itself has to end the edit on the
    // speed row.
    count->valueButton->Click();
    EXPECT_FALSE(speed->IsEditing());
    EXPECT_TRUE(count->IsEditing());
}

}  // namespace
}  // namespace debug_test
