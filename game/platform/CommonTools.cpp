/*
 * Works out the advert's rectangle from the screen size and caches it; the size must come first
 * because the position is derived from it.
 */
#include "game/platform/CommonTools.h"

#include "engine/core/Screen.h"

namespace game {

std::array<int, 4> CommonTools::GetNativeAdPosAndSize() {
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    if (nativeSize.x == 0.0f || nativeSize.y == 0.0f) {
        // Dividing first drops the remainder: 1080 wide gives 108 * 9 = 972, and 972 * 0.56 gives
        // a height of 544.
        const int width = (screenWidth / 10) * 9;
        const int height = static_cast<int>(static_cast<float>(width) * 0.56f);
        nativeSize = {static_cast<float>(width), static_cast<float>(height)};
    }
    if (nativePos.x == 0.0f || nativePos.y == 0.0f) {
        const int x = static_cast<int>((static_cast<float>(screenWidth) - nativeSize.x) * 0.5f);
        // On a 1080 by 1920 screen the top edge lies at 1920 - 384 = 1536, so y is 1536 - 544 =
        // 992.
        const int y =
            static_cast<int>(static_cast<float>(screenHeight - (screenHeight / 10) * 2) - nativeSize.y);
        nativePos = {static_cast<float>(x), static_cast<float>(y)};
    }
    return {static_cast<int>(nativeSize.x), static_cast<int>(nativeSize.y), static_cast<int>(nativePos.x),
            static_cast<int>(nativePos.y)};
}

void CommonTools::ResetCache() {
    nativeSize = engine::Vec2(0.0f);
    nativePos = engine::Vec2(0.0f);
}

}  // namespace game
