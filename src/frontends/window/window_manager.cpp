#include "frontends/window/window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <dlfcn.h>
#endif

namespace platform {

bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return true;
  // SDL has loaded the X library already; its functions are taken from there
  // rather than linked a second time.
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return true;
  auto intern_atom = reinterpret_cast<decltype(&XInternAtom)>(::dlsym(x11, "XInternAtom"));
  auto get_property =
      reinterpret_cast<decltype(&XGetWindowProperty)>(::dlsym(x11, "XGetWindowProperty"));
  auto release = reinterpret_cast<decltype(&XFree)>(::dlsym(x11, "XFree"));
  bool found = true;
  if (intern_atom != nullptr && get_property != nullptr && release != nullptr) {
    // A window manager that follows the desktop conventions names its own
    // window on the root window.
    Display* display = info.info.x11.display;
    Atom check = intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
    found = false;
    if (check != None) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      found = get_property(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
              type == XA_WINDOW && count == 1;
      if (data != nullptr) release(data);
    }
  }
  ::dlclose(x11);
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace platform
