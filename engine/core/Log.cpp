#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    bool console = true;
    int muted = 0;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (state.muted > 0) return;
    if (state.console) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while we write; iterate over a copy.
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    state.sinks.emplace_back(state.nextId, std::move(sink));
    return state.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

Log::Mute::Mute() { ++State().muted; }
Log::Mute::~Mute() { --State().muted; }

LogCapture::LogCapture() {
    _sink = Log::AddSink([this](LogLevel, std::string_view text) { _lines.emplace_back(text); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : _lines)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace engine
