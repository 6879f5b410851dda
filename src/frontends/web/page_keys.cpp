#include "frontends/web/page_keys.h"

#include <cstdlib>
#include <string>

#include "machine/cp437.h"

namespace platform {

namespace {

struct Named {
  const char* name;
  Key key;
};

constexpr Named kNamedKeys[] = {
    {"ArrowUp", {0, scan::kUp}},
    {"ArrowDown", {0, scan::kDown}},
    {"ArrowLeft", {0, scan::kLeft}},
    {"ArrowRight", {0, scan::kRight}},
    {"Insert", {0, scan::kInsert}},
    {"Delete", {0, scan::kDelete}},
    {"Home", {0, scan::kHome}},
    {"End", {0, scan::kEnd}},
    {"PageUp", {0, scan::kPageUp}},
    {"PageDown", {0, scan::kPageDown}},
    {"Escape", {kEsc, 0}},
    {"Backspace", {kBackspace, 0}},
    {"Tab", {9, 0}},
    {"Enter", {kEnter, 0}},
};

// The one code point of a key name that types a character; 0 for a name like "Shift".
char32_t TypedCodePoint(const std::string& key) {
  const auto* at = reinterpret_cast<const unsigned char*>(key.data());
  const auto* end = at + key.size();
  if (at == end) return 0;
  char32_t code = 0;
  int more = 0;
  if (*at < 0x80) {
    code = *at;
  } else if ((*at & 0xE0) == 0xC0) {
    code = *at & 0x1F;
    more = 1;
  } else if ((*at & 0xF0) == 0xE0) {
    code = *at & 0x0F;
    more = 2;
  } else if ((*at & 0xF8) == 0xF0) {
    code = *at & 0x07;
    more = 3;
  } else {
    return 0;
  }
  ++at;
  for (; more > 0; --more, ++at) {
    if (at == end || (*at & 0xC0) != 0x80) return 0;
    code = (code << 6) | (*at & 0x3F);
  }
  return at == end ? code : 0;
}

constexpr int kFunctionKeys = 10;

}  // namespace

std::vector<std::string> PageKeyNames() {
  std::vector<std::string> names;
  for (const Named& named : kNamedKeys) names.emplace_back(named.name);
  for (int n = 1; n <= kFunctionKeys; ++n) names.push_back("F" + std::to_string(n));
  return names;
}

std::optional<Key> KeyForPageKey(const std::string& key, bool control, bool alt) {
  for (const Named& named : kNamedKeys)
    if (key == named.name) return named.key;
  if (key.size() >= 2 && key[0] == 'F') {
    const int n = std::atoi(key.c_str() + 1);
    if (n >= 1 && n <= kFunctionKeys && key == "F" + std::to_string(n))
      return ExtendedKey(static_cast<uint8_t>(scan::kF1 + n - 1));
  }
  const char32_t code_point = TypedCodePoint(key);
  if (code_point == 0 || alt) return std::nullopt;
  if (control) {
    // Ctrl and a letter types the control code, as in the terminal and the window.
    // Ctrl-C is left to the browser, which copies with it.
    char32_t letter = code_point | 0x20;
    if (letter >= 'a' && letter <= 'z' && letter != 'c')
      return CharKey(static_cast<uint8_t>(letter - 'a' + 1));
    return std::nullopt;
  }
  if (code_point >= 32 && code_point < 127) return CharKey(static_cast<uint8_t>(code_point));
  if (std::optional<uint8_t> code = Cp437FromUnicode(code_point); code && *code >= 128)
    return CharKey(*code);
  return std::nullopt;
}

}  // namespace platform
