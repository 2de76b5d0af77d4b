/*
 * Exercises the dispatch rules of engine::Event: call order, duplicates, removal, nesting, changes
 * during a raise, exceptions and subscriber lifetime. Listener methods append text to the shared
 * gCalls, and a test compares it with the exact sequence it expects. The events are static members
 * and outlive a test, so the fixture empties them and the log before each one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

std::vector<std::string> gCalls;

// The base class ties registrations to the object's lifetime: ADestroyedSubscriberNoLongerHears
// expects them gone without a Remove call.
struct Listener : engine::EventSubscriber {
    explicit Listener(std::string name) : name(std::move(name)) {}
    std::string name;
    void OnPing(int value) { gCalls.push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { gCalls.push_back(name + ".other:" + std::to_string(value)); }
    void OnThrow(int) { throw std::runtime_error("handler failed"); }
};

struct Owner {
    static inline engine::Event<int> Ping;
    static inline engine::Event<int> Nested;
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        Owner::Ping.Clear();
        Owner::Nested.Clear();
    }
};

// Each case registers handlers, raises once with 7 and expects exactly these calls in order.
struct EventCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and receive the
    // listeners as arguments.
    void (*arrange)(Listener& a, Listener& b);
    std::vector<std::string> expected;
};

const EventCase kCases[] = {
    {"no subscribers does nothing", [](Listener&, Listener&) {}, {}},
    {"registration order is call order",
     [](Listener& a, Listener& b) {
         Owner::Ping.Add(&b, &Listener::OnPing);
         Owner::Ping.Add(&a, &Listener::OnPing);
     },
     {"b:7", "a:7"}},
    {"added twice runs twice",
     [](Listener& a, Listener&) {
         Owner::Ping.Add(&a, &Listener::OnPing);
         Owner::Ping.Add(&a, &Listener::OnPing);
     },
     {"a:7", "a:7"}},
    {"removing once leaves one registration",
     [](Listener& a, Listener&) {
         Owner::Ping.Add(&a, &Listener::OnPing);
         Owner::Ping.Add(&a, &Listener::OnPing);
         Owner::Ping.Remove(&a, &Listener::OnPing);
     },
     {"a:7"}},
    {"a handler is its object and method",
     [](Listener& a, Listener& b) {
         Owner::Ping.Add(&a, &Listener::OnPing);
         Owner::Ping.Add(&a, &Listener::OnOther);
         Owner::Ping.Add(&b, &Listener::OnPing);
         Owner::Ping.Remove(&a, &Listener::OnPing);
     },
     {"a.other:7", "b:7"}},
    {"removing what was never added is harmless",
     [](Listener& a, Listener& b) {
         Owner::Ping.Add(&a, &Listener::OnPing);
         Owner::Ping.Remove(&b, &Listener::OnPing);
         // Right object, wrong method. The line above tries the reverse, so a match on only one
         // half of the pair would lose a's handler.
         Owner::Ping.Remove(&a, &Listener::OnOther);
     },
     {"a:7"}},
};

TEST_F(EventTest, SemanticsTable) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row has to clear the log and the event
        // itself.
        gCalls.clear();
        Owner::Ping.Clear();
        Listener a("a"), b("b");
        c.arrange(a, b);
        Owner::Ping.Raise(7);
        EXPECT_EQ(gCalls, c.expected);
    }
}

TEST_F(EventTest, NestedRaisesRunBeforeTheOuterReturns) {
    Listener a("a");
    Owner::Nested.Add(&a, &Listener::OnPing);
    Owner::Ping.Add(nullptr, [](int v) {
        gCalls.push_back("outer-start");
        // Raise(1) passes 2 on to Nested, so a:2 must land between the two outer lines.
        Owner::Nested.Raise(v + 1);
        gCalls.push_back("outer-end");
    });
    Owner::Ping.Raise(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"outer-start", "a:2", "outer-end"}));
}

TEST_F(EventTest, HandlersAddedDuringARaiseWaitForTheNextRaise) {
    Listener a("a");
    // The lambda holds a by reference and stays registered when the test ends, so Ping must be
    // cleared before its next raise; SetUp does that.
    Owner::Ping.Add(nullptr, [&a](int) { Owner::Ping.Add(&a, &Listener::OnPing); });
    Owner::Ping.Raise(1);
    EXPECT_TRUE(gCalls.empty());
    Owner::Ping.Raise(2);
    // One a:2 only: the second raise calls the registration made by the first, while the one it
    // adds itself waits again.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventTest, AFailingHandlerStopsTheRaiseAndReachesTheRaiser) {
    Listener a("a"), bad("bad"), c("c");
    Owner::Ping.Add(&a, &Listener::OnPing);
    Owner::Ping.Add(&bad, &Listener::OnThrow);
    Owner::Ping.Add(&c, &Listener::OnPing);
    EXPECT_THROW(Owner::Ping.Raise(3), std::runtime_error);
    // Handlers run in order: a has logged, bad throws, and c is never reached.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:3"}));
}

TEST_F(EventTest, ADestroyedSubscriberNoLongerHears) {
    {
        Listener gone("gone");
        Owner::Ping.Add(&gone, &Listener::OnPing);
    }
    Listener stays("stays");
    Owner::Ping.Add(&stays, &Listener::OnPing);
    Owner::Ping.Raise(5);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"stays:5"}));
    // The count shows that the dead listener's entry was removed, not just skipped.
    EXPECT_EQ(Owner::Ping.HandlerCount(), 1);
}

}  // namespace
