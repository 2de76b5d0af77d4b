#pragma once
// The events of ElectroColorsController, held apart from it so that other features can listen without
// including it. ElectroColorsController derives from this struct, so ElectroColorsController::<event> names
// the same event.
#include "engine/core/Event.h"

namespace game {

struct ElectroColorsControllerEvents {
    static inline engine::Event<> RequestElectroColorsCalculation;
    static inline engine::Event<> RequestTargetsCheck;
};

}  // namespace game
