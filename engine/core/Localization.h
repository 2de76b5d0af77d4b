#pragma once
// The player's language: one table of texts per language, read from content, and the language in
// use. Texts are looked up by key; an entry may hold "{0}", "{1}"... where arguments go (word order
// differs between languages). A key that the current table lacks falls back to English, then to the
// key itself, with one warning per key.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Adds (or replaces) the table of `language` ("en", "zh-Hans"), shown to the player as `name`.
    static void AddTable(const std::string& language, const std::string& name, Table entries);
    static void Clear();
    // Languages with a table, in the order they were added.
    static std::vector<std::string> Languages();
    static std::string NameOf(std::string_view language);
    static bool Has(std::string_view language);

    // False (and nothing changes) for a language without a table.
    static bool SetLanguage(std::string_view language);
    // "en" until set.
    static const std::string& Language();
    // Changes every time the language or a table changes: labels compare it to know when to refresh.
    static int Generation();

    static std::string Text(std::string_view key);
    static bool HasText(std::string_view key);
    // The entry of `key` with "{i}" replaced by args[i]. An argument that starts with '@' is itself a
    // key (a sign's name inside "{0} collected!").
    static std::string Format(std::string_view key, const std::vector<std::string>& args);

    // The table for a POSIX locale such as "zh_CN.UTF-8": its language when a table exists
    // ("zh" is Simplified Chinese), else English.
    static std::string LanguageForLocale(std::string_view locale);
    // The system's locale: LC_ALL, else LC_MESSAGES, else LANG (empty when none is set).
    static std::string SystemLocale();
};

}  // namespace engine
