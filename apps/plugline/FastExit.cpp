#include "apps/plugline/Run.h"

#include <cstdio>
#include <cstdlib>

namespace plugline {

void ExitNow(int code) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Sanitizer builds take the long way out: their leak and race checks run at exit.
    (void)code;
    return;
#else
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

}  // namespace plugline
