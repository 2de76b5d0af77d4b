// The once-per-frame recalculation pass: what each connector of the active segment ends up showing,
// when the pass runs, and what it raises.
#include <gtest/gtest.h>

#include "tests/colors/ColorBoard.h"

namespace colors_test {
namespace {

// Sources answer in the order they were created; each is plugged into one hub connector.
TEST(PassTest, HubColourByTheColoursThatReachIt) {
    struct Case {
        std::vector<std::string> sources;
        std::string expected;  // "" = the hub keeps its previous colour and hears nothing
        // Counts the different colours that reached the hub. They are still collected when there
        // are too many for the hub to be repainted.
        std::size_t pending;
    };
    // The number of different colours decides the result: none gives Black, one gives itself, two
    // go through the mixing table, three give White, and from four on the hub is left alone. Red,
    // Blue, Red therefore counts as two and gives Purple.
    const std::vector<Case> cases = {
        {{}, "Black", 0},
        {{"Red"}, "Red", 1},
        {{"Red", "Red"}, "Red", 1},  // two sources of one colour are one colour, not a mixture
        {{"Red", "Blue"}, "Purple", 2},
        {{"Blue", "Red"}, "Purple", 2},
        {{"Blue", "Green"}, "Cyan", 2},
        {{"Red", "Yellow"}, "White", 2},  // no combination
        {{"Red", "Blue", "Red"}, "Purple", 2},
        {{"Red", "Green", "Blue"}, "White", 3},  // the table would mix two of them
        {{"Red", "Green", "Blue", "Yellow"}, "", 4},
        {{"Red", "Green", "Blue", "Yellow", "Purple"}, "", 5},
    };
    for (const Case& c : cases) {
        std::string name;
        for (auto& s : c.sources) name += s + " ";
        SCOPED_TRACE(name.empty() ? "nothing" : name);

        Board board;
        ElectroColorConnector* hub = board.Connector("Hub");
        for (const std::string& color : c.sources) Board::Plug(board.Source(color)->GetBaseConnector(), hub);
        board.StartSegment({hub});
        // Orange is not the expected result of any case, so a hub that was left alone can be told
        // from one that was repainted. It is applied before the log is attached and so is not
        // counted.
        hub->ApplyColor(board.Color("Orange"));  // what it showed before this pass
        ColorLog log(hub);
        board.Frame();

        EXPECT_EQ(hub->GetPendingColors().size(), c.pending);
        if (c.expected.empty()) {
            EXPECT_EQ(IdOf(hub->GetCurrentColor()), "Orange");
            EXPECT_EQ(log.count, 0);
        } else {
            EXPECT_EQ(IdOf(hub->GetCurrentColor()), c.expected);
            EXPECT_EQ(log.count, 1);
        }
        // The pass and the target check are reported once in every case, even when the hub itself
        // hears nothing.
        EXPECT_EQ(board.passes, 1);
        EXPECT_EQ(board.targetChecks, 1);
    }
}

TEST(PassTest, PendingColoursKeepTheOrderTheSourcesAnsweredIn) {
    Board board;
    ElectroColorConnector* hub = board.Connector("Hub");
    Board::Plug(board.Source("Blue")->GetBaseConnector(), hub);
    Board::Plug(board.Source("Red")->GetBaseConnector(), hub);
    board.StartSegment({hub});
    board.Frame();
    // Red and Blue mix to Purple in either order, so the order can only be seen in the pending
    // list. The ASSERT guards the two index accesses below.
    ASSERT_EQ(hub->GetPendingColors().size(), 2u);
    EXPECT_EQ(IdOf(hub->GetPendingColors()[0]), "Blue");
    EXPECT_EQ(IdOf(hub->GetPendingColors()[1]), "Red");
}

TEST(PassTest, NothingHappensBeforeTheFirstSegmentStarts) {
    Board board;
    ElectroColorConnector* a = board.Connector("A");
    ElectroColorConnector* b = board.Connector("B");
    Board::Plug(board.Source("Red")->GetBaseConnector(), a);
    Board::Plug(a, b);
    // Plugging normally asks for a pass, but without an active segment there is nothing to
    // evaluate and no request is kept.
    EXPECT_FALSE(board.Controller().IsRecalculationPending());
    board.World().Frames(3);
    EXPECT_EQ(board.passes, 0);
    EXPECT_EQ(board.targetChecks, 0);
    // Null, not Black: a connector has no colour until one is applied to it.
    EXPECT_EQ(a->GetCurrentColor(), nullptr);
}

TEST(PassTest, SegmentStartRunsOnePassThatPaintsEveryConnector) {
    Board board;
    ElectroColorConnector* lone = board.Connector("Lone");
    ElectroColorConnector* fed = board.Connector("Fed");
    game::ElectroColorSource* red = board.Source("Red");
    Board::Plug(red->GetBaseConnector(), fed);
    board.StartSegment({red->GetBaseConnector(), lone, fed});
    // Starting a segment only requests the pass. The colours change in the next frame.
    EXPECT_TRUE(board.Controller().IsRecalculationPending());
    board.Frame();
    EXPECT_EQ(IdOf(lone->GetCurrentColor()), "Black");
    EXPECT_EQ(IdOf(fed->GetCurrentColor()), "Red");
    EXPECT_EQ(IdOf(red->GetBaseConnector()->GetCurrentColor()), "Red");  // locked: ignores the pass
    EXPECT_EQ(board.passes, 1);
    EXPECT_EQ(board.targetChecks, 1);
    board.World().Frames(5);
    EXPECT_EQ(board.passes, 1);  // nothing changed since
}

TEST(PassTest, ABurstOfConnectionEventsGivesOnePass) {
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    ElectroColorConnector* a = board.Connector("A");
    ElectroColorConnector* b = board.Connector("B");
    ElectroColorConnector* c = board.Connector("C");
    board.StartSegment({a, b, c});
    board.Frame();
    ASSERT_EQ(board.passes, 1);

    // Attached after the first pass, so the logs count only what the burst causes.
    ColorLog logA(a), logC(c);
    int established = 0, lost = 0;
    // These events are static and outlive the test, and the handlers capture local counters. Each
    // is registered under the address of its counter, and both must be removed by that key before
    // the counters go out of scope.
    ElectroColorConnector::ConnectionEstablished.Add(&established, [&] { ++established; });
    ElectroColorConnector::ConnectionLost.Add(&lost, [&] { ++lost; });
    Board::Plug(red->GetBaseConnector(), a);
    Board::Plug(a, b);
    Board::Plug(b, c);
    Board::Unplug(a, b);
    Board::Plug(a, b);
    Board::Plug(a, b);  // already linked: no event
    ElectroColorConnector::ConnectionEstablished.RemoveObject(&established);
    ElectroColorConnector::ConnectionLost.RemoveObject(&lost);
    // A plug makes two links, one each way, and each link raises its own event. Four plugs that
    // change something give 8, the single unplug gives 2, and the repeated plug adds nothing.
    EXPECT_EQ(established, 8);
    EXPECT_EQ(lost, 2);

    board.Frame();
    // One pass belongs to the start of the segment and one to the whole burst. A and C were also
    // painted once each, not once per event.
    EXPECT_EQ(board.passes, 2);
    EXPECT_EQ(board.targetChecks, 2);
    EXPECT_EQ(logA.count, 1);
    EXPECT_EQ(logC.count, 1);
    EXPECT_EQ(IdOf(c->GetCurrentColor()), "Red");
}

TEST(PassTest, EveryPassRepaintsEvenWhenNothingChanged) {
    Board board;
    ElectroColorConnector* a = board.Connector("A");
    Board::Plug(board.Source("Red")->GetBaseConnector(), a);
    board.StartSegment({a});
    ColorLog log(a);
    board.Frame();
    // Requests a pass by hand although no link has changed. Listeners are told again with the same
    // colour, so they cannot take a call as proof of a change.
    board.Controller().RefreshElectroColors();
    board.Frame();
    EXPECT_EQ(log.count, 2);
    EXPECT_EQ(IdOf(log.last), "Red");
}

TEST(PassTest, ASourceInsideAnotherSourcesNetwork) {
    // Red box - cable - Blue box - cable - far socket: both colours reach everything but the boxes,
    // which keep their own.
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    game::ElectroColorSource* blue = board.Source("Blue");
    ElectroColorConnector* cable = board.Connector("Cable");
    ElectroColorConnector* cable2 = board.Connector("Cable2");
    ElectroColorConnector* far = board.Connector("Far");
    Board::Plug(red->GetBaseConnector(), cable);
    Board::Plug(cable, blue->GetBaseConnector());
    Board::Plug(blue->GetBaseConnector(), cable2);
    Board::Plug(cable2, far);
    board.StartSegment({red->GetBaseConnector(), cable, blue->GetBaseConnector(), cable2, far});
    board.Frame();
    EXPECT_EQ(IdOf(cable->GetCurrentColor()), "Purple");
    EXPECT_EQ(IdOf(cable2->GetCurrentColor()), "Purple");
    EXPECT_EQ(IdOf(far->GetCurrentColor()), "Purple");
    EXPECT_EQ(IdOf(red->GetBaseConnector()->GetCurrentColor()), "Red");
    EXPECT_EQ(IdOf(blue->GetBaseConnector()->GetCurrentColor()), "Blue");
    // The count includes the source's own connector and the blue box's locked one: red socket,
    // cable, blue socket, second cable, far socket. A locked connector keeps its colour but still
    // lets others through.
    EXPECT_EQ(red->PoweredConnectorCount(), 5u);
}

TEST(PassTest, TwoSourcesLinkedDirectlyKeepTheirOwnColours) {
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    game::ElectroColorSource* blue = board.Source("Blue");
    Board::Plug(red->GetBaseConnector(), blue->GetBaseConnector());
    board.StartSegment({red->GetBaseConnector(), blue->GetBaseConnector()});
    board.Frame();
    EXPECT_EQ(IdOf(red->GetBaseConnector()->GetCurrentColor()), "Red");
    EXPECT_EQ(IdOf(blue->GetBaseConnector()->GetCurrentColor()), "Blue");
    // A locked connector does not collect the colours that reach it, so the blue that arrives here
    // leaves no trace.
    EXPECT_TRUE(red->GetBaseConnector()->GetPendingColors().empty());
}

TEST(PassTest, LinksAreDirected) {
    // Red box <-> X -> Blue box <-> Z: red reaches everything, blue only its side of the one-way link.
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    game::ElectroColorSource* blue = board.Source("Blue");
    ElectroColorConnector* x = board.Connector("X");
    ElectroColorConnector* z = board.Connector("Z");
    ElectroColorConnector* upstream = board.Connector("Up");
    Board::Plug(red->GetBaseConnector(), x);
    // A single AttachConnector links one way only, while Board::Plug links both.
    x->AttachConnector(blue->GetBaseConnector());
    Board::Plug(blue->GetBaseConnector(), z);
    upstream->AttachConnector(red->GetBaseConnector());  // leads into the red box, not out of it
    // The connectors of the boxes are not on the list, and the colours still pass through them.
    // The list decides what is painted, not what is walked.
    board.StartSegment({x, z, upstream});
    board.Frame();
    EXPECT_EQ(IdOf(x->GetCurrentColor()), "Red");
    EXPECT_EQ(IdOf(z->GetCurrentColor()), "Purple");
    EXPECT_EQ(IdOf(upstream->GetCurrentColor()), "Black");
    // Red reaches its own connector, X, the blue box's connector and Z. Blue cannot go back to X,
    // which leaves its own connector and Z.
    EXPECT_EQ(red->PoweredConnectorCount(), 4u);
    EXPECT_EQ(blue->PoweredConnectorCount(), 2u);
}

TEST(PassTest, ACycleIsWalkedOnce) {
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    ElectroColorConnector* a = board.Connector("A");
    ElectroColorConnector* b = board.Connector("B");
    ElectroColorConnector* c = board.Connector("C");
    Board::Plug(red->GetBaseConnector(), a);
    Board::Plug(a, b);
    Board::Plug(b, c);
    Board::Plug(c, a);
    board.StartSegment({a, b, c});
    board.Frame();
    // The source's own connector and the three in the ring. A can be reached from the source and
    // again from C, yet it is counted once and the walk ends.
    EXPECT_EQ(red->PoweredConnectorCount(), 4u);
    for (ElectroColorConnector* x : {a, b, c}) EXPECT_EQ(IdOf(x->GetCurrentColor()), "Red");
}

TEST(PassTest, ConnectorsOfOtherSegmentsKeepTheirLastColour) {
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    ElectroColorConnector* old = board.Connector("OldSegmentSocket");
    ElectroColorConnector* current = board.Connector("CurrentSegmentSocket");
    board.StartSegment({old});
    board.Frame();
    ASSERT_EQ(IdOf(old->GetCurrentColor()), "Black");

    // Replaces the active list, so from here on the old connector is no longer painted.
    board.StartSegment({current});
    Board::Plug(red->GetBaseConnector(), old);  // reached, but no longer evaluated
    Board::Plug(old, current);
    ColorLog oldLog(old);
    board.Frame();
    // The only way from the red box to this connector leads through the old one, so a connector
    // outside the segment still conducts.
    EXPECT_EQ(IdOf(current->GetCurrentColor()), "Red");
    EXPECT_EQ(IdOf(old->GetCurrentColor()), "Black");
    EXPECT_EQ(oldLog.count, 0);
}

TEST(PassTest, UnpluggingTurnsTheRestBlack) {
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    ElectroColorConnector* socket = board.Connector("Socket");
    ElectroColorConnector* cable = board.Connector("Cable");
    Board::Plug(red->GetBaseConnector(), cable);
    Board::Plug(cable, socket);
    board.StartSegment({cable, socket});
    board.Frame();
    ASSERT_EQ(IdOf(socket->GetCurrentColor()), "Red");
    // Unplugging requests the pass by itself. Cable and socket are still linked to each other, but
    // the colours collected in the last pass are not carried over, so both turn Black.
    Board::Unplug(red->GetBaseConnector(), cable);
    board.Frame();
    EXPECT_EQ(IdOf(cable->GetCurrentColor()), "Black");
    EXPECT_EQ(IdOf(socket->GetCurrentColor()), "Black");
}

TEST(PassTest, ADestroyedConnectorLeavesNoLinkBehind) {
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    ElectroColorConnector* cable = board.Connector("Cable");
    ElectroColorConnector* socket = board.Connector("Socket");
    Board::Plug(red->GetBaseConnector(), cable);
    Board::Plug(cable, socket);
    // The list is kept to look at the destroyed connector's entry later.
    auto list = board.StartSegment({cable, socket});
    board.Frame();
    ASSERT_EQ(IdOf(socket->GetCurrentColor()), "Red");

    engine::Destroy(&cable->GetGameObject());
    board.Frame();  // destroyed at the end of this frame; the lost link asks for a pass
    // The entry stays in the list but tests as false once its connector is gone, so the size and
    // the other positions are unchanged and the next pass has to cope with an empty entry.
    EXPECT_FALSE((*list)[0]);
    // The links on both neighbours are removed as well. A link left behind would lead the next
    // walk to a destroyed object.
    EXPECT_TRUE(red->GetBaseConnector()->GetAttachedConnectors().empty());
    EXPECT_TRUE(socket->GetAttachedConnectors().empty());
    board.Frame();
    // The first pass came from the segment start, the second from the lost links. No refresh was
    // requested by hand.
    EXPECT_EQ(board.passes, 2);
    EXPECT_EQ(IdOf(socket->GetCurrentColor()), "Black");
}

TEST(PassTest, ALongChainIsWalkedWithoutExhaustingTheStack) {
    Board board;
    game::ElectroColorSource* red = board.Source("Red");
    // Long enough that a walk calling itself once per link would be 200000 calls deep. The walk
    // has to keep its open connectors in a container instead.
    const int length = 200000;
    std::vector<ElectroColorConnector*> chain;
    chain.reserve(length);
    ElectroColorConnector* previous = red->GetBaseConnector();
    engine::Transform& cables = board.World().World().CreateObject("Cables")->GetTransform();
    for (int i = 0; i < length; ++i) {
        ElectroColorConnector* next = board.Connector("C", &cables);
        Board::Plug(previous, next);
        chain.push_back(next);
        previous = next;
    }
    // Only the two ends are listed, so the count below shows that the connectors between them are
    // walked without being part of the segment.
    board.StartSegment({chain.front(), chain.back()});
    board.Frame();
    // The chain plus the source's own connector.
    EXPECT_EQ(red->PoweredConnectorCount(), static_cast<std::size_t>(length) + 1);
    EXPECT_EQ(IdOf(chain.back()->GetCurrentColor()), "Red");
}

TEST(PassTest, MissingBlackOrWhiteAppliesNothingRatherThanFailing) {
    Board board;
    // The first two entries of the palette are Black and White. With them gone, the lookup for a
    // connector that no colour reaches finds nothing.
    board.Palette().colors.erase(board.Palette().colors.begin(), board.Palette().colors.begin() + 2);
    ElectroColorConnector* lone = board.Connector("Lone");
    board.StartSegment({lone});
    ColorLog log(lone);
    board.Frame();
    // The connector is still painted once, with a null colour, so listeners must be ready to
    // receive null.
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.last, nullptr);
}

}  // namespace
}  // namespace colors_test
