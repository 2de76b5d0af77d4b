// The language tables as shipped: English and Simplified Chinese have the same keys, every key the
// content asks for, and the game's own texts exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/content/TextTable.h"
#include "engine/core/BuildTree.h"
#include "engine/core/Localization.h"

namespace {

namespace fs = std::filesystem;

// Returns the first table whose language code matches exactly, or null when there is none, so
// callers have to check before use.
const engine::TextTable* TableOf(const engine::ContentDatabase& content, const std::string& language) {
    for (const engine::TextTable* table : content.AssetsOfType<engine::TextTable>())
        if (table->language == language) return table;
    return nullptr;
}

TEST(TextTables, EnglishAndChineseAreCompleteAndKeepTheGamesOwnTexts) {
    engine::ContentDatabase content(engine::build_tree::ContentDir());
    // The tables come from the loaded assets, so this has to precede the lookups.
    content.LoadAll();
    const engine::TextTable* en = TableOf(content, "en");
    const engine::TextTable* zh = TableOf(content, "zh-Hans");
    ASSERT_TRUE(en && zh);
    // This loop finds keys missing from Chinese and the next one finds keys missing from English;
    // only both together prove the key sets equal.
    for (const auto& [key, text] : en->entries) {
        EXPECT_TRUE(zh->entries.contains(key)) << key << " has no Chinese entry";
        EXPECT_FALSE(text.empty()) << key;
    }
    for (const auto& [key, text] : zh->entries)
        EXPECT_TRUE(en->entries.contains(key)) << key << " has no English entry";

    // Every key the content names.
    std::set<std::string> used;
    // Matches the raw text, so the quotes and the single space after the colon have to be written
    // just so. From "textKey": "stage.current" the group captures stage.current.
    const std::regex keyPattern("\"textKey\": \"([^\"]+)\"");
    for (const auto& entry : fs::recursive_directory_iterator(engine::build_tree::ContentDir())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterator keeps positions inside this string, so it needs a named variable that
        // outlives the loop; a temporary would leave them dangling.
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), keyPattern), end; it != end; ++it)
            used.insert((*it)[1]);
    }
    // If no file matched, the loop below would check nothing and still pass.
    ASSERT_FALSE(used.empty());
    for (const std::string& key : used)
        EXPECT_TRUE(en->entries.contains(key)) << key << " is used but has no text";

    // The game's own texts.
    EXPECT_EQ(zh->entries.at("stage.current"), "关卡 {0}");
    // at() throws on a missing key, so a renamed key fails the test just as changed wording does.
    EXPECT_EQ(zh->entries.at("stage.restart"), "重新开始");
    EXPECT_EQ(zh->entries.at("neonset.collected"), "{0}已收藏!");
    EXPECT_EQ(en->entries.at("stage.complete"), "COMPLETE!");
    EXPECT_EQ(en->entries.at("stage.failure"), "FAILURE");
}

TEST(TextTables, TheLanguageFollowsTheLocaleAndFormatsItsArguments) {
    // The tables and chosen language are static, so they are cleared here and again at the end to
    // keep tests apart.
    engine::Localization::Clear();
    engine::Localization::AddTable("en", "English",
                                   {{"a", "Level {0}"}, {"n", "POWER"}, {"c", "{0} COLLECTED!"}});
    engine::Localization::AddTable("zh-Hans", "简体中文",
                                   {{"a", "关卡 {0}"}, {"n", "能量"}, {"c", "{0}已收藏!"}});
    EXPECT_EQ(engine::Localization::LanguageForLocale("zh_CN.UTF-8"), "zh-Hans");
    EXPECT_EQ(engine::Localization::LanguageForLocale("zh_TW"), "zh-Hans");
    // A locale without a table of its own falls back to English, whereas both Chinese locales
    // above share the one Chinese table.
    EXPECT_EQ(engine::Localization::LanguageForLocale("de_DE.UTF-8"), "en");
    EXPECT_EQ(engine::Localization::LanguageForLocale(""), "en");
    // A refused switch reports false and leaves English in force, as the next two checks show.
    EXPECT_FALSE(engine::Localization::SetLanguage("fr"));
    EXPECT_EQ(engine::Localization::Language(), "en");
    EXPECT_EQ(engine::Localization::Format("a", {"12"}), "Level 12");
    ASSERT_TRUE(engine::Localization::SetLanguage("zh-Hans"));
    EXPECT_EQ(engine::Localization::Format("a", {"12"}), "关卡 12");
    // An argument starting with @ names another key: @n is replaced by the text of n, 能量, before
    // it fills {0}. A plain argument such as 12 is inserted as it is.
    EXPECT_EQ(engine::Localization::Format("c", {"@n"}), "能量已收藏!");
    // An unknown key comes back as its own text, so a gap in the tables shows on screen instead of
    // failing.
    EXPECT_EQ(engine::Localization::Text("missing"), "missing");
    engine::Localization::Clear();
}

}  // namespace
