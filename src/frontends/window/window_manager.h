#pragma once
// Whether a window manager looks after the window's display, kept apart so
// that the display system's own headers reach no other file.
#include <SDL.h>

namespace platform {

// False only where the display is known to run without a window manager
// (an X server on its own), which then takes no full-screen request: the
// window must be moved and sized by the program itself.
bool HasWindowManager(SDL_Window* window);

}  // namespace platform
