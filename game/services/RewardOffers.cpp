/*
 * Translates reward offers into tickets of the shared Transitions guard and keeps no state of its
 * own. Open begins a ticket under the flow's key; afterwards Grant, Decline or CloseScope ends it.
 */
#include "game/services/RewardOffers.h"

#include "engine/core/Log.h"

namespace game {

const char* RewardOffers::Name(RewardOffer offer) {
    switch (offer) {
        case RewardOffer::SkipSegment:
            return "SkipSegment";
        case RewardOffer::GoldGift:
            return "GoldGift";
        case RewardOffer::MultiplyGold:
            return "MultiplyGold";
        case RewardOffer::FreeGold:
            return "FreeGold";
    }
    // Reached only by a value outside the enum; every enumerator returns above.
    return "Unknown";
}

// The key names the flow and not its scope, for example "offer/GoldGift", so two boards share one
// key per flow.
std::string RewardOffers::Key(RewardOffer offer) {
    return std::string("offer/") + Name(offer);
}

// The prefix keeps board 7 and stage 7 from closing each other's offers.
std::string RewardOffers::BoardScope(long long boardStart) {
    return "board/" + std::to_string(boardStart);
}

std::string RewardOffers::StageScope(int stageId) {
    return "stage/" + std::to_string(stageId);
}

RewardOffers::Id RewardOffers::Open(RewardOffer offer, std::string_view scope) {
    return Transitions::Current().Begin(Key(offer), scope);
}

// The id alone decides; offer only supplies the name for the log.
bool RewardOffers::Grant(RewardOffer offer, Id id) {
    Transitions& transitions = Transitions::Current();
    if (!transitions.IsOpen(id)) {
        // The advert answers each opening once, so this is written once per late answer.
        engine::Log::Info(std::string("Reward ") + Name(offer) + " (offer " + std::to_string(id) +
                          ") answered after its offer closed; nothing is paid");
        return false;
    }
    return transitions.Finish(id);
}

void RewardOffers::Decline(Id id) {
    Transitions::Current().Cancel(id);
}

void RewardOffers::CloseScope(std::string_view scope) {
    // Open uses an empty scope by default, and closing by an empty scope does nothing.
    if (!scope.empty()) Transitions::Current().CancelScope(scope);
}

bool RewardOffers::IsOpen(RewardOffer offer) {
    return Transitions::Current().IsOpen(Key(offer));
}

RewardOffers::Id RewardOffers::OpenId(RewardOffer offer) {
    return Transitions::Current().TicketOf(Key(offer));
}

}  // namespace game
