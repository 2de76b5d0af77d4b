// Every screen of the game at every screen shape it supports, read through the game's own
// `--ui-dump`: no text or button overlaps another (a label inside its own button is fine) and nothing
// lies outside the screen, or outside the game's column where a wide window is pillar-boxed. With a
// device's safe-area insets (`--safe-area`), the same holds and nothing but a full-screen backdrop
// reaches into the bands the device covers.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"

namespace {

namespace fs = std::filesystem;

fs::path GameBinary() {
    if (const char* binDir = std::getenv("PLUGLINE_BIN_DIR")) return fs::path(binDir) / "plugline";
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin" / "plugline";
}

struct Element {
    std::string kind, name, text;
    float x, y, w, h;
};

struct Dump {
    int exitCode = -1;
    std::vector<Element> elements;
    std::string errors;
};

Dump RunDump(int width, int height, const std::string& screen, const std::string& locale = "en_US.UTF-8",
             const std::string& extra = "") {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES LANG=" + locale +
                                " '" + GameBinary().string() + "' --headless --size " +
                                std::to_string(width) + "x" + std::to_string(height) + " --show " + screen +
                                " --ui-dump " + extra + " 2>/dev/null";
    Dump dump;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return dump;
    std::string line;
    std::array<char, 8192> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        line += buffer.data();
        if (line.empty() || line.back() != '\n') continue;
        if (line.front() == '{') {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded()) {
                dump.errors += "not JSON: " + line;
            } else {
                dump.elements.push_back(
                    {j.at("kind"), j.at("name"), j.at("text"), j.at("x"), j.at("y"), j.at("w"), j.at("h")});
            }
        }
        line.clear();
    }
    const int status = pclose(pipe);
    dump.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return dump;
}

bool Overlap(const Element& a, const Element& b) {
    const float slack = 1.0f;  // shared edges and rounding are not overlaps
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h &&
           b.y + slack < a.y + a.h;
}

bool Inside(const std::string& child, const std::string& parent) {
    return child.size() > parent.size() && child.compare(0, parent.size(), parent) == 0 &&
           child[parent.size()] == '/';
}

std::string Describe(const Element& e) {
    std::ostringstream out;
    out << e.kind << " " << e.name << " \"" << e.text << "\" at " << e.x << "," << e.y << " " << e.w << "x"
        << e.h;
    return out.str();
}

struct Size {
    const char* name;
    int width, height;
};
const Size kSizes[] = {{"9x16", 540, 960},
                       {"9x19_5", 540, 1170},
                       {"9x21", 540, 1260},
                       {"3x4", 768, 1024},
                       {"Desktop", 1280, 720}};
const char* kScreens[] = {"menu", "play", "cleared", "reward",   "won",
                          "end",  "shop", "neonset", "settings", "shopboxes"};

// Bands a phone would cover, in window pixels: a notch at the top, a home bar at the bottom and the
// rounded corners at the sides.
engine::ScreenInsets PhoneInsets(const Size& size) {
    return {size.height / 16, size.width / 40, size.height / 28, size.width / 40};
}

