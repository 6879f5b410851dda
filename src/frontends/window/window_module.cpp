// The entry of the window front end as a module loaded at run time (see
// start/window_module.h).
#include "start/window_module.h"

#include <type_traits>

#include "frontends/window/window_front_end.h"

extern "C" int lifeforms_run_in_window(const platform::ProgramStart& start,
                                       const std::function<void(platform::Machine&)>& body) {
  return platform::RunInWindow(start, body);
}

// The entry has the type the loader calls it by.
static_assert(std::is_same_v<decltype(&lifeforms_run_in_window), platform::WindowModuleEntry>);
