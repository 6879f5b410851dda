#pragma once
// UTF-8, both ways: the one decoder of text from outside (typed text, font tables, art,
// bytes shown in a report) and the encoder of the glyphs the programs show.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kNotACharacter = 0xFFFD;

// The length of the well-formed UTF-8 sequence that starts at bytes[i], or 0 when none
// does there: a stray or cut-short byte, an over-long form, a UTF-16 surrogate, a code
// point above U+10FFFF.
std::size_t Utf8Length(std::string_view bytes, std::size_t i);

// The code point of the UTF-8 sequence at `at`, which moves past it; kNotACharacter,
// one byte on, where no well-formed sequence starts.
char32_t NextUtf8(const uint8_t*& at, const uint8_t* end);

// The code points of a text, or nothing when it is not well-formed UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The code point in UTF-8.
std::string Utf8(char32_t code_point);

}  // namespace platform
