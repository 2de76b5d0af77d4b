#pragma once
// The engine log: lines with a level, printed to standard error from a threshold up (warnings and errors
// unless the player asks for more), and handed to any sink a test or tool installs at every level.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Most severe first: a threshold shows its own level and every level before it.
enum class LogLevel { Error, Warning, Info, Debug };

// "error", "warning", "info" or "debug".
std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink and returns its id; RemoveSink(id) takes it away again. Sinks get every level.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Lines still go to the sinks when the console is muted (tests and tools keep stderr quiet).
    static void SetConsoleEnabled(bool enabled);
    // The least severe level printed to the console; Warning unless changed.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // Whether a line of this level would reach the console now.
    static bool ConsoleShows(LogLevel level);

    // Silences every line (console and sinks) its own thread writes while it exists: content checks
    // build and bind things that log as they would in the game, and those lines are not news. Lines
    // of other threads (the main thread while content loads on another) still go out.
    class Mute {
    public:
        Mute();
        ~Mute();
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;
    };

    // Console lines go to this file descriptor instead of standard error (-1: back to standard error).
    // The audio device's opening points standard error away for a moment on its own thread, to hide a
    // sound library's complaints; the game's own lines of that moment go to the real console this way.
    static void SetConsoleDescriptor(int fd);
};

// Whether a line of this level reports a problem (a warning or an error).
constexpr bool IsProblem(LogLevel level) {
    return level <= LogLevel::Warning;
}

// Collects every line logged while it exists, at every level; handy in tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    // The level of the first line containing text; false when no line does.
    bool LevelOf(std::string_view text, LogLevel& level) const;
    void Clear() {
        _lines.clear();
        _levels.clear();
    }

private:
    int _sink;
    std::vector<std::string> _lines;
    std::vector<LogLevel> _levels;
};

}  // namespace engine
