/*
 * Keeps the open transitions in one list, each a ticket with its key and scope. Begin adds an
 * entry, and finishing, cancelling or clearing removes it; only Finish tells the caller whether
 * the ticket was still open.
 */
#include "game/core/Transitions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

Transitions& Transitions::Current() {
    static Transitions transitions;
    return transitions;
}

// The scope plays no part in the refusal: a key open under one scope is also refused under
// another.
Transitions::Ticket Transitions::Begin(std::string_view key, std::string_view scope) {
    if (IsOpen(key)) return kRefused;
    // Counting starts at 1, which leaves 0 to kRefused.
    const Ticket ticket = _next++;
    _open.push_back({ticket, std::string(key), std::string(scope)});
    return ticket;
}

bool Transitions::IsOpen(std::string_view key) const {
    return TicketOf(key) != kRefused;
}

bool Transitions::IsOpen(Ticket ticket) const {
    return Find(ticket) != nullptr;
}

Transitions::Ticket Transitions::TicketOf(std::string_view key) const {
    for (const Entry& entry : _open)
        if (entry.key == key) return entry.ticket;
    return kRefused;
}

const Transitions::Entry* Transitions::Find(Ticket ticket) const {
    for (const Entry& entry : _open)
        if (entry.ticket == ticket) return &entry;
    return nullptr;
}

bool Transitions::Finish(Ticket ticket) {
    auto it =
        std::find_if(_open.begin(), _open.end(), [ticket](const Entry& e) { return e.ticket == ticket; });
    if (it == _open.end()) {
        // Each ticket is handed out once, so this line is written at most once per late answer.
        engine::Log::Warning("Transition " + std::to_string(ticket) +
                             " is not open (late, repeated or unknown); ignored");
        return false;
    }
    _open.erase(it);
    return true;
}

void Transitions::Cancel(Ticket ticket) {
    std::erase_if(_open, [ticket](const Entry& e) { return e.ticket == ticket; });
}

// An empty scope closes the tickets that were opened without one.
void Transitions::CancelScope(std::string_view scope) {
    std::erase_if(_open, [scope](const Entry& e) { return e.scope == scope; });
}

// The counter runs on, so a ticket from before the clearing cannot match a later entry.
void Transitions::Clear() {
    _open.clear();
}

}  // namespace game
