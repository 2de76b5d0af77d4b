#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

struct LogState {
    bool console = true;
    LogLevel consoleLevel = LogLevel::Warning;
    // Sinks are added and taken away on the main thread while content loading may log on its own.
    std::mutex sinksMutex;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// A mute quiets the thread that holds it: content read on a thread of its own at start must not
// swallow what the main thread has to say meanwhile.
thread_local int tMuted = 0;

LogState& State() {
    static LogState state;
    return state;
}

// Where console lines go; set from the audio device's thread, so guarded.
struct ConsoleTarget {
    std::mutex mutex;
    int fd = -1;
};

ConsoleTarget& Target() {
    static ConsoleTarget target;
    return target;
}

const char* ConsolePrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Debug:
            return "debug: ";
    }
    return "";
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Debug:
            return "debug";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (tMuted > 0) return;
    if (ConsoleShows(level)) {
        ConsoleTarget& target = Target();
        const std::lock_guard<std::mutex> lock(target.mutex);
        if (target.fd >= 0) {
            const std::string line = std::string(ConsolePrefix(level)).append(text).append("\n");
            if (write(target.fd, line.data(), line.size()) < 0) {
                // Nowhere else to say it.
            }
        } else {
            std::fprintf(stderr, "%s%.*s\n", ConsolePrefix(level), static_cast<int>(text.size()),
                         text.data());
        }
    }
    // A sink may remove itself while we write; iterate over a copy.
    std::vector<std::pair<int, Log::Sink>> sinks;
    {
        const std::lock_guard<std::mutex> lock(state.sinksMutex);
        sinks = state.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    const std::lock_guard<std::mutex> lock(state.sinksMutex);
    state.sinks.emplace_back(state.nextId, std::move(sink));
    return state.nextId++;
}

void Log::RemoveSink(int id) {
    auto& state = State();
    const std::lock_guard<std::mutex> lock(state.sinksMutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    return State().consoleLevel;
}

bool Log::ConsoleShows(LogLevel level) {
    const auto& state = State();
    return state.console && tMuted == 0 && level <= state.consoleLevel;
}

void Log::SetConsoleDescriptor(int fd) {
    ConsoleTarget& target = Target();
    const std::lock_guard<std::mutex> lock(target.mutex);
    target.fd = fd;
}

Log::Mute::Mute() {
    ++tMuted;
}
Log::Mute::~Mute() {
    --tMuted;
}

LogCapture::LogCapture() {
    _sink = Log::AddSink([this](LogLevel level, std::string_view text) {
        _lines.emplace_back(text);
        _levels.push_back(level);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : _lines)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

bool LogCapture::LevelOf(std::string_view text, LogLevel& level) const {
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        if (_lines[i].find(text) == std::string::npos) continue;
        level = _levels[i];
        return true;
    }
    return false;
}

}  // namespace engine
