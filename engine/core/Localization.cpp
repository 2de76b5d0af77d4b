/*
 * Keeps the text tables, the current language and a change counter in one process-wide state, and
 * answers text queries from it. Tables go in first, since a language can be chosen only once its
 * table exists. Format builds on Text, which searches the current table and then the English one
 * through Lookup. Nothing here takes a lock, so callers must not change tables while another
 * thread reads.
 */
#include "engine/core/Localization.h"

#include <cstdlib>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
    std::string language;
    std::string name;
    Localization::Table entries;
};

struct State {
    std::vector<Entry> tables;
    std::string language = "en";
    int generation = 1;
    std::set<std::string, std::less<>> warned;
};

State& S() {
    static State state;
    return state;
}

const Entry* Find(std::string_view language) {
    for (const Entry& e : S().tables)
        if (e.language == language) return &e;
    return nullptr;
}

// The result points into the table itself, so it holds only until that table is replaced or
// cleared.
const std::string* Lookup(std::string_view language, std::string_view key) {
    const Entry* table = Find(language);
    if (!table) return nullptr;
    auto it = table->entries.find(key);
    return it == table->entries.end() ? nullptr : &it->second;
}

}  // namespace

void Localization::AddTable(const std::string& language, const std::string& name, Table entries) {
    State& s = S();
    for (Entry& e : s.tables)
        if (e.language == language) {
            // Replacing in place keeps the language's position in Languages().
            e = {language, name, std::move(entries)};
            ++s.generation;
            return;
        }
    s.tables.push_back({language, name, std::move(entries)});
    ++s.generation;
}

void Localization::Clear() {
    State& s = S();
    s.tables.clear();
    s.language = "en";
    s.warned.clear();
    // The counter moves on instead of restarting at 1, so a label holding an older number still
    // sees a change.
    ++s.generation;
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> out;
    for (const Entry& e : S().tables) out.push_back(e.language);
    return out;
}

std::string Localization::NameOf(std::string_view language) {
    const Entry* e = Find(language);
    return e ? e->name : std::string(language);
}

bool Localization::Has(std::string_view language) {
    return Find(language) != nullptr;
}

bool Localization::SetLanguage(std::string_view language) {
    if (!Has(language)) return false;
    State& s = S();
    // Choosing the current language again leaves the counter alone and causes no refresh.
    if (s.language != language) {
        s.language = std::string(language);
        ++s.generation;
    }
    return true;
}

const std::string& Localization::Language() {
    return S().language;
}

int Localization::Generation() {
    return S().generation;
}

bool Localization::HasText(std::string_view key) {
    return Lookup(S().language, key) || Lookup("en", key);
}

std::string Localization::Text(std::string_view key) {
    State& s = S();
    if (const std::string* text = Lookup(s.language, key)) return *text;
    // With no tables loaded, missing keys are expected and pass silently. A key warned about in
    // one language stays quiet in the others until Clear.
    if (!s.tables.empty() && !s.warned.contains(key)) {
        s.warned.emplace(key);
        Log::Warning("text \"" + std::string(key) + "\" is missing from the " + s.language + " table");
    }
    if (const std::string* text = Lookup("en", key)) return *text;
    return std::string(key);
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& args) {
    std::string text = Text(key);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        const std::string value =
            !args[i].empty() && args[i][0] == '@' ? Text(std::string_view(args[i]).substr(1)) : args[i];
        // The search resumes after the inserted value: if "A{0}" replaces "{0}" at 0, it continues
        // at 4, so a value holding its own mark cannot loop forever.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string Localization::LanguageForLocale(std::string_view locale) {
    if (locale.size() >= 2 && locale.substr(0, 2) == "zh" && Has("zh-Hans")) return "zh-Hans";
    return "en";
}

std::string Localization::SystemLocale() {
    // A variable set to empty counts as unset, and the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace engine
