/*
 * Appends statistics to a text file, one JSON object a line, and reads such a file back. Each log
 * with a path becomes the current one when built and hands that place back to its predecessor when
 * destroyed. The first failure to open or write silences the log for the rest of its life.
 */
#include "game/platform/StatisticsLog.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {
namespace {
StatisticsLog* gCurrent = nullptr;
}  // namespace

StatisticsLog::StatisticsLog(std::filesystem::path file) : _file(std::move(file)) {
    // Leaves before the log becomes current, so a log without a file never hides the one before
    // it.
    if (_file.empty()) return;
    _out.open(_file, std::ios::app);
    if (!_out) {
        engine::Log::Warning("Statistics log \"" + _file.string() +
                             "\" cannot be written; statistics are not logged");
        _failed = true;
    }
    _previous = gCurrent;
    gCurrent = this;
}

StatisticsLog::~StatisticsLog() {
    if (gCurrent == this) gCurrent = _previous;
}

std::filesystem::path StatisticsLog::FileFor(const std::filesystem::path& statisticsFile) {
    if (statisticsFile.empty() || statisticsFile == ":memory:") return {};
    return statisticsFile.parent_path() / "statistics.log";
}

StatisticsLog* StatisticsLog::Current() {
    return gCurrent;
}

void StatisticsLog::Write(nlohmann::json line) {
    if (_file.empty() || _failed) return;
    nlohmann::json ordered = nlohmann::json::object();
    ordered["seq"] = ++_sequence;
    // Merged after "seq", so a "seq" key inside `line` would replace the number.
    ordered.update(line);
    _out << ordered.dump() << '\n';
    _out.flush();
    if (!_out) {
        engine::Log::Warning("Statistics log \"" + _file.string() +
                             "\" could not be written; statistics are no longer logged");
        _failed = true;
    }
}

std::vector<nlohmann::json> StatisticsLog::Read(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        // With exceptions off, a cut-off line parses to a discarded value, which is no object and
        // is skipped.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_object()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace game
