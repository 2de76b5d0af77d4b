#pragma once
// The shape of a target box; it selects the power-box skin model that fits it.
namespace game {

enum class ColorTargetType {
    None = 0,
    Rectangle = 1,
    Square = 2,
    Tiny = 3,
    Floor = 4,
    Triangle = 5,
    Rhomb = 6,
    Hexagon = 7
};

}  // namespace game
