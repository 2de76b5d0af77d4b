#pragma once
// Errors the X server reports about a window that is gone or changing (a resize or unmap racing a
// query) are not the game's end: Xlib's own handler would exit the process. Once a window is open on
// X11, such errors are logged, one line per kind, and play goes on.
struct SDL_Window;

namespace engine::frontend {

void KeepXErrorsNonFatal(SDL_Window* window);
// How many X errors were met since the handler was installed (tests).
int XErrorsSeen();

}  // namespace engine::frontend
