// The browser's keys give the codes of the terminal and the window; its packed font
// gives back every glyph.
#include "frontends/web/page_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/web/packed_font.h"

namespace {

using platform::CharKey;
using platform::ExtendedKey;
namespace scan = platform::scan;

// A case with no wanted key means the browser's key gives nothing. Named keys turn into extended
// keys or control characters, and a single typed character turns into its code in the PC's
// character set. Ctrl and Alt are held per case because they change the answer: plain "a" is the
// letter, with Ctrl it is 1, and with Alt it is nothing.
TEST(PageKeys, EachKeyNameGivesThePcsCode) {
  struct Case {
    std::string key;
    bool control, alt;
    std::optional<platform::Key> want;
  };
  // Keys arrive as UTF-8, so "é" is two bytes that must become the one code 130, while "€" has no
  // place in the set and gives nothing. "F" is a letter though "F1" is a function key, and F10
  // lies nine above F1. Ctrl with a letter gives its place in the alphabet in either case: "a" is
  // 1, "Z" is 26.
  const Case cases[] = {
      {"a", false, false, CharKey('a')},
      {"Y", false, false, CharKey('Y')},
      {" ", false, false, CharKey(' ')},
      {"é", false, false, CharKey(130)},
      {"£", false, false, CharKey(156)},
      {"€", false, false, std::nullopt},
      {"Enter", false, false, CharKey(platform::kEnter)},
      {"Escape", false, false, CharKey(platform::kEsc)},
      {"Backspace", false, false, CharKey(platform::kBackspace)},
      {"Tab", false, false, std::nullopt},
      {"ArrowUp", false, false, ExtendedKey(scan::kUp)},
      {"ArrowLeft", true, false, ExtendedKey(scan::kLeft)},
      {"Insert", false, false, ExtendedKey(scan::kInsert)},
      {"Delete", false, false, ExtendedKey(scan::kDelete)},
      {"PageDown", false, false, ExtendedKey(scan::kPageDown)},
      {"F1", false, false, ExtendedKey(scan::kF1)},
      {"F10", false, false, ExtendedKey(static_cast<uint8_t>(scan::kF1 + 9))},
      {"F11", false, false, std::nullopt},
      {"F", false, false, CharKey('F')},
      {"Shift", false, false, std::nullopt},
      {"Unidentified", false, false, std::nullopt},
      {"", false, false, std::nullopt},
      // Ctrl and a letter is the control code; Ctrl-C is the browser's copy.
      {"a", true, false, CharKey(1)},
      {"Z", true, false, CharKey(26)},
      {"c", true, false, std::nullopt},
      {"1", true, false, std::nullopt},
      {"a", false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + (c.control ? " with Ctrl" : "") + (c.alt ? " with Alt" : ""));
    const std::optional<platform::Key> got = platform::KeyForPageKey(c.key, c.control, c.alt);
    // ASSERT ends the test here when one side has a key and the other has none, because the
    // comparisons below read both optionals after testing just one.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_EQ(got->character, c.want->character);
      EXPECT_EQ(got->scan, c.want->scan);
    }
  }
}

