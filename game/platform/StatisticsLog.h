#pragma once
// The statistics of this machine as a text log testers can read: one JSON object a line, appended and
// flushed as each statistic is sent, in "statistics.log" beside the stored settings. Both local
// services write to the log of the running local publisher bridge (StatisticsLog::Current()).
//
//     {"kind":"level_start","name":"L_1-2","seq":3}
//     {"attributes":{"L_1-2":"0"},"kind":"custom","name":"SKiP","seq":4}
//     {"internal":false,"kind":"analytics","name":"missionStarted","parameters":{...},"seq":5,"target":4,"timed":false}
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class StatisticsLog {
public:
    // An empty path keeps no log.
    explicit StatisticsLog(std::filesystem::path file);
    ~StatisticsLog();
    StatisticsLog(const StatisticsLog&) = delete;
    StatisticsLog& operator=(const StatisticsLog&) = delete;

    // "statistics.log" beside a statistics file; empty for ":memory:".
    static std::filesystem::path FileFor(const std::filesystem::path& statisticsFile);
    // The log of the newest local bridge still alive, or null.
    static StatisticsLog* Current();

    // Adds "seq" (1, 2, ... within this run of the log) and writes the line.
    void Write(nlohmann::json line);
    const std::filesystem::path& File() const { return _file; }

    // Every line of a log file, in order; lines that are not JSON objects are skipped.
    static std::vector<nlohmann::json> Read(const std::filesystem::path& file);

private:
    std::filesystem::path _file;
    std::ofstream _out;
    long long _sequence = 0;
    bool _failed = false;
    StatisticsLog* _previous = nullptr;
};

}  // namespace game
