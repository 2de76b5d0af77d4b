/*
 * Checks loaded economy and advert configuration and returns its faults as readable messages.
 * CheckEconomyConfigs walks the assets type by type and wraps each in a Faults helper, which tests
 * values and appends to one shared output list. Skins need rules that span several lists, so
 * CheckKind handles them, once for cables and once for power boxes. Nothing is changed or thrown
 * here: a fault adds a message and checking goes on, so one run can report many.
 */
#include "game/economy/ConfigChecks.h"

#include <set>

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "game/config/AdsConfig.h"
#include "game/config/GiftConfig.h"
#include "game/config/GoldConfig.h"
#include "game/config/SkinsConfig.h"

namespace game {
namespace {

// Collects the messages for one asset. It holds references to the output list and the asset, so it
// must not outlive either; the callers keep it inside one loop pass.
class Faults {
public:
    Faults(std::vector<std::string>& out, const engine::Asset& asset, const char* type)
        : _out(out), _asset(asset), _type(type) {}

    // "<file> at <pointer>/<field>: SkinsConfig "Skins" <field> <what>"
    void Add(const std::string& field, const std::string& what) {
        // The field may be a path with an index, such as cableSkinPrices/2, which lets a message
        // point at a single list entry.
        const engine::Origin at = _asset.Where().Child(field);
        _out.push_back(at.Describe() + ": " + _type + " \"" + _asset.Id() + "\" " + field + " " + what);
    }
    void Positive(const std::string& field, long long value, const std::string& meaning) {
        if (value <= 0) Add(field, "is " + std::to_string(value) + "; " + meaning + " must be above 0");
    }
    void PositiveSeconds(const std::string& field, float value, const std::string& meaning) {
        // Written as a negated test so that NaN, which fails every comparison, is reported too.
        if (!(value > 0.0f))
            Add(field, "is " + std::to_string(value) + "; " + meaning + " must be above 0 seconds");
    }
    void NotNegative(const std::string& field, double value, const std::string& meaning) {
        if (value < 0) Add(field, "is " + std::to_string(value) + "; " + meaning + " cannot be negative");
    }

private:
    std::vector<std::string>& _out;
    const engine::Asset& _asset;
    const char* _type;
};

// Checks the three lists of one skin kind against each other: the ids that exist, the order in
// which they unlock and the price of each purchase. The id set is built first because the order
// check looks ids up in it.
void CheckKind(Faults& faults, const char* kind, const std::string& skinsField,
               const std::vector<SkinConfig*>& skins, const std::string& orderField,
               const std::vector<int>& order, const std::string& pricesField,
               const std::vector<int>& prices) {
    if (skins.empty()) faults.Add(skinsField, "is empty; there is no " + std::string(kind) + " skin to show");
    std::set<int> ids;
    // With ids 1, 2, 1 the insert fails at index 2, so the repeat is reported and not the first
    // use. A null entry adds no id, so an unlock order naming that skin is reported below.
    for (std::size_t i = 0; i < skins.size(); ++i)
        if (skins[i] && !ids.insert(skins[i]->skinId).second)
            faults.Add(skinsField + "/" + std::to_string(i),
                       "repeats skin id " + std::to_string(skins[i]->skinId) + "; ids must be unique");
    if (order.empty())
        faults.Add(orderField, "is empty; the first " + std::string(kind) + " skin cannot be owned");
    for (std::size_t i = 0; i < order.size(); ++i)
        if (!ids.count(order[i]))
            faults.Add(orderField + "/" + std::to_string(i),
                       "is " + std::to_string(order[i]) + ", an id no skin of " + skinsField + " has");
    if (prices.empty()) {
        faults.Add(pricesField, "is empty; no " + std::string(kind) + " skin can be priced");
        // The price loop at the end divides by the number of prices, so an empty list must stop
        // here.
        return;
    }
    for (std::size_t i = 0; i < prices.size(); ++i)
        faults.NotNegative(pricesField + "/" + std::to_string(i), prices[i], "a price");
    // Owning k skins, the next purchase costs prices[k mod n]: every skin after the first costs something.
    for (std::size_t owned = 1; owned < order.size(); ++owned) {
        // Prices repeat when there are fewer of them than skins. With prices 0, 100, 200 and five
        // skins, owning 1, 2, 3 and 4 gives slots 1, 2, 0 and 1, so slot 0 is reported for the
        // third purchase. With three skins slot 0 is never reached and may stay 0.
        const std::size_t at = owned % prices.size();
        if (prices[at] == 0)
            faults.Add(pricesField + "/" + std::to_string(at),
                       "is 0, the price of " + std::string(kind) + " skin " + std::to_string(order[owned]) +
                           " (purchase " + std::to_string(owned) + "); only the first skin is free");
    }
}

}  // namespace

// An empty result means none of these checks found a fault. Messages follow the order of the
// loops: skins, gold, gifts, adverts.
std::vector<std::string> CheckEconomyConfigs(const engine::ContentDatabase& content) {
    std::vector<std::string> out;
    for (const SkinsConfig* skins : content.AssetsOfType<SkinsConfig>()) {
        Faults faults(out, *skins, "SkinsConfig");
        CheckKind(faults, "cable", "cableSkins", skins->cableSkins, "cableSkinsUnlockOrder",
                  skins->cableSkinsUnlockOrder, "cableSkinPrices", skins->cableSkinPrices);
        CheckKind(faults, "power-box", "powerBoxSkins", skins->powerBoxSkins, "powerBoxSkinsUnlockOrder",
                  skins->powerBoxSkinsUnlockOrder, "powerBoxSkinPrices", skins->powerBoxSkinPrices);
    }
    for (const GoldConfig* gold : content.AssetsOfType<GoldConfig>()) {
        Faults faults(out, *gold, "GoldConfig");
        faults.Positive("goldForTarget", gold->goldForTarget, "the gold of a target");
        faults.Positive("goldForNeonSetClaimed", gold->goldForNeonSetClaimed, "the gold of a neon set");
        faults.Positive("bonusGoldMultiplier", gold->bonusGoldMultiplier, "the multiplier");
        faults.Positive("freeGoldsClaimed", gold->freeGoldsClaimed, "the gold of a free-gold advert");
        faults.Positive("freeGoldsClaimedTimesPerDay", gold->freeGoldsClaimedTimesPerDay,
                        "the free-gold uses a day");
    }
    for (const GiftConfig* gift : content.AssetsOfType<GiftConfig>()) {
        Faults faults(out, *gift, "GiftConfig");
        // Zero is allowed: the controller then asks for no gap after the last used gift.
        faults.NotNegative("stagesInterval", gift->stagesInterval, "the gap between gifts");
        if (gift->goldRewards.empty()) faults.Add("goldRewards", "is empty; a gift would pay nothing");
        for (std::size_t i = 0; i < gift->goldRewards.size(); ++i)
            faults.Positive("goldRewards/" + std::to_string(i), gift->goldRewards[i], "a gift");
    }
    for (const AdsConfig* ads : content.AssetsOfType<AdsConfig>()) {
        Faults faults(out, *ads, "AdsConfig");
        // The local lengths may be 0, unlike the two advert screen lengths below, which must be
        // above it.
        faults.NotNegative("localAdvertSeconds", ads->localAdvertSeconds, "an advert's length");
        faults.NotNegative("localInterstitialSeconds", ads->localInterstitialSeconds,
                           "an interstitial's length");
        faults.PositiveSeconds("screenAdvertSeconds", ads->screenAdvertSeconds,
                               "an advert on the advert screen");
        faults.PositiveSeconds("screenInterstitialSeconds", ads->screenInterstitialSeconds,
                               "an interstitial on the advert screen");
        faults.NotNegative("screenCloseAfterSeconds", ads->screenCloseAfterSeconds,
                           "the wait for the close button");
        // Equal values pass. With a 5 second advert, a wait of 5 is accepted and 6 is reported.
        if (ads->screenCloseAfterSeconds > ads->screenAdvertSeconds)
            faults.Add("screenCloseAfterSeconds",
                       "is " + std::to_string(ads->screenCloseAfterSeconds) +
                           ", longer than screenAdvertSeconds; the close button would "
                           "never be offered");
    }
    return out;
}

}  // namespace game
