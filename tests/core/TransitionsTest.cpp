/*
 * Drives the ticket life cycle of Transitions: Begin opens a key and returns a ticket, and Finish,
 * Cancel, CancelScope or Clear ends it. Every test builds its own instance, so no open key carries
 * over to the next.
 */
#include "game/core/Transitions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TransitionsTest, ASecondBeginOfAnOpenKeyIsRefusedUntilTheFirstEnds) {
    Transitions t;
    const auto first = t.Begin("offer/MultiplyGold");
    ASSERT_NE(first, Transitions::kRefused);
    EXPECT_EQ(t.Begin("offer/MultiplyGold"), Transitions::kRefused);
    EXPECT_NE(t.Begin("offer/FreeGold"), Transitions::kRefused) << "other keys are independent";
    EXPECT_TRUE(t.Finish(first));
    const auto second = t.Begin("offer/MultiplyGold");
    EXPECT_NE(second, Transitions::kRefused);
    EXPECT_NE(second, first) << "every opening gets its own ticket";
}

TEST(TransitionsTest, FinishSaysYesExactlyOncePerTicket) {
    Transitions t;
    const auto ticket = t.Begin("stage/next");
    EXPECT_TRUE(t.Finish(ticket));
    EXPECT_FALSE(t.Finish(ticket)) << "a repeated answer";
    EXPECT_FALSE(t.Finish(12345)) << "an unknown ticket";
    EXPECT_FALSE(t.Finish(Transitions::kRefused)) << "a refused begin cannot be finished";
}

TEST(TransitionsTest, CancelledAndScopedTicketsCanNoLongerFinish) {
    Transitions t;
    // The second argument is a scope: Cancel closes this single ticket, whereas CancelScope below
    // closes by that name.
    const auto declined = t.Begin("offer/Skip", "stage 3");
    t.Cancel(declined);
    EXPECT_FALSE(t.Finish(declined));

    const auto late = t.Begin("offer/MultiplyGold", "stage 3");
    const auto other = t.Begin("offer/Gift", "stage 4");
    // Closes the offer begun under stage 3 and leaves the one of stage 4 open, so Clear still has
    // a ticket to drop.
    t.CancelScope("stage 3");
    EXPECT_FALSE(t.IsOpen(late));
    EXPECT_FALSE(t.Finish(late)) << "an answer after its stage ended";
    EXPECT_TRUE(t.IsOpen("offer/Gift"));
    EXPECT_EQ(t.TicketOf("offer/Gift"), other);
    t.Clear();
    EXPECT_EQ(t.OpenCount(), 0u);
}

}  // namespace
}  // namespace game
