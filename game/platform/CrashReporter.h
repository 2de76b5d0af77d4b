#pragma once
// The crash reporter: set up once at start with the application's identifier; with its handler on, a
// fatal fault leaves a report behind. Reached through CrashReporter::Current(); a LocalCrashReporter is
// made on first use when nothing else was installed.
#include <string>

namespace game {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    static CrashReporter& Current();
    // Installs a reporter (owned by the caller); nullptr goes back to the default one.
    static void SetCurrent(CrashReporter* reporter);

    virtual void SetDebugMode(bool enabled) = 0;
    virtual void Initialize(const std::string& applicationId) = 0;
    virtual void EnableExceptionHandler() = 0;
};

}  // namespace game
