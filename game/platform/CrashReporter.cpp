/*
 * Hands out the installed crash reporter, or a local one built on first need.
 */
#include "game/platform/CrashReporter.h"

#include <memory>

#include "engine/storage/StoredSettings.h"
#include "game/platform/LocalCrashReporter.h"

namespace game {
namespace {
CrashReporter* gInstalled = nullptr;
std::unique_ptr<LocalCrashReporter> gDefault;
}  // namespace

CrashReporter& CrashReporter::Current() {
    if (gInstalled) return *gInstalled;
    // The report directory is chosen from the settings current at this moment; later calls reuse
    // the same reporter.
    if (!gDefault)
        gDefault = std::make_unique<LocalCrashReporter>(
            LocalCrashReporter::ReportDirectoryFor(engine::StoredSettings::CurrentOrNull()));
    return *gDefault;
}

void CrashReporter::SetCurrent(CrashReporter* reporter) {
    gInstalled = reporter;
}

}  // namespace game
