// The content check as a designer runs it: its own errors end it with one message and exit status 2;
// boards written wrong are refused with their file, board and reason, and the check fails.
#include <gtest/gtest.h>

#include "tests/support/RunCommand.h"

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/BuildTree.h"

namespace fs = std::filesystem;

namespace {

using test_support::RunResult;

// Runs the content check binary through a shell command and returns its exit code and output. The
// arguments go into the command as they are, so callers put single quotes around paths themselves.
RunResult RunCheck(const std::string& arguments) {
    // $PLUGLINE_BIN_DIR (set by ctest), else ../bin beside this test binary.
    const char* binDir = std::getenv("PLUGLINE_BIN_DIR");
    // The fallback follows the link to the running test binary and goes up two levels: from
    // build/tests/some_test to build, then into build/bin. It relies on /proc, so it works on
    // Linux.
    const fs::path bin =
        binDir ? fs::path(binDir) : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
    const fs::path binary = bin / "plugline-content-check";
    // DISPLAY is taken out of the environment, so the check has to run without an X display, on a
    // desktop as on a build machine.
    const std::string command = "env -u DISPLAY '" + binary.string() + "' " + arguments;
    return test_support::RunCommand(command);
}

// Gives each test a fresh temporary directory to build its content in, so boards written by one
// test are not seen by another and the shipped content is never changed.
class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plugline-check-XXXXXX").string();
        // mkdtemp creates the directory and writes its final name over the X's in place. That is
        // why the pattern is a writable string and dir is set from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Removes the copied content along with whatever the test wrote beside it.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ContentCheck, ItsOwnErrorsGiveOneMessageAndExitTwo) {
    const RunResult missing = RunCheck("--content '" + (dir / "nowhere").string() + "'");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    // Compares the whole output, not a piece of it, so a second message or a stray log line would
    // fail the test.
    EXPECT_EQ(missing.output,
              "plugline-content-check: no content directory at \"" + (dir / "nowhere").string() + "\"\n");

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the check starts. The path exists but is a file, which must count as the same kind of
    // error as a missing directory.
    std::ofstream(dir / "file.json") << "{}";
    const RunResult notADirectory = RunCheck("--content '" + (dir / "file.json").string() + "'");
    EXPECT_EQ(notADirectory.exitCode, 2) << notADirectory.output;

    // Without --content, so the word in place of a number is the one thing wrong with this call.
    const RunResult badBudget = RunCheck("--max-states none");
    EXPECT_EQ(badBudget.exitCode, 2) << badBudget.output;
    EXPECT_NE(badBudget.output.find("--max-states takes a whole number"), std::string::npos)
        << badBudget.output;
}

