/*
 * Prepares a report path and a header in static buffers while the process is healthy, then
 * installs a signal handler and a terminate handler that use them. EnableExceptionHandler fills
 * gFault and then sets its owner; both handlers write nothing while the owner is null. An uncaught
 * exception normally passes through both: OnTerminate writes its text, then the abort raises
 * SIGABRT and OnFatalSignal appends the backtrace to the same file.
 */
#include "game/platform/LocalCrashReporter.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#else
// A C library without backtraces (the browser build's): reports name the signal only.
static int backtrace(void**, int) {
    return 0;
}
static void backtrace_symbols_fd(void* const*, int, int) {}
#endif
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <exception>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

namespace game {
namespace {

// Everything the signal handler needs is prepared beforehand in fixed buffers: inside the handler only
// async-signal-safe calls are allowed (open, write, close, backtrace_symbols_fd, raise).
struct FaultState {
    char reportPath[4096] = {};
    char header[1024] = {};
    const LocalCrashReporter* owner = nullptr;
    // Stays true after a reporter is destroyed, so a later one takes over the buffers without
    // installing the handlers again.
    bool installed = false;
};
FaultState gFault;

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE};
struct sigaction gPrevious[sizeof(kSignals) / sizeof(kSignals[0])];
#ifndef __EMSCRIPTEN__
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char gAltStack[64 * 1024];
#endif
std::terminate_handler gPreviousTerminate = nullptr;

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (segmentation fault)";
        case SIGABRT:
            return "SIGABRT (abort)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
    }
    return "fatal signal";
}

void WriteText(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        // write may accept only part of the text, so the loop goes on from where it stopped; an
        // error or a zero result abandons the rest.
        const ssize_t written = write(fd, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

int OpenReport() {
    // O_APPEND lets the signal handler add to what OnTerminate has already written. O_CREAT makes
    // the file at the first fault, so a run without faults leaves none behind.
    return open(gFault.reportPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

void OnFatalSignal(int signal) {
    const int fd = gFault.owner ? OpenReport() : -1;
    if (fd >= 0) {
        WriteText(fd, gFault.header);
        WriteText(fd, "signal: ");
        WriteText(fd, SignalName(signal));
        WriteText(fd, "\nbacktrace:\n");
        void* frames[64];
        const int count = backtrace(frames, 64);
        // Writes the symbol lines straight to the descriptor. The variant that returns strings
        // would allocate, which can hang if the fault happened inside malloc.
        backtrace_symbols_fd(frames, count, fd);
        WriteText(fd, "\n");
        close(fd);
    }
    // Let the signal do what it would have done without us.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its own handler runs, so the raised one stays pending and meets
    // the default action when this function returns.
    raise(signal);
}

void OnTerminate() {
    const int fd = gFault.owner ? OpenReport() : -1;
    if (fd >= 0) {
        WriteText(fd, gFault.header);
        WriteText(fd, "uncaught exception: ");
        // Rethrowing gives access to the exception's type and text, and the catch blocks keep it
        // from escaping. A thrown int, for example, ends in the second block.
        if (std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                WriteText(fd, e.what());
            } catch (...) {
                WriteText(fd, "(not a std::exception)");
            }
        } else {
            WriteText(fd, "(none; terminate called directly)");
        }
        WriteText(fd, "\n");
        close(fd);
    }
    // abort() follows, and the signal handler adds the backtrace.
    if (gPreviousTerminate) gPreviousTerminate();
    // Reached when there was no earlier terminate handler, or when it returned.
    std::abort();
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(std::filesystem::path reportDirectory)
    : _directory(std::move(reportDirectory)) {
    // Fixed at construction, so all faults of this reporter go to one file.
    _reportFile = _directory / ("crash-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" +
                                std::to_string(static_cast<long long>(getpid())) + ".txt");
}

LocalCrashReporter::~LocalCrashReporter() {
    // The handlers stay installed but report nothing once their reporter is gone.
    if (gFault.owner == this) gFault.owner = nullptr;
}

std::filesystem::path LocalCrashReporter::ReportDirectoryFor(const engine::StoredSettings* settings) {
    if (!settings || settings->File() == ":memory:" || settings->File().empty())
        return std::filesystem::temp_directory_path() / "plugline-crashes";
    return settings->File().parent_path();
}

void LocalCrashReporter::Initialize(const std::string& applicationId) {
    _applicationId = applicationId;
    if (_debug)
        engine::Log::Info("Crash reporter: " + applicationId + ", reports go to " + _directory.string());
}

void LocalCrashReporter::EnableExceptionHandler() {
    // The owner test matters when another reporter has been enabled since: calling this again then
    // takes the handler back.
    if (_handlerEnabled && gFault.owner == this) return;
    std::error_code error;
    std::filesystem::create_directories(_directory, error);
    if (error) {
        engine::Log::Warning("Crash reporter: cannot create " + _directory.string() + " (" + error.message() +
                             "); faults will not be reported");
        return;
    }
    const std::string path = _reportFile.string();
    // The terminating zero must fit too, so at most 4095 of the 4096 bytes can be path.
    if (path.size() >= sizeof(gFault.reportPath)) {
        engine::Log::Warning("Crash reporter: report path too long; faults will not be reported");
        return;
    }
    std::memcpy(gFault.reportPath, path.c_str(), path.size() + 1);
    // The identifier is copied here, so Initialize must come before this call for it to appear in
    // the report.
    const std::string header = "Plugline crash report\napplication: " + _applicationId +
                               "\npid: " + std::to_string(static_cast<long long>(getpid())) + "\n";
    // Copies at most 1023 bytes and leaves the last one zero, so an overlong identifier is cut but
    // the header stays terminated.
    std::strncpy(gFault.header, header.c_str(), sizeof(gFault.header) - 1);
    gFault.owner = this;
    _handlerEnabled = true;

    // Installing twice would store OnTerminate itself in gPreviousTerminate, and it would then
    // call itself without end.
    if (gFault.installed) return;
    gFault.installed = true;
    // The first backtrace loads the unwinder; doing it now keeps allocation out of the handler.
    void* warmUp[4];
    backtrace(warmUp, 4);

#ifndef __EMSCRIPTEN__  // the browser has no signal stacks (nor stack overflows that raise signals)
    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof(gAltStack);
    // An alternate stack belongs to the calling thread alone, so this covers the thread that
    // enables the handler.
    sigaltstack(&stack, nullptr);
#endif
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        sigaction(kSignals[i], &action, &gPrevious[i]);
    gPreviousTerminate = std::set_terminate(OnTerminate);
    if (_debug) engine::Log::Debug("Crash reporter: handler on, report file " + path);
}

}  // namespace game
