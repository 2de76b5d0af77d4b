/*
 * Swaps Xlib's error handler, which ends the process, for one that counts every error and logs
 * each kind once. It is installed only for a window that really runs on X11; in a build without
 * X11 support installing does nothing and the count stays 0.
 */
#include "engine/frontend/XErrors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"

#if defined(PLUGLINE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define PLUGLINE_X_ERRORS 1
#endif

namespace engine::frontend {
namespace {

int gSeen = 0;

#ifdef PLUGLINE_X_ERRORS
int OnXError(Display* display, XErrorEvent* event) {
    ++gSeen;
    static std::set<std::pair<int, int>> reported;
    // A kind is the pair of error and request codes, so the same error from two different requests
    // is logged twice. Repeats have already been counted above.
    if (!reported.insert({event->error_code, event->request_code}).second) return 0;
    char error[128] = {};
    XGetErrorText(display, event->error_code, error, sizeof error);
    char request[128] = {};
    const std::string number = std::to_string(event->request_code);
    XGetErrorDatabaseText(display, "XRequest", number.c_str(), number.c_str(), request, sizeof request);
    Log::Warning(std::string("window: the X server reported ") + error + " for " + request +
                 "; ignored (further errors of this kind are not logged)");
    return 0;
}
#endif

}  // namespace

void KeepXErrorsNonFatal(SDL_Window* window) {
#ifdef PLUGLINE_X_ERRORS
    SDL_SysWMinfo info;
    // SDL fills in the window information only when the caller has stated its version first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib has one handler for the whole process, so this covers every X connection in it.
    XSetErrorHandler(OnXError);
#else
    (void)window;
#endif
}

int XErrorsSeen() {
    return gSeen;
}

}  // namespace engine::frontend
