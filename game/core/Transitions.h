#pragma once
// One guard for everything a player can trigger twice: a reward offer, a window, a stage change.
//
// A transition is opened under a key ("offer/MultiplyGold", "stage/next", "window/Shop"). Opening a
// key that is already open is refused, so a second tap, a tap during an advert or a back key pressed
// twice does nothing. Each opening gets a fresh ticket; the code that completes the transition (an
// advert's answer, a window's close, the next stage's spawn) hands the ticket back, and Finish()
// says yes exactly once per ticket. A late, repeated or unknown ticket is refused with one log line.
// A ticket may belong to a scope (the stage that asked for it): closing the scope closes its tickets,
// so an answer that arrives after its stage is over pays nothing and moves nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Transitions {
public:
    using Ticket = std::uint64_t;
    static constexpr Ticket kRefused = 0;

    // The game's one guard. Tests may call Clear() between cases.
    static Transitions& Current();

    // Opens `key` and returns its ticket, or kRefused while `key` is already open.
    Ticket Begin(std::string_view key, std::string_view scope = {});
    bool IsOpen(std::string_view key) const;
    bool IsOpen(Ticket ticket) const;
    // The open ticket of `key`, or kRefused.
    Ticket TicketOf(std::string_view key) const;

    // True exactly once for an open ticket, which it closes: the caller then acts (pays, moves on).
    // A ticket that is not open is refused and logged once.
    bool Finish(Ticket ticket);
    // Closes an open ticket without acting (declined, closed early, not watched). Unknown: no-op.
    void Cancel(Ticket ticket);
    // Closes every open ticket of `scope`.
    void CancelScope(std::string_view scope);
    // Closes everything (a new scene).
    void Clear();

    std::size_t OpenCount() const { return _open.size(); }

private:
    struct Entry {
        Ticket ticket;
        std::string key;
        std::string scope;
    };
    const Entry* Find(Ticket ticket) const;

    std::vector<Entry> _open;
    Ticket _next = 1;
};

}  // namespace game
