// The fonts the game ships in its content come first; without any font there is one message that says
// where we looked.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "engine/frontend/ui/FontFinder.h"

namespace fs = std::filesystem;

namespace {

// These tests pin down where the game looks for its CJK font and what it says when a font is
// missing. Each test gets an empty content folder of its own and a cleared PLUGLINE_FONT, then
// drops in small files with font names. It compares the ordered candidate list with the one file
// the finder picks. Log captures count the messages, since a message repeated on each search would
// be as wrong as none.
class FontFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        content =
            fs::temp_directory_path() / ("plugline-fonts-" + std::to_string(::getpid()) + "-" + info->name());
        // A folder left by an earlier run with the same process id would add fonts to the list, so
        // it goes first.
        fs::remove_all(content);
        fs::create_directories(content / "fonts");
        ::unsetenv("PLUGLINE_FONT");
    }
    void TearDown() override { fs::remove_all(content); }
    void Touch(const fs::path& file) { std::ofstream(file) << "font"; }
    fs::path content;
};

TEST_F(FontFinderTest, TheContentsFontsComeBeforeEveryOtherPlace) {
    Touch(content / "fonts" / "b.ttf");
    Touch(content / "fonts" / "a.ttc");
    Touch(content / "fonts" / "a.copyright");  // not a font
    const auto places = engine::frontend::CjkFontCandidates(content);
    // The two fonts made here and the whole known list must be present; the lower bound leaves
    // room for further places between them.
    ASSERT_GE(places.size(), 2u + engine::frontend::KnownCjkFontPaths().size());
    // "b.ttf" was made first, so this order comes from the names and not from the time of
    // creation.
    EXPECT_EQ(places[0], content / "fonts" / "a.ttc");
    EXPECT_EQ(places[1], content / "fonts" / "b.ttf");
    EXPECT_EQ(places.back(), engine::frontend::KnownCjkFontPaths().back());
    EXPECT_EQ(engine::frontend::FindCjkFont(content), content / "fonts" / "a.ttc");
}

TEST_F(FontFinderTest, TheBuildShipsAFontAndAnExplicitOneWins) {
    // The build copies the game's font into its own content; with no content given it is still found.
    const fs::path built = fs::path(engine::build_tree::BuiltContentDir()) / "fonts";
    // Only the folder is compared, so the shipped font may change its name without breaking the
    // test.
    bool shipped = false;
    for (const auto& place : engine::frontend::CjkFontCandidates())
        if (place.parent_path() == built) shipped = true;
    EXPECT_TRUE(shipped) << "no font under " << built;
    Touch(content / "chosen.ttf");
    ::setenv("PLUGLINE_FONT", (content / "chosen.ttf").c_str(), 1);
    EXPECT_EQ(engine::frontend::FindCjkFont(content), content / "chosen.ttf");
    // A wrong name there is said, and the search goes on.
    Touch(content / "fonts" / "shipped.ttf");
    ::setenv("PLUGLINE_FONT", (content / "missing.ttf").c_str(), 1);
    // The capture has to exist before the search, or the message would be missed.
    engine::LogCapture log;
    EXPECT_EQ(engine::frontend::FindCjkFont(content), content / "fonts" / "shipped.ttf");
    EXPECT_EQ(log.Count("missing.ttf, which is not a file"), 1);
    ::unsetenv("PLUGLINE_FONT");
}

TEST_F(FontFinderTest, NoFontIsOneMessageNamingThePlaces) {
    const std::string message = engine::frontend::MissingCjkFontMessage(content);
    EXPECT_NE(message.find((content / "fonts").string()), std::string::npos) << message;
    EXPECT_NE(message.find(engine::frontend::KnownCjkFontPaths().front().string()), std::string::npos)
        << message;
    EXPECT_NE(message.find("texts are not drawn"), std::string::npos) << message;
    engine::LogCapture log;
    engine::frontend::ReportMissingCjkFont(content);
    // The second call must add nothing: the count below stays at 1.
    engine::frontend::ReportMissingCjkFont(content);
    EXPECT_EQ(log.Count("no font for the game's texts"), 1);
}

}  // namespace
