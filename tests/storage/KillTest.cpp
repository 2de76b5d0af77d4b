// A writer process is killed with SIGKILL in the middle of a stream of writes; whatever it had
// reported as written must be in the store afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using engine::LogCapture;
using engine::StoredSettings;
using storage_test::TempDir;

enum Step : int { CounterStep, LabelStep, EntryStep };

struct Report {
    int step;
    int value;
};

// Longer than a database page, so one write is several page frames that a kill can cut between.
std::string LabelFor(int value) {
    return "value " + std::to_string(value) + " " + std::string(6000, 'x');
}

std::string EntryKey(int value) {
    return "entry" + std::to_string(value);
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    try {
        engine::Log::SetConsoleEnabled(false);
        StoredSettings store(file);
        auto report = [&](Step step, int value) {
            Report message{step, value};
            if (write(reportFd, &message, sizeof message) != sizeof message) _exit(4);
        };
        // Continue the stream where an earlier, killed writer left it.
        for (int i = store.GetInt("counter") + 1; i < 10'000'000; ++i) {
            store.SetInt("counter", i);
            report(CounterStep, i);
            store.SetString("label", LabelFor(i));
            report(LabelStep, i);
            store.SetInt(EntryKey(i), i);
            report(EntryStep, i);
        }
        _exit(3);
    } catch (...) {
        _exit(2);
    }
}

// Kills and reaps the writer even when an assertion leaves the test early.
struct Writer {
    pid_t pid = -1;
    int readFd = -1;
    ~Writer() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (readFd >= 0) close(readFd);
    }
};

bool ReadReport(int fd, Report& report) {
    auto* bytes = reinterpret_cast<char*>(&report);
    size_t got = 0;
    while (got < sizeof report) {
        ssize_t n = read(fd, bytes + got, sizeof report - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(StoredSettingsKill, ReportedWritesSurviveSigkill) {
    TempDir dir;
    const auto file = dir / "settings.db";
    // Every entry any writer reported, across all rounds: they must all still be there at the end.
    std::map<int, int> reportedEntries;

    // Several rounds on the same file: each writer starts on a store left behind by a killed one.
    for (int killAfter : {1, 2, 40, 301, 1000, 2500}) {
        SCOPED_TRACE("kill after " + std::to_string(killAfter) + " reports");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Writer writer;
        writer.pid = fork();
        ASSERT_GE(writer.pid, 0);
        if (writer.pid == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);
        writer.readFd = fds[0];

        int last[3] = {0, 0, 0};
        int reports = 0;
        Report report{};
        while (reports < killAfter && ReadReport(writer.readFd, report)) {
            ++reports;
            last[report.step] = report.value;
            if (report.step == EntryStep) reportedEntries[report.value] = report.value;
        }
        ASSERT_EQ(reports, killAfter) << "the writer stopped on its own";
        ASSERT_EQ(kill(writer.pid, SIGKILL), 0);
        // Reports already in the pipe count too: those writes had returned before the kill.
        while (ReadReport(writer.readFd, report)) {
            last[report.step] = report.value;
            if (report.step == EntryStep) reportedEntries[report.value] = report.value;
        }
        int status = 0;
        ASSERT_EQ(waitpid(writer.pid, &status, 0), writer.pid);
        writer.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        LogCapture capture;
        StoredSettings store(file);
        EXPECT_TRUE(store.MovedAsideFile().empty());
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();

        // The last reported value, or the one the writer committed but was killed before reporting.
        const int counter = store.GetInt("counter");
        EXPECT_TRUE(counter == last[CounterStep] || counter == last[CounterStep] + 1)
            << "counter " << counter << ", last reported " << last[CounterStep];
        if (last[LabelStep] > 0) {
            const auto label = store.GetString("label");
            EXPECT_TRUE(label == LabelFor(last[LabelStep]) || label == LabelFor(last[LabelStep] + 1))
                << "label " << label.substr(0, 20) << ", last reported " << last[LabelStep];
        }
        for (const auto& [key, value] : reportedEntries) {
            ASSERT_EQ(store.GetInt(EntryKey(key), -1), value) << EntryKey(key);
        }
    }
}

}  // namespace
