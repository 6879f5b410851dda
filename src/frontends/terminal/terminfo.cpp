#include "frontends/terminal/terminfo.h"

#include "frontends/terminal/curses_headers.h"
#include "frontends/terminal/parameter_string.h"
#if __has_include(<ncursesw/term.h>)
#include <ncursesw/term.h>
#else
#include <term.h>
#endif

namespace platform::terminfo {

namespace {

bool Usable(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

// tputs hands its output to a plain function, one byte at a time.
std::string* expansion = nullptr;

int Collect(int byte) {
  expansion->push_back(static_cast<char>(byte));
  return byte;
}

std::string Padded(const char* filled) {
  if (!Usable(filled)) return {};
  std::string text;
  expansion = &text;
  tputs(filled, 1, Collect);
  expansion = nullptr;
  return text;
}

const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  return Usable(value) ? value : nullptr;
}

}  // namespace

std::string Raw(const char* name) {
  const char* value = Capability(name);
  return value != nullptr ? value : "";
}

bool Flag(const char* name) {
  return tigetflag(name) > 0;
}

std::string Sent(const char* name) {
  return Padded(Capability(name));
}

std::string Sent(const char* name, int first) {
  const char* value = Capability(name);
  return value != nullptr ? Filled(value, first) : "";
}

std::string Sent(const char* name, int first, int second) {
  const char* value = Capability(name);
  return value != nullptr ? Filled(value, first, second) : "";
}

std::string Filled(const std::string& form, int first, int second) {
  if (form.empty()) return {};
  // Filled in here where it can be and has no padding, which only curses
  // applies: as curses would fill it, at a small part of the cost.
  std::string text;
  if (form.find("$<") == std::string::npos && FillParameters(form.c_str(), first, second, text))
    return text;
  return Padded(tiparm(form.c_str(), first, second));
}

}  // namespace platform::terminfo
