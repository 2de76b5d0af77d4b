// Sources (first-frame lock, colour override), switching sources and hard links.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/colors/ElectroColorHardConnector.h"
#include "game/colors/ElectroColorSourceSwitcher.h"
#include "tests/colors/ColorBoard.h"

namespace colors_test {
namespace {

TEST(SourceTest, FirstFrameShowsAndLocksTheColour) {
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    // The log is attached before the first frame so that it catches the colour event of that
    // frame.
    ColorLog log(red->GetBaseConnector());
    EXPECT_FALSE(red->GetBaseConnector()->IsColorLocked());
    board.Frame();
    EXPECT_TRUE(red->GetBaseConnector()->IsColorLocked());
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(IdOf(log.last), "Red");
    // Once locked, the connector must ignore both ways of handing it a colour: the current colour
    // stays Red, nothing is left pending and no further event fires.
    red->GetBaseConnector()->ApplyColor(board.Color("Blue"));
    red->GetBaseConnector()->ConnectColor(board.Color("Blue"));
    EXPECT_EQ(IdOf(red->GetBaseConnector()->GetCurrentColor()), "Red");
    EXPECT_TRUE(red->GetBaseConnector()->GetPendingColors().empty());
    EXPECT_EQ(log.count, 1);
}

// The dark source sits between a red source and a socket and must behave like a plain connector:
// it takes on Red and hands it on. Had it locked itself on the first frame like a coloured source,
// Red could not get through to the socket.
TEST(SourceTest, ASourceWithoutColourStaysDarkAndUnlocked) {
    Board board;
    game::ElectroColorSource* dark = board.Source("", "Dark");
    game::ElectroColorSource* red = board.Source("Red");
    ElectroColorConnector* socket = board.Connector("Socket");
    Board::Plug(red->GetBaseConnector(), dark->GetBaseConnector());
    Board::Plug(dark->GetBaseConnector(), socket);
    board.StartSegment({dark->GetBaseConnector(), socket});
    board.Frame();
    EXPECT_FALSE(dark->GetBaseConnector()->IsColorLocked());
    EXPECT_EQ(IdOf(dark->GetBaseConnector()->GetCurrentColor()), "Red");
    EXPECT_EQ(IdOf(socket->GetCurrentColor()), "Red");
    EXPECT_EQ(socket->GetPendingColors().size(), 1u);
}

// The stored settings may replace a colour by a palette index under the colour's id.
TEST(SourceTest, StoredColourOverride) {
    // The store step runs against the settings of a fresh board for each case. The warnings number
    // is both the expected count and the switch for the closer look at the log.
    struct Case {
        std::string name;
        std::function<void(engine::StoredSettings&)> store;
        std::string expected;
        int warnings;
    };
    // Index 4 gives Blue and index 0 Black. For 9, 1000 and -1 the source keeps its authored Red
    // and one warning is logged, and the same goes for the text "4", which is not converted to a
    // number. A value under "Green" has no bearing on a red source and causes no warning.
    const std::vector<Case> cases = {
        {"none", [](engine::StoredSettings&) {}, "Red", 0},
        {"blue", [](engine::StoredSettings& s) { s.SetInt("Red", 4); }, "Blue", 0},
        {"first entry", [](engine::StoredSettings& s) { s.SetInt("Red", 0); }, "Black", 0},
        {"past the end", [](engine::StoredSettings& s) { s.SetInt("Red", 9); }, "Red", 1},
        {"far past the end", [](engine::StoredSettings& s) { s.SetInt("Red", 1000); }, "Red", 1},
        {"negative", [](engine::StoredSettings& s) { s.SetInt("Red", -1); }, "Red", 1},
        {"a text", [](engine::StoredSettings& s) { s.SetString("Red", "4"); }, "Red", 1},
        {"another colour's key", [](engine::StoredSettings& s) { s.SetInt("Green", 4); }, "Red", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        c.store(board.World().Settings());
        game::ElectroColorSource* source = board.Source("Red", "Box");
        ElectroColorConnector* socket = board.Connector("Socket");
        Board::Plug(source->GetBaseConnector(), socket);
        board.StartSegment({socket});
        // Capturing starts after the board is built, so the expected warning has to come from the
        // frame itself.
        engine::LogCapture logs;
        board.Frame();
        // The override has to arrive in three places: the source's output, its own connector and
        // the socket plugged into it.
        EXPECT_EQ(IdOf(source->output), c.expected);
        EXPECT_EQ(IdOf(source->GetBaseConnector()->GetCurrentColor()), c.expected);
        EXPECT_EQ(IdOf(socket->GetCurrentColor()), c.expected);
        EXPECT_EQ(logs.Count("Colour override \"Red\""), c.warnings);
        if (c.warnings) {
            // The warning must be the sole line logged, and it has to name the object, here "Box",
            // so that the faulty setting can be traced.
            EXPECT_EQ(logs.Lines().size(), 1u);
            EXPECT_TRUE(logs.Contains("Box")) << logs.Lines()[0];
            EXPECT_TRUE(board.World().Settings().HasKey("Red"));  // nothing stored is lost
        }
    }
}

// A source with a switcher on the same object and a child renderer for it to animate.
// ColorSwitched is a static event, so the counter would also count switches of another switcher
// alive at the same time; use one instance at a time.
struct Switching {
    Board board;
    game::ElectroColorSource* source = nullptr;
    game::ElectroColorSourceSwitcher* switcher = nullptr;
    engine::MeshRenderer* body = nullptr;
    int switched = 0;

    explicit Switching(const std::vector<std::string>& colors, float speed = 1.0f) {
        // Brightness climbs straight from 0 to 1 over a period, so "_Master" reads as the phase.
        board.Palette().blinkAnimation = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        source = board.Source("Red", "Switcher");
        engine::GameObject& root = source->GetGameObject();
        body = board.World()
                   .World()
                   .CreateObject("Body", &root.GetTransform())
                   ->AddComponent<engine::MeshRenderer>();
        body->SetSharedMaterials({std::make_shared<engine::Material>("Box")});
        // The switcher's fields are filled in after it is added but before a frame runs, so the
        // first frame already sees the colours, renderer and speed.
        switcher = root.AddComponent<game::ElectroColorSourceSwitcher>();
        for (const std::string& id : colors) switcher->colors.push_back(board.Color(id));
        switcher->rendererToAnimate = body;
        switcher->speedMultiplier = speed;
        game::ElectroColorSourceSwitcher::ColorSwitched.Add(this, [this] { ++switched; });
    }
    // The static event outlives this object, and the handler captures this; left registered, it
    // would write to a dead counter on the next switch.
    ~Switching() { game::ElectroColorSourceSwitcher::ColorSwitched.RemoveObject(this); }
    // The fallback of -1 tells a property that was never written from a brightness of 0.
    float Master() const { return body->SharedMaterial(0)->GetFloat("_Master", -1.0f); }
    void Frames(int n) { board.World().Frames(n, 0.25f); }  // switchTime is 1 s: four frames a period
};

TEST(SwitcherTest, CyclesThroughItsColours) {
    struct Case {
        std::vector<std::string> colors;
        float speed;
        std::vector<std::string> outputs;  // after the first frame, then after each further 4 frames
        bool animates;
    };
    // With fewer than two colours there is nothing to cycle, so the source keeps its own Red. With
    // two or more, the first frame already replaces Red by the first in the list. At speed 2, four
    // frames of 0.25 s advance the timer by 2 s, so Green goes to Blue and back and each sample
    // reads Green.
    const std::vector<Case> cases = {
        {{}, 1.0f, {"Red", "Red", "Red"}, false},
        {{"Green"}, 1.0f, {"Red", "Red", "Red"}, false},
        {{"Green", "Blue"}, 1.0f, {"Green", "Blue", "Green"}, true},
        {{"Green", "Blue", "Yellow"}, 1.0f, {"Green", "Blue", "Yellow", "Green"}, true},
        {{"Green", "Blue"}, 2.0f, {"Green", "Green", "Green"}, true},  // two switches per 4 frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colors.size()) + " colours at speed " + std::to_string(c.speed));
        Switching s(c.colors, c.speed);
        s.board.StartSegment({s.source->GetBaseConnector()});
        // This single frame puts the timer a quarter into the period, or half at speed 2, so the
        // samples below fall between switches and not on one.
        s.Frames(1);
        EXPECT_EQ(IdOf(s.source->output), c.outputs[0]);
        EXPECT_EQ(IdOf(s.source->GetBaseConnector()->GetCurrentColor()), c.outputs[0]);
        for (std::size_t i = 1; i < c.outputs.size(); ++i) {
            s.Frames(4);
            EXPECT_EQ(IdOf(s.source->output), c.outputs[i]) << "period " << i;
            EXPECT_EQ(IdOf(s.source->GetBaseConnector()->GetCurrentColor()), c.outputs[i]);
        }
        const int periods = static_cast<int>(c.outputs.size()) - 1;
        // At speed 2 the three outputs span 2 periods, which makes 4 switches although the sampled
        // colour never changes; the counter is what proves that they happened.
        EXPECT_EQ(s.switched, c.animates ? static_cast<int>(periods * c.speed) : 0);
        // The extra one is the pass of the segment start.
        EXPECT_EQ(s.board.passes, 1 + s.switched);  // every switch asks for a pass
        // A switcher that does not cycle must leave the material untouched, without even adding
        // the property.
        EXPECT_EQ(s.body->SharedMaterial(0)->HasProperty("_Master"), c.animates);
    }
}

TEST(SwitcherTest, PulsesOverEachPeriod) {
    Switching s({"Green", "Blue"});
    s.Frames(1);
    // One frame of 0.25 s in a 1 s period is phase 0.25, and the linear curve returns the phase
    // unchanged. Two more frames give 0.75, and the fourth completes the period.
    EXPECT_FLOAT_EQ(s.Master(), 0.25f);
    s.Frames(2);
    EXPECT_FLOAT_EQ(s.Master(), 0.75f);
    s.Frames(1);  // the period ends: switched, dark
    EXPECT_FLOAT_EQ(s.Master(), 0.0f);
    EXPECT_EQ(s.switched, 1);
    EXPECT_FLOAT_EQ(s.switcher->SwitchColorsTimer(), 0.0f);
}

// While a cable is plugged in, the box shines steadily at full brightness and its colour stays
// put, but the timer goes on wrapping unseen. After unplugging, the cycle resumes from wherever
// the timer is.
TEST(SwitcherTest, FreezesWhileSomethingIsPluggedIn) {
    Switching s({"Green", "Blue"});
    ElectroColorConnector* cable = s.board.Connector("Cable");
    s.Frames(1);
    Board::Plug(s.source->GetBaseConnector(), cable);
    s.board.StartSegment({cable});
    for (int i = 0; i < 40; ++i) {
        s.Frames(1);
        // An assert, so that a failure stops at the first bad frame and does not repeat for the
        // rest of the 40.
        ASSERT_FLOAT_EQ(s.Master(), 1.0f) << "frame " << i;
    }
    EXPECT_EQ(s.switched, 0);
    EXPECT_EQ(IdOf(s.source->output), "Green");
    // 41 frames of 0.25 s make 10.25 s, which wraps to 0.25. Ten periods have ended by then
    // without a single switch.
    EXPECT_EQ(IdOf(cable->GetCurrentColor()), "Green");
    // The timer kept running: it is where 41 frames of a quarter second leave it.
    EXPECT_FLOAT_EQ(s.switcher->SwitchColorsTimer(), 0.25f);

    Board::Unplug(s.source->GetBaseConnector(), cable);
    // From 0.25 three frames bring the timer to 1.0, so the switch falls on the third. The
    // unplugged cable goes back to Black and does not keep Green.
    s.Frames(3);
    EXPECT_EQ(s.switched, 1);
    EXPECT_EQ(IdOf(s.source->output), "Blue");
    EXPECT_EQ(IdOf(cable->GetCurrentColor()), "Black");
}

TEST(SwitcherTest, RandomStartPicksOneOfItsColours) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Fixed seeds make the runs repeatable. Seeding comes before the switcher exists, so its
        // draw follows from the seed.
        engine::Random::Seed(seed);
        Switching s({"Green", "Blue", "Yellow"});
        s.switcher->startAtRandomIndex = true;
        s.Frames(1);
        const int index = s.switcher->CurrentColorIndex();
        // Both bounds are asserted because the index is used on the list right after.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        EXPECT_EQ(s.source->output, s.switcher->colors[index]);
        // Choosing the starting colour does not count as a switch.
        EXPECT_EQ(s.switched, 0);
    }
}

// A, B and C are active, with C nested below B, and each must end up linked to the other two. Off
// is deactivated before the hard connector is added and must be left out.
TEST(HardConnectorTest, LinksItsGroupBothWaysForGood) {
    Board board;
    engine::GameObject* group = board.World().World().CreateObject("Group");
    ElectroColorConnector* a = board.Connector("A", &group->GetTransform());
    ElectroColorConnector* b = board.Connector("B", &group->GetTransform());
    ElectroColorConnector* c = board.Connector("C", &b->GetTransform());
    ElectroColorConnector* off = board.Connector("Off", &group->GetTransform());
    off->GetGameObject().SetActive(false);
    group->AddComponent<game::ElectroColorHardConnector>();

    game::ElectroColorSource* red = board.Source("Red");
    // AttachConnector links one way, so A does not list the source in return. That is why A is
    // expected to have 2 links like B and C, and not 3.
    red->GetBaseConnector()->AttachConnector(a);  // source -> group only, set up before the segment starts
    board.StartSegment({a, b, c, off});
    int events = 0;
    // Added after the source was attached, so that link is not counted. The address of the counter
    // serves as the key for removing both handlers.
    ElectroColorConnector::ConnectionEstablished.Add(&events, [&] { ++events; });
    ElectroColorConnector::ConnectionLost.Add(&events, [&] { ++events; });
    board.Frame();

    for (ElectroColorConnector* x : {a, b, c}) {
        EXPECT_EQ(x->GetAttachedConnectors().size(), 2u);
        EXPECT_EQ(x->GetHardAttachedConnectors().size(), 2u);
        // Red enters at A alone, so B and C can have it only through the hard links.
        EXPECT_EQ(IdOf(x->GetCurrentColor()), "Red");
    }
    EXPECT_TRUE(off->GetAttachedConnectors().empty());
    EXPECT_EQ(IdOf(off->GetCurrentColor()), "Black");

    a->DetachConnector(b);  // a hard link cannot be broken
    c->AttachConnector(a);  // nor made twice
    EXPECT_EQ(events, 0);
    // These events are static while the counter is a local, so the handlers have to go before the
    // test returns.
    ElectroColorConnector::ConnectionEstablished.RemoveObject(&events);
    ElectroColorConnector::ConnectionLost.RemoveObject(&events);
    EXPECT_EQ(a->GetAttachedConnectors().size(), 2u);
    EXPECT_EQ(c->GetAttachedConnectors().size(), 2u);
}

}  // namespace
}  // namespace colors_test
