// Placeholder until the ncursesw front end lands: runs nothing.
#include "platform/terminal/terminal_front_end.h"

#include <cstdio>

namespace platform {
int RunInTerminal(const std::string& program_name, const std::function<void(Machine&)>&) {
  std::fprintf(stderr, "%s: no terminal front end yet\n", program_name.c_str());
  return 1;
}
}  // namespace platform
