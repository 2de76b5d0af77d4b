#pragma once
// Keys the game can ask about. Names are what content writes ("Escape", "Alpha1", "F5"); the device's
// back key arrives as Escape.
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  // not a key: the size of per-key tables
};
// clang-format on

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The content name of a key ("Alpha1"); "None" for anything out of range.
std::string_view KeyCodeName(KeyCode key);
// Alpha0 + digit for 0..9, None otherwise; the top-row digits are often read as a run.
KeyCode DigitKey(int digit);

}  // namespace engine
