#pragma once
// One language's texts, as content: config/text/<language>.json holds
//   {"type": "TextTable", "id": "Text_en", "language": "en", "name": "English", "entries": {"menu.play":
//   "PLAY"}}
// Loading hands the table to Localization.
#include <map>
#include <string>

#include "engine/content/Asset.h"

namespace engine {

class TextTable : public Asset {
public:
    std::string language;
    std::string name;
    std::map<std::string, std::string, std::less<>> entries;

    void OnLoaded(const ContentDatabase& content) override;
};

}  // namespace engine