TEST_F(ContentCheck, BoardsWrittenWrongAreRefusedWithTheirReasons) {
    const fs::path content = dir / "content";
    // The boards below use shipped templates such as props/Floor and boxes/TargetBox, so they need
    // a full copy of the content around them.
    fs::copy(engine::build_tree::ContentDir(), content, fs::copy_options::recursive);
    // Writes a board file whose first two children are the floor and the stage bounds. The
    // children passed in therefore start at index 2, which is the number the expected messages
    // carry: the switcher is /children/2, and WantsYellow, second in its list, is /children/3.
    auto board = [&](const std::string& name, const std::string& children) {
        std::ofstream(content / "templates" / "segments" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "SegmentView"}], "children": [)"
            << R"({"template": "props/Floor", "name": "Floor"}, {"template": "props/StageBounds", "name": "Bounds"}, )"
            << children << "]}";
    };
    // A multiplier of 3 shows each colour for 0.5 s. The loader accepts it, being above 0, so it
    // takes a board rule to refuse it for switching too fast.
    board(
        "FastSwitch",
        R"({"template": "boxes/SwitchingSourceBox", "name": "Switcher", "position": [-0.45, 0, 0.8], "set": {"": {"ElectroColorSourceSwitcher": {"colors": ["Red", "Blue"], "speedMultiplier": 3}}}},
             {"template": "boxes/TargetBox", "name": "Target", "position": [0.45, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Blue"}}}},
             {"template": "cables/ShortCable", "name": "Cable", "position": [-0.55, 0.04, 0.1]})");
    // Red and Blue mix to Magenta, and Yellow would need Green. There are two sources and two
    // cables for the mixing target, so the colour is what stands in the way, not a shortage of
    // parts.
    board(
        "NoYellow",
        R"({"template": "boxes/TwinSourceBox", "name": "Sources", "position": [-0.45, 0, 0.8], "set": {"Left": {"ElectroColorSource": {"output": "Red"}}, "Right": {"ElectroColorSource": {"output": "Blue"}}}},
             {"template": "boxes/MixTargetBox", "name": "WantsYellow", "position": [0.45, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Yellow"}}}},
             {"template": "cables/ShortCable", "name": "CableA", "position": [-0.55, 0.04, 0.1]},
             {"template": "cables/ShortCable", "name": "CableB", "position": [-0.55, 0.04, -0.3]})");
    // Breaks no content rule and so gets as far as the solver. The source and the target are 1.0
    // apart, which a ShortCable spans in a straight line, but the box between them forces a longer
    // way round. That box is a target too, which makes the third socket in the expected message.
    board(
        "AroundTheBox",
        R"({"template": "boxes/SourceBox", "name": "Source", "position": [-0.5, 0, 0.8], "set": {"": {"ElectroColorSource": {"output": "Green"}}}},
             {"template": "boxes/TargetBox", "name": "Target", "position": [0.5, 0, 0.8], "set": {"": {"ElectroColorTarget": {"expectedColor": "Green"}}}},
             {"template": "boxes/TargetBoxRectangle", "name": "InTheWay", "position": [0, 0, 0.45], "set": {"": {"ElectroColorTarget": {"expectedColor": "Black"}}}},
             {"template": "cables/ShortCable", "name": "Cable", "position": [-0.55, 0.04, -0.3]})");
    const RunResult run = RunCheck("--no-play --content '" + content.string() + "'");
    // Status 1 means that the check ran and found faults in the content; 2 is kept for errors of
    // the check itself, as in the test above.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Each piece is looked for on its own, so neither the order of the boards nor the temporary
    // directory in front of the paths matters. The rule faults name a file and a field; the
    // unsolvable board is named as a board, with the solver's reason.
    for (const char* says : {
             "content/templates/segments/FastSwitch.json at "
             "/children/2/set//ElectroColorSourceSwitcher/speedMultiplier: "
             "board segments/FastSwitch: ElectroColorSourceSwitcher of Switcher shows each colour for 0.5 s",
             "content/templates/segments/NoYellow.json at /children/3/set//ElectroColorTarget/expectedColor: "
             "board segments/NoYellow: "
             "ElectroColorTarget.expectedColor of WantsYellow is Yellow, which no source and no mix of the "
             "board's colours (Red, Blue) gives",
             "error: board segments/AroundTheBox: no arrangement of 2 plugs over 3 sockets gives every "
             "target its colour",
             "target AroundTheBox/Target cannot get Green: no cable is long enough to span "
             "AroundTheBox/Source/Socket/Point to "
             "AroundTheBox/Target/Socket/Point",
         })
        EXPECT_NE(run.output.find(says), std::string::npos) << "missing \"" << says << "\" in:\n"
                                                            << run.output;
    // The summary counts the unsolvable board together with the two that break a rule.
    EXPECT_NE(run.output.find("3 refused"), std::string::npos) << run.output;
}

// A speed multiplier of 0 or less is one fault, from the loader, naming the file and the field, on a
// switcher as on a sliding socket; the board rules do not say it a second time.
TEST_F(ContentCheck, ASpeedMultiplierOfZeroOrLessIsOneFaultNamingFileAndField) {
    const fs::path content = dir / "content";
    fs::copy(engine::build_tree::ContentDir(), content, fs::copy_options::recursive);
    // Puts the one child given between a fixed source and a cable. It always has index 2, after
    // the floor and the source, so both expected messages say /children/2.
    auto board = [&](const std::string& name, const std::string& child) {
        std::ofstream(content / "templates" / "segments" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "SegmentView"}], "children": [)"
            << R"({"template": "props/Floor", "name": "Floor"}, {"template": "boxes/SourceBox", "name": "Source", "position": [-0.45, 0, 0.8]}, )"
            << child
            << R"(, {"template": "cables/ShortCable", "name": "Cable", "position": [-0.55, 0.04, 0.1]}]})";
    };
    board(
        "StillSwitcher",
        R"({"template": "boxes/SwitchingSourceBox", "name": "Switcher", "position": [0.45, 0, 0.8], "set": {"": {"ElectroColorSourceSwitcher": {"colors": ["Red", "Blue"], "speedMultiplier": 0}}}})");
    // Negative rather than 0, and on another component, to show that the same rule and wording
    // cover both.
    board(
        "BackwardSlider",
        R"({"template": "boxes/SlidingTargetBox", "name": "Target", "position": [0.45, 0, 0.8], "set": {"Slider/Mover": {"AttachementPointMover": {"speedMultiplier": -1}}}})");
    const RunResult run = RunCheck("--no-play --content '" + content.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string switcher =
        "content/templates/segments/StillSwitcher.json at "
        "/children/2/set//ElectroColorSourceSwitcher/speedMultiplier: "
        "must be above 0, found 0";
    const std::string slider =
        "content/templates/segments/BackwardSlider.json at "
        "/children/2/set/Slider/Mover/AttachementPointMover/speedMultiplier: "
        "must be above 0, found -1";
    // Looks for each message a second time, starting just past the first find, because the fault
    // must be reported once and no more.
    for (const std::string& says : {switcher, slider}) {
        const auto first = run.output.find(says);
        EXPECT_NE(first, std::string::npos) << "missing \"" << says << "\" in:\n" << run.output;
        if (first != std::string::npos) {
            EXPECT_EQ(run.output.find(says, first + 1), std::string::npos) << run.output;
        }
    }
    // Counts every mention of the field in the output, whatever the words around it. This catches
    // a board rule that repeats the fault in its own wording, which the search for the exact
    // message would miss. Two boards with one message each make 2.
    std::size_t lines = 0;
    for (std::size_t at = run.output.find("speedMultiplier"); at != std::string::npos;
         at = run.output.find("speedMultiplier", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << run.output;
}

}  // namespace

// A shipped board copied with its colours changed is caught as the same puzzle; the difficulty table
// lists every board, the copy included, in the file asked for.
TEST_F(ContentCheck, ARecolouredCopyOfABoardIsCaughtAndTheDifficultyTableIsWritten) {
    const fs::path content = dir / "content";
    fs::copy(engine::build_tree::ContentDir(), content, fs::copy_options::recursive);
    std::ifstream in(content / "templates" / "segments" / "MixChoose.json");
    // The extra parentheses keep this from being read as a function declaration. The loop below
    // swaps colours by way of @1 to @3: going straight from Red to Green and then from Green to
    // Blue would turn both into Blue. The quotes belong to the search text, so a colour name
    // inside a longer string is left alone.
    std::string board((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Red, Green, Blue become Green, Blue, Red: the mix wanted follows (Red + Blue → Green + Red).
    for (auto [from, to] : {std::pair{"\"Red\"", "\"@1\""},
                            {"\"Green\"", "\"@2\""},
                            {"\"Blue\"", "\"@3\""},
                            {"\"Magenta\"", "\"Yellow\""},
                            {"\"@1\"", "\"Green\""},
                            {"\"@2\"", "\"Blue\""},
                            {"\"@3\"", "\"Red\""},
                            {"\"MixChoose\"", "\"MixChooseRepainted\""}})
        for (std::size_t at = board.find(from); at != std::string::npos; at = board.find(from, at))
            board.replace(at, std::string(from).size(), to);
    // Guards the premise of the test: if the shipped board stops asking for Magenta, no Yellow
    // appears here, and the copy would no longer be a true recolouring.
    ASSERT_NE(board.find("\"Yellow\""), std::string::npos);
    std::ofstream(content / "templates" / "segments" / "MixChooseRepainted.json") << board;

    // Lies beside the content directory, not in it, so the table does not mix with the files being
    // checked.
    const fs::path table = dir / "difficulty.tsv";
    const RunResult run = RunCheck("--no-play --content '" + content.string() + "' --difficulty-table '" +
                                   table.string() + "'");
    // Repeating another board is enough to fail the check, even though the copy can be solved just
    // like the board it came from.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("error: board segments/MixChooseRepainted is the same puzzle as segments/MixChoose "
                        "with other colours or mirrored"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("1 repeating another"), std::string::npos) << run.output;

    std::ifstream written(table);
    std::string header, line;
    // Also fails when the file was never written, since reading from a stream that did not open
    // gives no line.
    ASSERT_TRUE(std::getline(written, header));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves later columns free to change.
    EXPECT_EQ(header.rfind("stage\tboard\tplugs\t", 0), 0u) << header;
    // The row wanted starts with a dash in the stage column, then the board and its 4 plugs, which
    // are the two ends of two cables.
    bool listed = false;
    while (std::getline(written, line))
        listed = listed || line.rfind("-\tsegments/MixChooseRepainted\t4\t", 0) == 0;
    EXPECT_TRUE(listed) << "the copy, in no stage, is missing from " << table;
}

// What the solver certifies can be played: it judges the beams on every layout along the way, not only
// on the last one. Here a laser gate is fed from a mixing target that gets its own source only from a
// later cable; a cable plugged across the gate before that lies in a beam that is still on and is cut.
TEST_F(ContentCheck, ABoardWhoseGateOpensOnlyLaterIsPlayedInAnOrderThatKeepsCablesOutOfItsBeam) {
    // Both sources give Red and both targets want Red, so no plug can bring a wrong colour. What
    // is left to get right is the reach of the three cables and the order in which they are
    // plugged.
    const fs::path content = dir / "content";
    fs::copy(engine::build_tree::ContentDir(), content, fs::copy_options::recursive);
    std::ofstream(content / "templates" / "segments" / "LateFeed.json") << R"({
  "name": "LateFeed", "components": [{"type": "SegmentView"}], "children": [
    {"template": "props/Floor", "name": "Floor"}, {"template": "props/StageBounds", "name": "Bounds"},
    {"template": "boxes/TwinSourceBox", "name": "Sources", "position": [-0.8, 0, 0.8],
     "set": {"Left": {"ElectroColorSource": {"output": "Red"}}, "Right": {"ElectroColorSource": {"output": "Red"}}}},
    {"template": "boxes/MixTargetBox", "name": "Hub", "position": [-0.25, 0, 0.8],
     "set": {"": {"ElectroColorTarget": {"expectedColor": "Red"}}}},
    {"template": "boxes/TargetBox", "name": "Far", "position": [0.55, 0, 0.8],
     "set": {"": {"ElectroColorTarget": {"expectedColor": "Red"}}}},
    {"template": "obstacles/LaserBlocker", "name": "Gate", "position": [0.15, 0, -0.95],
     "set": {"Beam0": {"LaserBeam": {"sizeOn": 1.8}}, "Power": {"position": [-0.3, 0, 1.25]}}},
    {"template": "cables/TinyCable", "name": "FeedCable", "position": [-0.45, 0.04, -0.1]},
    {"template": "cables/MediumCable", "name": "Across", "position": [-0.35, 0.04, -1.15], "rotation": [0, -90, 0]},
    {"template": "cables/ShortCable", "name": "Near", "position": [-0.95, 0.04, -0.8], "rotation": [0, -90, 0]}
  ]})";
    // Unlike the runs with --no-play, this one plays the named board.
    const RunResult run = RunCheck("--play-board segments/LateFeed --content '" + content.string() + "'");
    // The exit status alone would not show that the board was played, so the line reporting the
    // win is looked for as well.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("board segments/LateFeed: won by play"), std::string::npos) << run.output;
}
