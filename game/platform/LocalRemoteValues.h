#pragma once
// Remote configuration values on this machine: "remote_config.json" in the data directory (beside the
// stored settings), a JSON object from key to text, for example {"FunnelB": "true"}. Numbers and
// true/false in the file are taken as their text. A file that is not such an object is reported once
// and counts as no answer at all.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class LocalRemoteValues {
public:
    static constexpr const char* kFileName = "remote_config.json";

    // The file for the current stored settings; empty when they live in memory.
    static std::filesystem::path File();
    // The values, or nothing when the file is missing or unreadable.
    static std::optional<nlohmann::json> Load(const std::filesystem::path& file);
    // The text of one value; empty when missing.
    static std::string ValueText(const nlohmann::json& values, const std::string& key);
};

}  // namespace game
