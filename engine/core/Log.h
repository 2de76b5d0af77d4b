#pragma once
// The engine log: plain lines to standard error, and to any sink a test or tool installs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink and returns its id; RemoveSink(id) takes it away again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Lines still go to the sinks when the console is muted (tests and tools keep stderr quiet).
    static void SetConsoleEnabled(bool enabled);

    // Silences every line (console and sinks) while it exists: content checks build and bind things
    // that log as they would in the game, and those lines are not news.
    class Mute {
    public:
        Mute();
        ~Mute();
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;
    };
};

// Collects every line logged while it exists; handy in tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    int _sink;
    std::vector<std::string> _lines;
};

}  // namespace engine
