#pragma once
// Where the native advert "load_msg" goes on the screen: nine tenths of the width, a 0.56 aspect,
// centred, its top a fifth of the screen below the top edge.
#include <array>

#include "engine/math/Types.h"

namespace game {

class CommonTools {
public:
    // [width, height, x, y] in screen pixels, y from the bottom edge. Worked out from the screen the
    // first time and kept from then on (a zero result is worked out again next time).
    static std::array<int, 4> GetNativeAdPosAndSize();
    // Forgets the kept values (the screen changed size).
    static void ResetCache();

private:
    static inline engine::Vec2 nativeSize{0.0f};
    static inline engine::Vec2 nativePos{0.0f};
};

}  // namespace game
