// Where the game finds its content: --content, then $PLUGLINE_CONTENT, then ../share/plugline beside
// the executable, then the build tree.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLocation.h"
#include "engine/core/BuildTree.h"

namespace fs = std::filesystem;

namespace {

// Sets up a pretend install with bin and share folders under one prefix. The environment variable
// belongs to the whole process, so it is cleared both before and after each test; a value left
// behind would change what the next one finds.
class ContentLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("plugline-location-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
        // This is only a path. No file is created there, as the search needs to know just where
        // the program would be.
        executable = root / "prefix" / "bin" / "plugline";
        ::unsetenv("PLUGLINE_CONTENT");
    }
    void TearDown() override {
        ::unsetenv("PLUGLINE_CONTENT");
        fs::remove_all(root);
    }
    // The project.json file is what makes the folder count as content; the folder alone is not
    // enough, as a later test shows.
    void InstallContent() {
        fs::create_directories(root / "prefix" / "share" / "plugline");
        std::ofstream(root / "prefix" / "share" / "plugline" / "project.json") << "{}";
    }
    fs::path root, executable;
};

// All the places are on offer at first and are then taken away one by one, so each answer shows
// which comes next. The folders "given" and "from-env" are never created: a place that was asked
// for is returned as it is, and not swapped for the next one.
TEST_F(ContentLocationTest, EachPlaceIsTakenInTurn) {
    InstallContent();
    ::setenv("PLUGLINE_CONTENT", (root / "from-env").c_str(), 1);
    auto found = engine::FindContent(root / "given", executable);
    EXPECT_EQ(found.root, root / "given");
    EXPECT_EQ(found.how, "--content");

    found = engine::FindContent({}, executable);
    EXPECT_EQ(found.root, root / "from-env");
    EXPECT_EQ(found.how, "$PLUGLINE_CONTENT");

    ::unsetenv("PLUGLINE_CONTENT");
    found = engine::FindContent({}, executable);
    EXPECT_EQ(found.root, root / "prefix" / "share" / "plugline");
    EXPECT_EQ(found.how, "beside the executable");
}

TEST_F(ContentLocationTest, AFolderBesideWithoutContentFallsBackToTheBuildTree) {
    fs::create_directories(root / "prefix" / "share" / "plugline");  // no project.json
    // The share folder is there but has no project.json, so it is passed over.
    const auto found = engine::FindContent({}, executable);
    EXPECT_EQ(found.root, fs::path(engine::build_tree::ContentDir()));
    EXPECT_EQ(found.how, "the build tree");
    // Without a known executable the build tree is the only place left.
    EXPECT_EQ(engine::FindContent({}, {}).how, "the build tree");
}

TEST_F(ContentLocationTest, TheRunningProgramIsKnown) {
    // The name passed in is not a real path, so an absolute path to an existing file must have
    // come from the system and not from the argument.
    const fs::path self = engine::ExecutablePath("ignored");
    EXPECT_TRUE(self.is_absolute()) << self;
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
    // The answer is worked out from the path: the program name and its bin folder are dropped, and
    // share/plugline is added to what is left, /opt/pl.
    EXPECT_EQ(engine::InstalledContentBeside("/opt/pl/bin/plugline"), fs::path("/opt/pl/share/plugline"));
}

}  // namespace
