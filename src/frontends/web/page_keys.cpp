#include "frontends/web/page_keys.h"

#include <cstdlib>
#include <string>

#include "machine/cp437.h"
#include "system/utf8.h"

namespace platform {

namespace {

// A key without a character of its own: its keydown name, its code, and how a button
// of the page shows and names it (as on the PC's keycap).
struct Named {
  const char* name;
  Key key;
  const char* label;
  const char* spoken;
};

constexpr Named kNamedKeys[] = {
    {"ArrowUp", {0, scan::kUp}, "\u2191", "Up"},
    {"ArrowDown", {0, scan::kDown}, "\u2193", "Down"},
    {"ArrowLeft", {0, scan::kLeft}, "\u2190", "Left"},
    {"ArrowRight", {0, scan::kRight}, "\u2192", "Right"},
    {"Insert", {0, scan::kInsert}, "Ins", "Insert"},
    {"Delete", {0, scan::kDelete}, "Del", "Delete"},
    {"Home", {0, scan::kHome}, "Home", "Home"},
    {"End", {0, scan::kEnd}, "End", "End"},
    {"PageUp", {0, scan::kPageUp}, "PgUp", "Page Up"},
    {"PageDown", {0, scan::kPageDown}, "PgDn", "Page Down"},
    {"Escape", {kEsc, 0}, "Esc", "Escape"},
    {"Backspace", {kBackspace, 0}, "Bksp", "Backspace"},
    // Tab is the page's: the program gives it no meaning, and it moves the focus
    // from the screen to the page's controls.
    {"Enter", {kEnter, 0}, "Enter", "Enter"},
};

// The one code point of a key name that types a character; 0 for a name like "Shift".
char32_t TypedCodePoint(const std::string& key) {
  const std::optional<std::u32string> code_points = DecodeUtf8(key);
  return code_points && code_points->size() == 1 ? (*code_points)[0] : 0;
}

constexpr int kFunctionKeys = 10;

// The text as a JSON string.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 32) {
      static constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += kHex[c >> 4];
      quoted += kHex[c & 15];
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

}  // namespace

std::vector<std::string> PageKeyNames() {
  std::vector<std::string> names;
  for (const Named& named : kNamedKeys) names.emplace_back(named.name);
  for (int n = 1; n <= kFunctionKeys; ++n) names.push_back("F" + std::to_string(n));
  return names;
}

PageButton ButtonOf(Key key) {
  for (const Named& named : kNamedKeys)
    if (named.key == key) return {named.name, false, named.label, named.spoken};
  if (key == CharKey(' ')) return {" ", false, "Space", "Space"};
  if (key.IsExtended() && key.scan >= scan::kF1 && key.scan < scan::kF1 + kFunctionKeys) {
    const std::string f = "F" + std::to_string(key.scan - scan::kF1 + 1);
    return {f, false, f, f};
  }
  if (key.character >= 1 && key.character <= 26) {
    const std::string letter(1, static_cast<char>('A' + key.character - 1));
    return {std::string(1, static_cast<char>('a' + key.character - 1)), true, "Ctrl+" + letter,
            "Control " + letter};
  }
  const std::string typed = Utf8(kCp437[key.character]);
  return {typed, false, typed, typed};
}

std::string ExpectationJson(const InputExpectation& expectation) {
  using Kind = InputExpectation::Kind;
  static constexpr const char* kKinds[] = {"nothing", "keys", "any", "text"};
  static constexpr const char* kLines[] = {"words", "number", "file"};
  std::string json = std::string("{\"kind\":\"") + kKinds[static_cast<int>(expectation.kind)] +
                     "\",\"line\":\"" + kLines[static_cast<int>(expectation.line)] +
                     "\",\"longest\":" + std::to_string(expectation.longest) +
                     ",\"cells\":" + (expectation.cells ? "true" : "false") + ",\"keys\":[";
  if (expectation.kind != Kind::kNothing) {
    const char* comma = "";
    for (Key key : expectation.keys) {
      const PageButton button = ButtonOf(key);
      json += std::string(comma) + "{\"key\":" + Quoted(button.key) +
              ",\"ctrl\":" + (button.control ? "true" : "false") +
              ",\"label\":" + Quoted(button.label) + ",\"name\":" + Quoted(button.name) + "}";
      comma = ",";
    }
  }
  return json + "]}";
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
