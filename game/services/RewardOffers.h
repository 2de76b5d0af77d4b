#pragma once
// Every rewarded flow (skip a board, multiply a stage's gold, open a gift, daily free gold) goes
// through one kind of offer. Pressing the flow's button opens its offer, which gets an id of its own;
// the advert's answer names that id, and the reward is paid only when the offer is still open then:
//   - at most once: granting closes the offer;
//   - a second press while the offer is open is refused, so it opens no second advert;
//   - an offer belongs to the board or stage that asked for it; when that board or stage is over its
//     offers close, so an answer that comes late pays nothing and moves nothing (one log line).
// The offers are transitions of the game's one guard (game/core/Transitions), under "offer/<flow>".
#include <string>
#include <string_view>

#include "game/core/Transitions.h"

namespace game {

enum class RewardOffer { SkipSegment, GoldGift, MultiplyGold, FreeGold };

class RewardOffers {
public:
    using Id = Transitions::Ticket;
    static constexpr Id kRefused = Transitions::kRefused;

    static const char* Name(RewardOffer offer);
    static std::string Key(RewardOffer offer);
    // The scopes the flows use: a board is one start of a segment, a stage one stage index.
    static std::string BoardScope(long long boardStart);
    static std::string StageScope(int stageId);

    // Opens the offer for `scope` when its button is pressed; kRefused while that offer is open.
    static Id Open(RewardOffer offer, std::string_view scope = {});
    // The advert was watched: true exactly once, for an offer still open (it closes). An offer that is
    // closed (declined, out of its scope, already paid) is logged once here and pays nothing.
    static bool Grant(RewardOffer offer, Id id);
    // Not watched, or closed before its end: the offer closes and may be asked for again.
    static void Decline(Id id);
    static void CloseScope(std::string_view scope);
    static bool IsOpen(RewardOffer offer);
    static Id OpenId(RewardOffer offer);
};

}  // namespace game
