/*
 * Registers the TextTable asset type and its JSON fields at static initialization, and passes a
 * loaded table on to Localization.
 */
#include "engine/content/TextTable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Localization.h"
#include "engine/core/Log.h"

namespace engine {

void TextTable::OnLoaded(const ContentDatabase&) {
    if (language.empty()) {
        Log::Error("text table " + Id() + ": \"language\" is missing; table ignored");
        return;
    }
    // Without a display name the language code stands in, so "name" may be left out while
    // "language" may not.
    Localization::AddTable(language, name.empty() ? language : name, entries);
}

static const auto registration = RegisterAsset<TextTable>("TextTable")
                                     .Field("language", &TextTable::language)
                                     .Field("name", &TextTable::name)
                                     .Field("entries", &TextTable::entries);

}  // namespace engine