// The names the page passes on are the table's: each has its code, and a name that
// types a character is not among them.
TEST(PageKeys, ThePagesKeyNamesAreTheNamedKeys) {
  const std::vector<std::string> names = platform::PageKeyNames();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Size counts bytes, so a plain letter or digit in the list would have size 1 and fail here.
    EXPECT_GT(name.size(), 1u);
    EXPECT_TRUE(platform::KeyForPageKey(name, false, false).has_value());
  }
  // The loop above would also pass on an empty list, so these names must be found in it.
  for (const char* name : {"ArrowUp", "Escape", "Enter", "Insert", "F1", "F10"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// A round trip: ButtonOf turns a key into a page button, and the button's key and Ctrl flag, given
// to KeyForPageKey, must lead back to the same key. The label is what shows and may differ from
// the browser's name, as "Esc" does from "Escape".
TEST(PageKeys, EveryButtonGivesBackItsKeyWithThePcsName) {
  struct Case {
    platform::Key key;
    const char* label;
  };
  // Code 18 can't be typed as a character, so its button must carry the Ctrl flag: R is the 18th
  // letter. Code 130 is labelled in UTF-8, not with the raw byte.
  const Case cases[] = {
      {CharKey('Y'), "Y"},
      {CharKey('1'), "1"},
      {CharKey(platform::kEnter), "Enter"},
      {CharKey(platform::kEsc), "Esc"},
      {CharKey(platform::kBackspace), "Bksp"},
      {CharKey(' '), "Space"},
      {CharKey(18), "Ctrl+R"},
      {CharKey(130), "\u00e9"},
      {ExtendedKey(scan::kUp), "\u2191"},
      {ExtendedKey(scan::kDown), "\u2193"},
      {ExtendedKey(scan::kLeft), "\u2190"},
      {ExtendedKey(scan::kRight), "\u2192"},
      {ExtendedKey(scan::kInsert), "Ins"},
      {ExtendedKey(scan::kDelete), "Del"},
      {ExtendedKey(scan::kF1), "F1"},
  };
  for (const Case& c : cases) {
    const platform::PageButton button = platform::ButtonOf(c.key);
    SCOPED_TRACE(button.key);
    EXPECT_EQ(button.label, c.label);
    EXPECT_FALSE(button.name.empty());
    // An empty optional never equals a key, so a button whose name is not recognised fails here
    // too.
    EXPECT_EQ(platform::KeyForPageKey(button.key, button.control, false), c.key);
  }
}

TEST(PageKeys, TheExpectationGoesToThePageAsJson) {
  // Only Esc is passed in, yet the JSON below lists Enter first: a text expectation adds the key
  // that ends the line.
  platform::InputExpectation text =
      platform::ExpectText(8, platform::InputExpectation::Line::kNumber, {CharKey(platform::kEsc)});
  EXPECT_EQ(platform::ExpectationJson(text),
            R"({"kind":"text","line":"number","longest":8,"cells":false,"keys":[)"
            R"({"key":"Enter","ctrl":false,"label":"Enter","name":"Enter"},)"
            R"({"key":"Escape","ctrl":false,"label":"Esc","name":"Escape"}]})");
  // The quote and the backslash must be escaped in the JSON. The expected text is in raw literals,
  // so its backslashes are the very ones sent.
  platform::InputExpectation keys = platform::ExpectKeys({CharKey('"'), CharKey('\\')});
  keys.cells = true;
  EXPECT_EQ(platform::ExpectationJson(keys),
            R"({"kind":"keys","line":"words","longest":0,"cells":true,"keys":[)"
            R"({"key":"\"","ctrl":false,"label":"\"","name":"\""},)"
            R"({"key":"\\","ctrl":false,"label":"\\","name":"\\"}]})");
  // A default expectation still writes each field, with an empty list for the keys, so the page
  // can read the same shape.
  EXPECT_EQ(platform::ExpectationJson({}),
            R"({"kind":"nothing","line":"words","longest":0,"cells":false,"keys":[]})");
}

TEST(PackedFont, GivesBackEveryGlyphAndRefusesDamagedBytes) {
  platform::CodeFont font;
  // The sum is cut to eight bits: code 37, row 0 gives 259, stored as 3. As 7 is odd, the 256
  // codes all get different first rows, so glyphs swapped or shifted in packing would show.
  for (int code = 0; code < 256; ++code)
    for (int row = 0; row < font.height; ++row)
      font.glyphs[code].rows[row] = static_cast<uint8_t>(code * 7 + row);
  const std::vector<uint8_t> packed = platform::PackFont(font);
  // Two bytes stand in front, then 16 rows of one byte for each of 256 codes: 4098 in all.
  ASSERT_EQ(packed.size(), 2u + 256 * 16);
  const platform::CodeFont back = platform::ReadPackedFont(packed);
  EXPECT_EQ(back.height, 16);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(back.glyphs[code].rows, font.glyphs[code].rows);
  // Three kinds of damage: one byte short, a changed first byte, and no bytes at all. Each must
  // throw rather than give a partly filled font.
  std::vector<uint8_t> cut = packed;
  cut.pop_back();
  std::vector<uint8_t> wide = packed;
  wide[0] = 9;
  for (const auto& bytes : {cut, wide, std::vector<uint8_t>{}})
    EXPECT_THROW(platform::ReadPackedFont(bytes), std::runtime_error);
}

}  // namespace
