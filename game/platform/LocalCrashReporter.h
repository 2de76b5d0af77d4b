#pragma once
// The crash reporter of this machine. With its handler on, a fatal signal (segmentation fault, abort,
// bus error, illegal instruction, arithmetic fault) or an exception that nothing caught writes a plain
// text report into its directory, crash-<start time>-<pid>.txt: the application identifier, the
// signal or the exception, and a backtrace. The signal then takes its usual course, so the process
// still dies the way it would have.
#include <filesystem>
#include <string>

#include "game/platform/CrashReporter.h"

namespace engine {
class StoredSettings;
}

namespace game {

class LocalCrashReporter final : public CrashReporter {
public:
    explicit LocalCrashReporter(std::filesystem::path reportDirectory);
    ~LocalCrashReporter() override;

    // The data directory of the stored settings; the system's temporary directory for settings kept
    // in memory (tests), so that they never write into a player's data.
    static std::filesystem::path ReportDirectoryFor(const engine::StoredSettings* settings);

    void SetDebugMode(bool enabled) override { _debug = enabled; }
    void Initialize(const std::string& applicationId) override;
    // Installs the handlers (once; later calls do nothing). Only one reporter handles faults at a time:
    // the last one enabled.
    void EnableExceptionHandler() override;

    const std::string& ApplicationId() const { return _applicationId; }
    bool DebugMode() const { return _debug; }
    bool HandlerEnabled() const { return _handlerEnabled; }
    // Where a fault of this process is written.
    const std::filesystem::path& ReportFile() const { return _reportFile; }

private:
    std::filesystem::path _directory;
    std::filesystem::path _reportFile;
    std::string _applicationId;
    bool _debug = false;
    bool _handlerEnabled = false;
};

}  // namespace game
