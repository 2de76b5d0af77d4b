#pragma once
// What the economy's and the adverts' configuration must hold for the game to pay and charge sensibly,
// checked over loaded content (the content checker runs it after loading): prices not negative and
// above 0 for every skin bought after the first, amounts, multipliers and daily uses above 0, lists
// not empty, unlock orders naming skins that exist. One message per fault, naming the file, the asset
// and the field.
#include <string>
#include <vector>

namespace engine {
class ContentDatabase;
}

namespace game {

std::vector<std::string> CheckEconomyConfigs(const engine::ContentDatabase& content);

}  // namespace game
