/*
 * Answers AdvertisingService's remote value queries from a JSON file beside the stored settings.
 * Both queries find the file and load it again on each call, so an edit takes effect at the next
 * query; the only state kept is the set of files already reported as malformed.
 */
#include "game/platform/LocalRemoteValues.h"

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/platform/AdvertisingService.h"

namespace game {

std::filesystem::path LocalRemoteValues::File() {
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    if (!settings || settings->File().empty() || settings->File() == ":memory:") return {};
    return settings->File().parent_path() / kFileName;
}

std::optional<nlohmann::json> LocalRemoteValues::Load(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // With exceptions off, broken text yields a discarded value, which is not an object and so
    // reaches the warning below.
    nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
    if (values.is_object()) return values;
    static std::set<std::string> reported;
    if (reported.insert(file.string()).second)
        engine::Log::Warning("Remote values file \"" + file.string() +
                             "\" is not a JSON object of texts; it is ignored");
    return std::nullopt;
}

std::string LocalRemoteValues::ValueText(const nlohmann::json& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // dump turns 5 into "5" and true into "true"; strings are handled before it because dump would
    // add quotes.
    if (it->is_primitive()) return it->dump();
    return {};
}

bool AdvertisingService::IsRemoteFetchComplete(const std::string&) {
    return LocalRemoteValues::Load(LocalRemoteValues::File()).has_value();
}

std::string AdvertisingService::GetRemoteValue(const std::string& key) {
    const std::optional<nlohmann::json> values = LocalRemoteValues::Load(LocalRemoteValues::File());
    return values ? LocalRemoteValues::ValueText(*values, key) : std::string();
}

}  // namespace game
