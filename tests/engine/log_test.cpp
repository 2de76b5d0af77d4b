// Log levels: the console shows warnings and errors unless told otherwise; sinks see every level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace {

// Restores the console threshold whatever a test sets.
class LogLevelTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }
};

TEST_F(LogLevelTest, EachThresholdShowsItsLevelAndTheMoreSevereOnes) {
    using L = engine::LogLevel;
    struct Case {
        L threshold;
        bool error, warning, info, debug;
    };
    const Case cases[] = {
        {L::Error, true, false, false, false},
        {L::Warning, true, true, false, false},
        {L::Info, true, true, true, false},
        {L::Debug, true, true, true, true},
    };
    for (const auto& c : cases) {
        // The threshold is global, so each row sets it afresh and the order of the rows does not
        // matter.
        engine::Log::SetConsoleLevel(c.threshold);
        SCOPED_TRACE(engine::LogLevelName(c.threshold));
        EXPECT_EQ(engine::Log::ConsoleShows(L::Error), c.error);
        EXPECT_EQ(engine::Log::ConsoleShows(L::Warning), c.warning);
        EXPECT_EQ(engine::Log::ConsoleShows(L::Info), c.info);
        EXPECT_EQ(engine::Log::ConsoleShows(L::Debug), c.debug);
    }
}

TEST_F(LogLevelTest, QuietByDefaultAndProblemsAreWarningsAndErrors) {
    // TearDown restores this same level, so the check also holds after tests that changed it.
    EXPECT_EQ(engine::Log::ConsoleLevel(), engine::LogLevel::Warning);
    EXPECT_TRUE(engine::IsProblem(engine::LogLevel::Error));
    EXPECT_TRUE(engine::IsProblem(engine::LogLevel::Warning));
    EXPECT_FALSE(engine::IsProblem(engine::LogLevel::Info));
    EXPECT_FALSE(engine::IsProblem(engine::LogLevel::Debug));
}

TEST_F(LogLevelTest, CapturesKeepEveryLevelWhateverTheConsoleShows) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::LogCapture log;
    engine::Log::Debug("a debug line");
    engine::Log::Info("an info line");
    engine::Log::Warning("a warning line");
    // The Error threshold hides all three lines from the console, yet the capture has each of
    // them.
    ASSERT_EQ(log.Lines().size(), 3u);
    // Starts at a level that none of the captured lines has, so a lookup that failed to write its
    // result would be noticed.
    engine::LogLevel level = engine::LogLevel::Error;
    ASSERT_TRUE(log.LevelOf("debug line", level));
    EXPECT_EQ(level, engine::LogLevel::Debug);
    ASSERT_TRUE(log.LevelOf("warning line", level));
    EXPECT_EQ(level, engine::LogLevel::Warning);
    // LevelOf searches by part of the text and returns false when no line contains it.
    EXPECT_FALSE(log.LevelOf("never logged", level));
}

TEST_F(LogLevelTest, AMuteSilencesConsoleAndSinks) {
    // The most permissive threshold, so only the mute can explain a hidden error.
    engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
    engine::LogCapture log;
    {
        engine::Log::Mute mute;
        EXPECT_FALSE(engine::Log::ConsoleShows(engine::LogLevel::Error));
        engine::Log::Error("muted");
    }
    EXPECT_TRUE(engine::Log::ConsoleShows(engine::LogLevel::Error));
    // The capture was created before the mute and outlives it, and still received nothing.
    EXPECT_TRUE(log.Lines().empty());
}

// Content is read on a thread of its own while the window opens, and its checks mute themselves: the
// main thread's lines of that moment must still be seen.
TEST_F(LogLevelTest, AMuteOnAnotherThreadLeavesThisThreadsLinesAlone) {
    engine::LogCapture log;
    std::mutex mutex;
    std::condition_variable changed;
    // Both flags are guarded by the mutex. Waiting on them by predicate copes with spurious
    // wakeups and with a notification sent before the wait began.
    bool muted = false, done = false;
    std::thread other([&] {
        // Must come before muted is set, or the main thread could run its checks while no mute is
        // active.
        engine::Log::Mute mute;
        std::unique_lock<std::mutex> lock(mutex);
        muted = true;
        changed.notify_all();
        // Waiting releases the mutex so the main thread can proceed, while the mute stays alive on
        // this thread.
        changed.wait(lock, [&] { return done; });
        engine::Log::Error("from the muted thread");
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return muted; });
        EXPECT_TRUE(engine::Log::ConsoleShows(engine::LogLevel::Error));
        // Standard error is captured for the whole process, but the other thread cannot log now:
        // it needs the mutex held here.
        testing::internal::CaptureStderr();
        engine::Log::Error("from the main thread");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: from the main thread\n");
        done = true;
        // The lock ends with this block, before the join. If it were still held, the other thread
        // could not leave its wait and the join would hang.
        changed.notify_all();
    }
    other.join();
    // Checked after the join, when the other thread has finished its own logging call.
    EXPECT_TRUE(log.Contains("from the main thread"));
    EXPECT_FALSE(log.Contains("from the muted thread"));
}

TEST_F(LogLevelTest, ConsoleLinesGoToTheDescriptorGivenUntilItIsTakenBack) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    testing::internal::CaptureStderr();
    engine::Log::SetConsoleDescriptor(pipeFds[1]);
    engine::Log::Warning("to the pipe");
    // A descriptor of -1 sends console lines back to standard error.
    engine::Log::SetConsoleDescriptor(-1);
    engine::Log::Warning("to standard error");
    const std::string console = testing::internal::GetCapturedStderr();
    // With the write end closed, the read below returns end of file instead of blocking if nothing
    // was written.
    close(pipeFds[1]);
    char buffer[256] = {};
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer - 1);
    close(pipeFds[0]);
    // The length comes from the read, and a failed read (-1) gives an empty string rather than a
    // huge size.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "warning: to the pipe\n");
    EXPECT_EQ(console, "warning: to standard error\n");
}

}  // namespace
