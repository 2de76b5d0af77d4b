#pragma once
// Knobs of the reliability runs: short in CI, long when the soak targets set them.
#include <cstdlib>
#include <string>

namespace reliability {

inline int Knob(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    return std::atoi(value);
}

}  // namespace reliability
