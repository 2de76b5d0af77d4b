// Tuning that cannot run away: a turning machine eases toward its multiplied target speed whatever
// the multiplier, and tuning values that make no sense are content faults naming the file and field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "game/obstacles/PoweredObstacleRotating.h"
#include "tests/obstacles/LaserBoard.h"

namespace obstacles_test {
namespace {

const char* kRotator =
    R"({"template": "obstacles/PoweredRotator", "name": "Rotator", "position": [-0.6, 0, -0.4]})";

// Found on main: 1.5 reached 5e10 degrees a second after one second, 0.5 stalled.
TEST(TurningMachineTuning, ItEasesTowardTheMultipliedSpeedWhateverTheMultiplier) {
    // Each multiplier gets a board of its own, so no speed or power carries over from the pass
    // before.
    for (const float multiplier : {0.5f, 1.0f, 1.5f, 3.0f}) {
        SCOPED_TRACE(multiplier);
        LaserBoard board(kRotator);
        auto& rotator = board.Get<game::PoweredObstacleRotating>("Rotator");
        // Set before the power is fed, so the whole run-up heads for the multiplied speed.
        rotator.speedMultiplier = multiplier;
        board.Feed("Rotator/Power");
        // The goal comes from the board's own tuning, so the limits below scale with it: at
        // multiplier 3 it is three times rotateSpeed, and one second must bring the machine past
        // 2.7 times.
        const float goal = board.PowerTuning().rotateSpeed * multiplier;
        board.Seconds(1.0f);
        EXPECT_GT(rotator.GetCurrentRotateSpeed(), 0.9f * goal);
        // The machine approaches from below and may not overshoot; the extra 0.01 percent only
        // allows for float rounding.
        EXPECT_LE(rotator.GetCurrentRotateSpeed(), goal * 1.0001f);
        board.Seconds(3.0f);
        EXPECT_NEAR(rotator.GetCurrentRotateSpeed(), goal, 0.01f * goal);
        // A speed that ran away would end up in the arm's rotation as infinity or NaN, so the
        // quaternion is checked as well as the speed.
        const engine::Quat turn = board.At("Rotator/Arm").GetTransform().LocalRotation();
        EXPECT_TRUE(std::isfinite(turn.w) && std::isfinite(turn.x) && std::isfinite(turn.y) &&
                    std::isfinite(turn.z));
        // Without power the same easing has to bring the speed down, to under a hundredth of the
        // goal within four seconds.
        board.Unfeed("Rotator/Power");
        board.Seconds(4.0f);
        EXPECT_LT(rotator.GetCurrentRotateSpeed(), 0.01f * goal);
    }
}

// A content root on disk that lives as long as the object. The process id keeps test programs
// running side by side apart, and the counter keeps folders within one program apart.
class ContentFolder {
public:
    ContentFolder()
        : _root(std::filesystem::temp_directory_path() /
                ("plugline-tuning-" + std::to_string(getpid()) + "-" + std::to_string(_next++))) {
        // Process ids are reused, so a run that was cut short may have left a folder of this name,
        // whose files would add to the faults counted.
        std::filesystem::remove_all(_root);
    }
    ~ContentFolder() {
        // The overload taking an error code does not throw on a failed removal; an exception
        // leaving a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = _root / relative;
        // An output stream creates a file but not its folders, so "config" or "templates" has to
        // exist first.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a database reads it.
        std::ofstream(file) << text;
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    static inline int _next = 0;
    std::filesystem::path _root;
};

TEST(TuningContent, ValuesThatMakeNoSenseAreFaultsNamingFileAndField) {
    struct Case {
        const char* file;
        const char* text;
        const char* pointer;
    };
    // Each text holds a single bad value, which is why exactly one fault is expected below. The
    // pointer is the path inside the JSON: "/components/0/speedMultiplier" is that field of the
    // first component.
    const Case cases[] = {
        {"config/Cable.json", R"({"type": "CableConfig", "magnetingTime": 0})", "/magnetingTime"},
        {"config/Cable.json", R"({"type": "CableConfig", "magnetingTime": -0.5})", "/magnetingTime"},
        {"config/Cable.json", R"({"type": "CableConfig", "maxFrameMoveDistance": -0.1})",
         "/maxFrameMoveDistance"},
        {"config/Cable.json", R"({"type": "CableConfig", "strechDistanceLong": 0})", "/strechDistanceLong"},
        {"config/Powered.json", R"({"type": "PoweredObstaclesConfig", "rotateSpeedGain": 0})",
         "/rotateSpeedGain"},
        {"config/Lasers.json", R"({"type": "LaserObstaclesConfig", "cutCableTime": -1})", "/cutCableTime"},
        {"config/Input.json", R"({"type": "InputConfig", "grabCableTipDistance": 0})",
         "/grabCableTipDistance"},
        {"templates/Machine.json",
         R"({"name": "Machine", "components": [{"type": "PoweredObstacleRotating", "speedMultiplier": 0}]})",
         "/components/0/speedMultiplier"},
        {"templates/Machine.json",
         R"({"name": "Machine", "components": [{"type": "PoweredObstacleMoving", "speedMultiplier": -2}]})",
         "/components/0/speedMultiplier"},
        {"templates/Wire.json",
         R"({"name": "Wire", "components": [{"type": "CableView", "stretchiness": 0}]})",
         "/components/0/stretchiness"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ContentFolder folder;
        folder.Write(c.file, c.text);
        engine::ContentDatabase content(folder.Root());
        const auto errors = content.LoadAndCheckAllCollecting();
        // This has to stop the test, since the lines after it read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // Only the file name is looked for, "Cable.json" for "config/Cable.json", so the folder
        // part of the reported path does not matter.
        EXPECT_NE(errors[0].Where().file.find(std::filesystem::path(c.file).filename().string()),
                  std::string::npos)
            << errors[0].what();
        EXPECT_EQ(errors[0].Where().pointer, c.pointer) << errors[0].what();
        EXPECT_NE(errors[0].Message().find("must be"), std::string::npos) << errors[0].what();
    }
    // In range (zero where zero makes sense) is no fault.
    ContentFolder fine;
    fine.Write("config/Cable.json",
               R"({"type": "CableConfig", "magnetingTime": 0.2, "premagnetDistance": 0, "segmentDrag": 0})");
    engine::ContentDatabase content(fine.Root());
    EXPECT_TRUE(content.LoadAndCheckAllCollecting().empty());
}

}  // namespace
}  // namespace obstacles_test