void CheckLayout(const Dump& dump, const Size& size, const std::string& screen,
                 const engine::ScreenInsets& insets = {}) {
    ASSERT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.errors, "");
    if (screen == "reward") {
        // The reward moment: the sign lights up with nothing over it.
        for (const Element& e : dump.elements) ADD_FAILURE() << "over the sign: " << Describe(e);
        return;
    }
    ASSERT_FALSE(dump.elements.empty());

    // The game's column: the whole screen, or the pillar-boxed middle of a wide window.
    engine::Screen::SetWindowSize(size.width, size.height);
    const float left = static_cast<float>(engine::Screen::OffsetX());
    const float right = left + static_cast<float>(engine::Screen::Width());
    const float bottom = static_cast<float>(size.height);

    // A full-screen panel (a modal dim) hides what lies beneath it: only what is drawn after the last
    // one is read.
    std::size_t first = 0;
    for (std::size_t i = 0; i < dump.elements.size(); ++i) {
        const Element& e = dump.elements[i];
        if ((e.kind == "panel" || e.kind == "image") && e.x <= left + 1 && e.x + e.w >= right - 1 &&
            e.y <= 1 && e.y + e.h >= bottom - 1)
            first = i;
    }
    std::vector<const Element*> shown;
    for (std::size_t i = first; i < dump.elements.size(); ++i) shown.push_back(&dump.elements[i]);

    for (const Element* e : shown) {
        EXPECT_TRUE(e->x >= left - 0.5f && e->x + e->w <= right + 0.5f && e->y >= -0.5f &&
                    e->y + e->h <= bottom + 0.5f)
            << "off screen: " << Describe(*e);
    }
    // Inside the safe area: the column less the bands (a band beside the column is under the bars).
    const float safeLeft = std::max(left, static_cast<float>(insets.left));
    const float safeRight = std::min(right, static_cast<float>(size.width - insets.right));
    const float safeTop = static_cast<float>(insets.top);
    const float safeBottom = bottom - static_cast<float>(insets.bottom);
    for (const Element& e : dump.elements) {
        const bool backdrop =
            e.x <= left + 1 && e.x + e.w >= right - 1 && e.y <= 1 && e.y + e.h >= bottom - 1;
        if (backdrop) continue;
        EXPECT_TRUE(e.x >= safeLeft - 0.5f && e.x + e.w <= safeRight + 0.5f && e.y >= safeTop - 0.5f &&
                    e.y + e.h <= safeBottom + 0.5f)
            << "in a safe-area band: " << Describe(e);
    }
    // The panel an element belongs to ("Canvas/Gameplay").
    auto window = [](const Element& e) { return e.name.substr(0, e.name.find('/', e.name.find('/') + 1)); };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Element& a = *shown[i];
        if (a.kind != "text" && a.kind != "button") continue;
        // Nor over another panel's pictures (a headline over the progress bar).
        for (const Element* b : shown) {
            if ((b->kind != "image" && b->kind != "panel") || window(a) == window(*b) ||
                Inside(a.name, b->name))
                continue;
            EXPECT_FALSE(Overlap(a, *b)) << Describe(a) << "\n  overlaps another panel's " << Describe(*b);
        }
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Element& b = *shown[j];
            if (b.kind != "text" && b.kind != "button") continue;
            if (Inside(a.name, b.name) || Inside(b.name, a.name)) {
                // A label inside its own button; two labels inside one button must still stay apart.
                continue;
            }
            if (a.kind == "text" && b.kind == "text" && a.text == b.text) continue;  // a glow behind its text
            EXPECT_FALSE(Overlap(a, b)) << Describe(a) << "\n  overlaps " << Describe(b);
        }
    }
}

class Layout : public ::testing::TestWithParam<std::tuple<Size, const char*>> {};

TEST_P(Layout, NothingOverlapsAndEverythingIsOnScreen) {
    const auto& [size, screen] = GetParam();
    CheckLayout(RunDump(size.width, size.height, screen), size, screen);
}

TEST_P(Layout, WithSafeAreaInsetsNothingReachesIntoTheBands) {
    const auto& [size, screen] = GetParam();
    const engine::ScreenInsets insets = PhoneInsets(size);
    const std::string option = "--safe-area " + std::to_string(insets.top) + "," +
                               std::to_string(insets.right) + "," + std::to_string(insets.bottom) + "," +
                               std::to_string(insets.left);
    CheckLayout(RunDump(size.width, size.height, screen, "en_US.UTF-8", option), size, screen, insets);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Layout,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::ValuesIn(kScreens)),
                         [](const ::testing::TestParamInfo<std::tuple<Size, const char*>>& info) {
                             return std::string(std::get<1>(info.param)) + "_" + std::get<0>(info.param).name;
                         });

// Whether the UTF-8 text holds a CJK ideograph or CJK punctuation.
bool HasChinese(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size() + 1; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xE3 || (c >= 0xE4 && c <= 0xE9) || c == 0xEF) return true;  // U+3000..U+9FFF, U+FF00..
    }
    return false;
}

bool HasLatinWord(const std::string& text) {
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

// A version text ("v.0.1.0 - 1.0": the build and its feature switches) is a number, not a word of any
// language.
bool IsVersionText(const std::string& text) {
    if (!text.starts_with("v.") || text.size() < 3) return false;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '-')) return false;
    }
    return true;
}

class OneLanguage : public ::testing::TestWithParam<const char*> {};

// Every text on a screen is of the player's language (the game's name and its version aside).
TEST_P(OneLanguage, EveryScreenShowsTextsOfOneLanguageOnly) {
    const std::string screen = GetParam();
    for (const char* locale : {"en_US.UTF-8", "zh_CN.UTF-8"}) {
        const bool chinese = std::string(locale).starts_with("zh");
        const Dump dump = RunDump(540, 960, screen, locale);
        ASSERT_EQ(dump.exitCode, 0) << locale;
        for (const Element& e : dump.elements) {
            if (e.kind != "text" || e.text == "PLUGLINE" || IsVersionText(e.text)) continue;
            if (chinese)
                EXPECT_FALSE(HasLatinWord(e.text)) << locale << ": " << Describe(e);
            else
                EXPECT_FALSE(HasChinese(e.text)) << locale << ": " << Describe(e);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, OneLanguage, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
